// Renders a parsed score to a stereo loop.
#pragma once

#include "Score.h"

#include <vector>

namespace synth {

struct StereoBuffer {
    int sampleRate = 44100;
    std::vector<float> left, right;
    size_t frames() const { return left.size(); }
};

// Exactly one pass of the song, sample-rounded. The song is rendered twice and the second pass
// is kept, so the release tails and echoes of the end sound again at the start: played in a
// loop, there is no seam. The result peaks at `peak` (full scale 1).
StereoBuffer renderLoop(const Score& score, int sampleRate, float peak = 0.89f);

// One pass of the song followed by its release and echo tails: a sound effect.
StereoBuffer renderOnce(const Score& score, int sampleRate, float peak = 0.89f);

size_t loopFrames(const Score& score, int sampleRate);

} // namespace synth
