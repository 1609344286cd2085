#include <ostream>

#include "Cli/Cli.h"

namespace Cli {

int runBench(Context& ctx, const Args& args) {
    const char* usage = "usage: arcanepaws bench [NAME]\n";
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        *ctx.out << usage;
        return kExitOk;
    }
    if (!args.empty()) return usageError(ctx, "unknown argument " + args[0], usage);
    *ctx.err << "arcanepaws: bench is not available in this build yet\n";
    return kExitFailure;
}

} // namespace Cli
