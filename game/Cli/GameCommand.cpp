#include <ostream>

#include "Cli/Cli.h"

namespace Cli {

int runGame(Context& ctx, const Args& /*args*/) {
    if (!locateAssets(ctx)) return kExitFailure;
    *ctx.err << "arcanepaws: the game window is not built yet; try 'arcanepaws play --help'\n";
    return kExitFailure;
}

} // namespace Cli
