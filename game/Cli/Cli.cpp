/*
 * Turns the argument list into a Context and passes control to one subcommand, whose exit code is
 * returned unchanged. Global options are read up to the first word that is not an option; that
 * word names the command, and what follows is handed on with the data folder's option picked out.
 * Text goes through the streams given by the caller, so a run can be captured in-process.
 */
#include "Cli/Cli.h"

#include <cstdlib>
#include <iostream>

#include "engine/resources/Resources.h"

namespace Cli {
namespace {

// Ends inside an open parenthesis: usageText() adds the default folder, which is known only at run
// time, and closes it.
const char* const kUsage =
    "usage: arcanepaws [--data-dir DIR] [COMMAND [ARGS...]]\n"
    "\n"
    "With no command the game opens in a window; without a display it boots to the title\n"
    "and says so.\n"
    "\n"
    "commands:\n"
    "  play        play a stage (--stage N, --autoplay, --headless, --seed S, --report FILE)\n"
    "  tables      check, import and export the data tables\n"
    "  save        read, show, export and import the save record\n"
    "  screenshot  render one frame to a PNG file\n"
    "  ui          follow a script of taps and checks on the real screens (--script FILE, --headless)\n"
    "  bench       time the battle frame, the crowd step, a save and the start-up\n"
    "\n"
    "options:\n"
    "  --data-dir DIR  folder of the save record (default: " ;

std::string usageText() {
    return std::string(kUsage) + defaultDataDir().string() +
           ")\n  --help          show this help (COMMAND --help for a command)\n"
           "  --version       print the version\n";
}

} // namespace

std::filesystem::path defaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable usable, the folder
    // is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "arcanepaws";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "arcanepaws";
    return std::filesystem::path(".arcanepaws");
}

int usageError(Context& ctx, const std::string& message, const std::string& usage) {
    *ctx.err << "arcanepaws: " << message << "\n" << usage;
    // Ends the text with exactly one added newline when it lacks one; an empty usage prints the
    // message alone.
    if (!usage.empty() && usage.back() != '\n') *ctx.err << "\n";
    return kExitUsage;
}

bool locateAssets(Context& ctx) {
    std::string error;
    if (engine::Resources::locate(ctx.argv0.c_str(), &error)) return true;
    *ctx.err << "arcanepaws: " << error << "\n";
    return false;
}

int run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
    // argv[0] may be absent when argc is 0, so a fixed name stands in for it.
    Context ctx{defaultDataDir(), argc > 0 ? argv[0] : "arcanepaws", &in, &out, &err};
    Args rest;
    int i = 1;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            out << usageText();
            return kExitOk;
        }
        if (a == "--version") {
            out << "arcanepaws " << ARCANEPAWS_VERSION << "\n";
            return kExitOk;
        }
        // rfind with position 0 tests for a prefix, so both "--data-dir DIR" and "--data-dir=DIR"
        // are accepted.
        if (a == "--data-dir" || a.rfind("--data-dir=", 0) == 0) {
            std::string value;
            if (a == "--data-dir") {
                if (i + 1 >= argc) return usageError(ctx, "--data-dir needs a folder", usageText());
                value = argv[++i];
            } else {
                value = a.substr(std::string("--data-dir=").size());
            }
            // Reached by "--data-dir=" and by an empty separate argument alike.
            if (value.empty()) return usageError(ctx, "--data-dir needs a folder", usageText());
            ctx.dataDir = value;
            continue;
        }
        // A lone "-" is refused here too. An empty argument passes as the command and ends as an
        // unknown one.
        if (!a.empty() && a[0] == '-') return usageError(ctx, "unknown option " + a, usageText());
        break;
    }
    // Nothing but global options, or nothing at all: open the game.
    if (i >= argc) return runGame(ctx, {});

    std::string command = argv[i++];
    // Options after the command belong to it, except the global --data-dir.
    for (; i < argc; ++i) {
        std::string a = argv[i];
        // A folder given here replaces one given before the command. As the last word, the option
        // has no value and is passed on for the command to judge.
        if (a == "--data-dir" && i + 1 < argc) {
            ctx.dataDir = argv[++i];
            continue;
        }
        if (a.rfind("--data-dir=", 0) == 0) {
            ctx.dataDir = a.substr(std::string("--data-dir=").size());
            continue;
        }
        rest.push_back(a);
    }
    if (command == "play") return runPlay(ctx, rest);
    if (command == "tables") return runTables(ctx, rest);
    if (command == "save") return runSave(ctx, rest);
    if (command == "screenshot") return runScreenshot(ctx, rest);
    if (command == "bench") return runBench(ctx, rest);
    if (command == "ui") return runUi(ctx, rest);
    return usageError(ctx, "unknown command " + command, usageText());
}

} // namespace Cli
