// synth SCORE OUTPUT: renders the score to OUTPUT (.ogg or .wav): a seamless loop of music, or
// once with its tails for a score marked "oneshot" (a sound effect).
#include "AudioFile.h"
#include "Score.h"
#include "Synth.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test must come first: with a shorter `s` the unsigned subtraction would wrap and
    // compare would throw. For "a.ogg" and ".ogg" it compares 4 characters from index 1.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

int main(int argc, char** argv) {
    // argc counts the program name too, so 3 means two arguments. Wrong usage exits with 2, a
    // failed read, parse or write with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: synth SCORE OUTPUT.ogg|OUTPUT.wav\n");
        return 2;
    }
    const auto begin = std::chrono::steady_clock::now();
    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "synth: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    synth::ParseResult parsed = synth::parseScore(text.str());
    if (!parsed.ok()) {
        // Puts the score's path in place of the error's first five characters; substr throws if
        // the message is shorter than that.
        std::fprintf(stderr, "%s:%s\n", argv[1], parsed.error.substr(5).c_str());
        return 1;
    }
    const synth::Score& score = parsed.score;
    const float peak = static_cast<float>(score.peak);
    const synth::StereoBuffer loop =
        score.oneShot ? synth::renderOnce(score, 44100, peak) : synth::renderLoop(score, 44100, peak);
    const std::string out = argv[2];
    // The match is case-sensitive, and any name without the ".ogg" ending gets WAV data, "a.OGG"
    // included.
    std::string error = endsWith(out, ".ogg") ? synth::writeOgg(loop, out, 0.4f) : synth::writeWav(loop, out);
    if (!error.empty()) {
        std::fprintf(stderr, "synth: %s\n", error.c_str());
        return 1;
    }
    // The time spans reading, parsing, rendering and writing.
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    // The cast keeps the fraction: 66150 frames at 44100 Hz print as 1.50 s.
    std::printf("synth: %s, %.2f s of sound in %.0f ms\n", out.c_str(),
                static_cast<double>(loop.frames()) / loop.sampleRate, ms);
    return 0;
}
