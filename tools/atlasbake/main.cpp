// atlasbake: bakes the game's SVG art at build time.
//
//   atlasbake atlas --name Icon --out build/assets/Atlas [--scale 2] [--max-page 4096] [--threads 4]
//                   <svg or folder>...
//   atlasbake texture [--scale 2] [--etc2] <in.svg> <out.png>
//   atlasbake etc2 [--threads N] [--compare OUT.png [--zoom Z] --crop PAGE.png:x,y,w,h...] <page.png>...
//
// With --etc2, `atlas` and `texture` also write <page>.etc2 beside each page that compresses without
// visible loss; `etc2` prints the figures of pages (size, PSNR, encoding time) and draws
// crops of them beside their compressed look.
//
// Every failure prints "atlasbake: <file>: <what is wrong>" and exits with 1.
#include "Atlas.h"
#include "Compress.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Returns the exit code, so a command can end with "return fail(...)".
int fail(const std::string& message) {
    std::fprintf(stderr, "atlasbake: %s\n", message.c_str());
    return 1;
}

int usage() {
    return fail("usage: atlasbake atlas --name NAME --out DIR [--scale S] [--max-page PIXELS] [--threads N] [--etc2] "
                "SVG|FOLDER...\n"
                "       atlasbake texture [--scale S] [--etc2] IN.svg OUT.png\n"
                "       atlasbake etc2 [--threads N] [--compare OUT.png [--zoom Z] --crop PAGE.png:x,y,w,h...] PAGE.png...");
}

// Looks at the folder itself and not at its subfolders, and matches the extension in lower case
// only.
std::vector<std::filesystem::path> svgsIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".svg") files.push_back(entry.path());
    // Directory order is unspecified, so the paths are sorted to give the baker the same input
    // order on each run and machine.
    std::sort(files.begin(), files.end());
    return files;
}

struct Arguments {
    atlasbake::Options options;
    std::string name;
    std::filesystem::path out;
    std::vector<std::filesystem::path> inputs;
};

// Starts at argument 2, after the program and the command. Options and inputs may be mixed, and a
// repeated option keeps its last value. Both commands share this parser, so options that a command
// does not use are accepted without complaint.
bool parse(int argc, char** argv, Arguments* args, std::string* error) {
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--scale" && hasValue) {
            args->options.scale = std::atof(argv[++i]);
            // Written as a negation so that NaN is refused too. Text that is not a number reads as
            // 0 from atof and fails here as well.
            if (!(args->options.scale > 0 && args->options.scale <= 16)) {
                *error = std::string("--scale: expected a number in (0, 16], got \"") + argv[i] + "\"";
                return false;
            }
        } else if (arg == "--max-page" && hasValue) {
            args->options.maxPageSide = std::atoi(argv[++i]);
            if (args->options.maxPageSide < 16 || args->options.maxPageSide > 16384) {
                *error = std::string("--max-page: expected pixels in [16, 16384], got \"") + argv[i] + "\"";
                return false;
            }
        } else if (arg == "--threads" && hasValue) {
            // Zero, negative numbers and plain text all end up as one thread instead of an error.
            args->options.threads = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--etc2") {
            args->options.etc2 = true;
        } else if (arg == "--name" && hasValue) {
            args->name = argv[++i];
        } else if (arg == "--out" && hasValue) {
            args->out = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            *error = arg + ": unknown option or missing value";
            // Reached by unknown options and also by known ones standing last on the line:
            // "--scale" with nothing after it has no value and falls through to here.
            return false;
        } else {
            args->inputs.emplace_back(arg);
        }
    }
    return true;
}

int atlas(Arguments& args) {
    if (args.name.empty() || args.out.empty() || args.inputs.empty()) return usage();
    std::vector<std::filesystem::path> sources;
    for (const auto& input : args.inputs) {
        // The overloads with an error code do not throw, so a path that cannot be examined ends in
        // the "no such file" message.
        std::error_code ec;
        if (std::filesystem::is_directory(input, ec)) {
            // A folder's files are added at the folder's place in the command line; sorting
            // applies within one folder, not across inputs.
            auto found = svgsIn(input);
            sources.insert(sources.end(), found.begin(), found.end());
        } else if (!std::filesystem::is_regular_file(input, ec)) {
            return fail(input.string() + ": no such file");
        } else {
            sources.push_back(input);
        }
    }
    // Inputs were given but the folders held no SVG, so the message names the first input.
    if (sources.empty()) return fail(args.inputs.front().string() + ": no SVG files to bake");
    std::string error;
    if (!atlasbake::bakeAtlas(args.name, sources, args.out, args.options, &error)) return fail(error);
    return 0;
}

int texture(Arguments& args) {
    // Exactly two paths are taken, the source first and the PNG to write second.
    if (args.inputs.size() != 2) return usage();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(args.inputs[0], ec))
        return fail(args.inputs[0].string() + ": no such file");
    std::string error;
    if (!atlasbake::bakeTexture(args.inputs[0], args.inputs[1], args.options, &error)) return fail(error);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string command = argv[1];
    // Goes before parse because etc2 has options of its own, such as --compare and --crop, which
    // parse would reject as unknown.
    if (command == "etc2") return atlasbake::etc2Report(std::vector<std::string>(argv + 2, argv + argc));
    Arguments args;
    std::string error;
    if (!parse(argc, argv, &args, &error)) return fail(error);
    if (command == "atlas") return atlas(args);
    if (command == "texture") return texture(args);
    return usage();
}
