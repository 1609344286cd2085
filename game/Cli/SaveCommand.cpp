#include <ostream>

#include "Cli/Cli.h"

namespace Cli {

int runSave(Context& ctx, const Args& args) {
    const char* usage = "usage: arcanepaws save read | show | export FILE | import FILE\n";
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        *ctx.out << usage;
        return kExitOk;
    }
    if (!args.empty()) return usageError(ctx, "unknown argument " + args[0], usage);
    *ctx.err << "arcanepaws: save is not available in this build yet\n";
    return kExitFailure;
}

} // namespace Cli
