#include <ostream>

#include "Cli/Cli.h"

namespace Cli {

int runPlay(Context& ctx, const Args& args) {
    const char* usage = "usage: arcanepaws play --stage N [--autoplay] [--headless] [--seed S] [--speed X] [--max-minutes M] [--report FILE]\n";
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        *ctx.out << usage;
        return kExitOk;
    }
    if (!args.empty()) return usageError(ctx, "unknown argument " + args[0], usage);
    *ctx.err << "arcanepaws: play is not available in this build yet\n";
    return kExitFailure;
}

} // namespace Cli
