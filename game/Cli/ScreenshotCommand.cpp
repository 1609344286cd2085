#include <ostream>

#include "Cli/Cli.h"

namespace Cli {

int runScreenshot(Context& ctx, const Args& args) {
    const char* usage = "usage: arcanepaws screenshot --out FILE.png [--scene NAME] [--size WxH]\n";
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        *ctx.out << usage;
        return kExitOk;
    }
    if (!args.empty()) return usageError(ctx, "unknown argument " + args[0], usage);
    *ctx.err << "arcanepaws: screenshot is not available in this build yet\n";
    return kExitFailure;
}

} // namespace Cli
