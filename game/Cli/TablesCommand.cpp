/*
 * Checks the game's tables and converts them between JSON documents and TSV. The commands share
 * the state of TableMan::In(): check and export-tsv first choose its source with useSource, load
 * everything with loadAll, and put the source back to the shipped tables when they finish. import
 * takes only the list of tables from it and fills new instances from the TSV files. Problems are
 * collected as lines and decide the exit code.
 */
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "Cli/Cli.h"
#include "Tables/CSVReader.h"
#include "Tables/ICSVTable.h"
#include "Tables/TSVExporter.h"
#include "Tables/TableChecker.h"
#include "Tables/TableDocument.h"
#include "Tables/TableMan.h"
#include "UI/Screens.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Layout.h"

namespace Cli {
namespace {
namespace fs = std::filesystem;
using Tables::TableMan;

const char* const kUsage =
    "usage: arcanepaws tables check [DIR] | import SRC_DIR OUT_DIR | export-tsv OUT_DIR [DIR]\n"
    "  check       load every table document (default: the shipped ones) and check the rules\n"
    "              between tables; one line per problem, exit code 1 when there is any\n"
    "  import      fill each table from SRC_DIR/<Table>.tsv and write OUT_DIR/<Table>.json\n"
    "  export-tsv  write each table document (default: the shipped ones) as OUT_DIR/<Table>.tsv\n";

// Points the loader at DIR, or at the shipped tables when no folder is given.
bool useSource(Context& ctx, const Args& args, std::size_t at) {
    // Drops what was loaded before, so tables from another source do not mix with the ones chosen
    // here. The index at is where the optional folder stands: 1 for check, 2 for export-tsv.
    TableMan::In().Reset();
    if (args.size() > at) {
        std::error_code ec;
        if (!fs::is_directory(args[at], ec)) {
            *ctx.err << "arcanepaws: no such folder: " << args[at] << "\n";
            return false;
        }
        TableMan::In().SetSourceDir(args[at]);
        return true;
    }
    TableMan::In().SetSourceDir({});
    return locateAssets(ctx);
}

// Loads every table on its own, so one broken document does not hide the others.
std::vector<std::string> loadAll() {
    // An empty result means every table loaded; exportTsv relies on that before it uses the
    // instances.
    std::vector<std::string> failures;
    auto& man = TableMan::In();
    for (std::size_t i = 0; i < man.tables.size(); ++i) {
        auto result = man.tables.at_position(i).second.Load(true);
        if (!result.ok()) failures.push_back(result.Text());
    }
    return failures;
}

int check(Context& ctx, const Args& args) {
    if (args.size() > 2) return usageError(ctx, "check takes at most one folder", kUsage);
    if (!useSource(ctx, args, 1)) return kExitFailure;
    std::vector<std::string> problems = loadAll();
    // Runs even when some tables failed to load, so its findings are listed after the load
    // failures in one report.
    for (const auto& line : Tables::TableChecker::Check(TableMan::In()))
        problems.push_back(line);
    // The layout documents ship with the game's assets, whichever tables are checked; their text
    // ids are checked against the shipped texts only (other tables may hold a few texts).
    if (args.size() > 1) TableMan::In().Reset();
    // With a folder given, useSource has not looked for the assets, and the layouts still need
    // them.
    if (engine::Resources::root().empty() && !locateAssets(ctx)) return kExitFailure;
    std::size_t layouts = engine::Layouts::documents().size();
    for (auto& line : Screens::CheckAll())
        problems.push_back(std::move(line));
    for (const auto& line : problems)
        *ctx.out << line << "\n";
    // Printed only when there is nothing to report, so the output is either problems or this one
    // summary.
    if (problems.empty())
        *ctx.out << "tables ok: " << TableMan::In().tables.size() << " documents, " << layouts << " layouts\n";
    // Leaves the shared manager on the shipped tables for whatever runs next in the process.
    TableMan::In().Reset();
    TableMan::In().SetSourceDir({});
    return problems.empty() ? kExitOk : kExitFailure;
}

bool writeFile(Context& ctx, const fs::path& path, const std::string& text) {
    // Binary mode keeps line ends as they are in the text. A file that does not open leaves the
    // stream failed, so the single test after the output covers that too.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (out) return true;
    *ctx.err << "arcanepaws: cannot write " << path.string() << "\n";
    return false;
}

fs::path findExport(const fs::path& dir, const std::string& table) {
    std::error_code ec;
    // The plain name wins when both exist. For a table Foo, "Foo.tsv" is tried first, then "Tables
    // - Foo.tsv"; an empty path means neither is a regular file.
    for (const std::string& name : {table + ".tsv", "Tables - " + table + ".tsv"})
        if (fs::is_regular_file(dir / name, ec)) return dir / name;
    return {};
}

int import(Context& ctx, const Args& args) {
    if (args.size() != 3) return usageError(ctx, "import needs SRC_DIR and OUT_DIR", kUsage);
    fs::path src = args[1], out = args[2];
    std::error_code ec;
    if (!fs::is_directory(src, ec)) {
        *ctx.err << "arcanepaws: no such folder: " << src.string() << "\n";
        return kExitFailure;
    }
    // An error here is not reported by itself; without the folder, the first writeFile fails and
    // ends the command.
    fs::create_directories(out, ec);
    // Only tables that were found but did not load count as failed. Of 10 tables with 2 missing
    // and 1 unreadable, 7 are written and the exit code is failure; with just the 2 missing, 8 are
    // written and it is success.
    int written = 0, failed = 0;
    for (std::size_t i = 0; i < TableMan::In().tables.size(); ++i) {
        const auto& info = TableMan::In().tables.at_position(i).second;
        fs::path file = findExport(src, info.GetAssetName());
        if (file.empty()) {
            *ctx.err << "arcanepaws: no " << info.GetAssetName() << ".tsv in " << src.string() << "\n";
            continue;
        }
        auto table = info.CreateCsvInstance();
        if (!table || !table->Load(Tables::CSVReader::CreateFromFile(file, Tables::CSVReader::Format::TSV))) {
            *ctx.out << file.string() << ": not imported (see the messages above)\n";
            ++failed;
            continue;
        }
        // A failed write stops the whole import, unlike a table that does not load; documents
        // already written stay in place.
        if (!writeFile(ctx, out / (info.GetAssetName() + ".json"), table->ExportJsonForServer()))
            return kExitFailure;
        ++written;
    }
    *ctx.out << "imported " << written << " tables into " << out.string() << "\n";
    return failed == 0 ? kExitOk : kExitFailure;
}

int exportTsv(Context& ctx, const Args& args) {
    if (args.size() < 2 || args.size() > 3) return usageError(ctx, "export-tsv needs OUT_DIR", kUsage);
    fs::path out = args[1];
    if (!useSource(ctx, args, 2)) return kExitFailure;
    std::vector<std::string> problems = loadAll();
    std::error_code ec;
    fs::create_directories(out, ec);
    auto& man = TableMan::In();
    // Any load failure keeps the loop from starting, so no file is written from a partly loaded
    // set. A problem found while writing a table stops it after that table's file.
    for (std::size_t i = 0; i < man.tables.size() && problems.empty(); ++i) {
        const auto& info = man.tables.at_position(i).second;
        std::vector<std::string> found;
        std::string text = Tables::TSVExporter::Write(*info.instance->Rows(), &found);
        // The exporter's lines are prefixed with the table name to show where each belongs.
        for (const auto& p : found)
            problems.push_back(info.GetAssetName() + " " + p);
        if (!writeFile(ctx, out / (info.GetAssetName() + ".tsv"), text)) return kExitFailure;
    }
    for (const auto& line : problems)
        *ctx.out << line << "\n";
    man.Reset();
    man.SetSourceDir({});
    return problems.empty() ? kExitOk : kExitFailure;
}

} // namespace

int runTables(Context& ctx, const Args& args) {
    // Help that was asked for goes to ctx.out and succeeds; a missing command prints the same text
    // to ctx.err and returns the usage code.
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        *(args.empty() ? ctx.err : ctx.out) << kUsage;
        return args.empty() ? kExitUsage : kExitOk;
    }
    // Handlers get the full argument list, with the command at index 0, so their folders start at
    // index 1.
    if (args[0] == "check") return check(ctx, args);
    if (args[0] == "import") return import(ctx, args);
    if (args[0] == "export-tsv") return exportTsv(ctx, args);
    return usageError(ctx, "unknown argument " + args[0], kUsage);
}

} // namespace Cli
