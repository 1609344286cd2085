#pragma once
// The command line: global options and one entry point per subcommand. Each subcommand
// lives in its own file (PlayCommand.cpp, TablesCommand.cpp, ...) so the subsystems that
// own them can grow them independently.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Cli {

// Exit codes shared by every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct Context {
    std::filesystem::path dataDir;   // where the save record and logs live
    std::string argv0;               // to find the assets beside the executable
    std::istream* in;
    std::ostream* out;
    std::ostream* err;
};

using Args = std::vector<std::string>;

int runGame(Context& ctx, const Args& args);  // no subcommand: open the game
int runPlay(Context& ctx, const Args& args);
int runTables(Context& ctx, const Args& args);
int runSave(Context& ctx, const Args& args);
int runScreenshot(Context& ctx, const Args& args);
int runBench(Context& ctx, const Args& args);
int runUi(Context& ctx, const Args& args);

// The whole command line; main() only forwards to it so tests can drive it in-process.
int run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

// The user's data folder for the game: $XDG_DATA_HOME/arcanepaws or ~/.local/share/arcanepaws.
std::filesystem::path defaultDataDir();

// Prints "arcanepaws: <message>" and the usage line of the command, returns kExitUsage.
int usageError(Context& ctx, const std::string& message, const std::string& usage);

// Makes sure the assets folder is there; prints what is wrong otherwise.
bool locateAssets(Context& ctx);

} // namespace Cli
