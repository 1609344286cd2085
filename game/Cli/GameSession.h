#pragma once
// What the commands that run the game itself (the game, play) share.

#include <string>

namespace Cli {

// Lets go of what a run loaded, in order: the engine, the window side when there was one,
// audio, the services and the tables.
void releaseGame(bool windowed);

// The art of a windowed run: the atlas indexes and the fonts. Pages decode on workers the
// first time they are drawn; with `title`, the title's and the transition's pages start
// decoding at once, while
// the fonts and the scene load.
bool loadWindowedArt(bool title, std::string* error);

// The boot has reached the title and the title is ready for the player.
bool titleReady();

} // namespace Cli
