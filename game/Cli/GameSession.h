#pragma once
// What the commands that run the game itself (the game, play) share.

namespace Cli {

// Lets go of what a run loaded, in order: the engine, the window side when there was one,
// audio, the services and the tables.
void releaseGame(bool windowed);

// The boot has reached the title and the title is ready for the player.
bool titleReady();

} // namespace Cli
