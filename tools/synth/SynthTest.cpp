/*
 * Checks the parser and the renderer through their public functions, from short score texts to
 * events, error messages and samples. The render tests use 8000 Hz, which keeps them quick and the
 * frame counts easy to work out. One test reads a score file whose path comes from the
 * SYNTH_SCORE_FILE macro, so the build has to define it.
 */
#include "Synth.h"
#include "Score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace synth;

TEST(SynthScore, NoteNames) {
    // C0 and G8 sit near the two ends of the accepted range. Cb4 and B3 share a number because a
    // flat on C doesn't change the octave digit.
    const struct {
        const char* text;
        int midi;
    } good[] = {{"C4", 60}, {"A4", 69},  {"C#4", 61}, {"Db4", 61},
                {"B3", 59}, {"Cb4", 59}, {"C0", 12},  {"G8", 115}};
    for (const auto& c : good)
        EXPECT_EQ(parseNoteName(c.text), c.midi) << c.text;
    // Each text breaks one of the rules: a missing octave, a letter outside A to G, lower case,
    // octave 9 or characters left over. In "C##4" the second sharp stands where the digit has to
    // be.
    for (const char* bad : {"", "C", "C#", "H4", "c4", "C9", "C4x", "C##4", "-"})
        EXPECT_FALSE(parseNoteName(bad).has_value()) << bad;
}

// The pattern has six steps, as the bar line doesn't count, and three notes, so two passes make 12
// steps and 6 events. The tie lengthens both notes of the chord, and the last event is the G4 of
// the second pass, at 6 + 3 = 9.
TEST(SynthScore, TiesChordsRestsAndRepeats) {
    const char* text = "instrument a\n"
                       "pattern p\n"
                       "  a: C4+E4 - . G4 | - -\n"
                       "end\n"
                       "play p x2\n";
    ParseResult r = parseScore(text);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.score.totalSteps, 12);
    ASSERT_EQ(r.score.events.size(), 6u);
    const NoteEvent& c = r.score.events[0];
    const NoteEvent& e = r.score.events[1];
    const NoteEvent& g = r.score.events[2];
    EXPECT_EQ(c.midi, 60);
    EXPECT_EQ(e.midi, 64);
    EXPECT_EQ(c.lengthSteps, 2);
    EXPECT_EQ(e.lengthSteps, 2);
    EXPECT_EQ(g.step, 3);
    EXPECT_EQ(g.lengthSteps, 3);
    EXPECT_EQ(r.score.events[5].step, 9); // the repeat starts after the first pass
}

TEST(SynthScore, ErrorsNameTheLine) {
    const struct {
        const char* text;
        const char* expect;
    } cases[] = {
        {"instrument a\npattern p\n  a: C4 C4\n  a: C4\nend\n", "line 5"},                       // one track
        {"instrument a\ninstrument b\npattern p\n  a: C4 C4\n  b: C4\nend\nplay p\n", "line 6"}, // lengths
        {"instrument a\npattern p\n  a: C4\nend\nplay q\n", "line 5"},
        {"instrument a\npattern p\n  z: C4\nend\n", "line 3"},
        {"instrument a\npattern p\n  a: C4 H2\nend\n", "line 3"},
        {"instrument a\npattern p\n  a: C4\nend\npattern q\n  a: C4 C4\nend\nplay p q\n", "line 8"},
        {"instrument a wave=organ\n", "line 1"},
        {"tempo fast\n", "line 1"},
        {"instrument a\npattern p\n  a: C4\n", "pattern 'p' has no 'end'"},
        {"instrument a\n", "plays nothing"},
    };
    for (const auto& c : cases) {
        ParseResult r = parseScore(c.text);
        EXPECT_NE(r.error.find(c.expect), std::string::npos) << c.text << " -> " << r.error;
    }
}

namespace {

// Uses EXPECT because ASSERT can't be used in a function that returns a value. After a parse error
// the test therefore goes on with the incomplete score.
Score parsed(const char* text) {
    ParseResult r = parseScore(text);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.score;
}

} // namespace

TEST(SynthRender, LoopLengthAndPeak) {
    Score s = parsed(
        "tempo 120\nsteps 4\ninstrument a wave=saw\npattern p\n  a: C4 - - - E4 . G4 .\nend\nplay p x3\n");
    // A peak other than the default shows that the argument reaches the scaling.
    StereoBuffer out = renderLoop(s, 8000, 0.5f);
    // 24 sixteenths at 120 bpm are 3 seconds.
    EXPECT_EQ(out.frames(), 24000u);
    float top = 0;
    for (size_t i = 0; i < out.frames(); ++i) {
        ASSERT_TRUE(std::isfinite(out.left[i]) && std::isfinite(out.right[i]));
        top = std::max({top, std::fabs(out.left[i]), std::fabs(out.right[i])});
    }
    EXPECT_NEAR(top, 0.5f, 1e-4f);
}

// A note held over the last step must ring on at the start of the loop, or the loop clicks.
TEST(SynthRender, TailOfTheEndSoundsAtTheStart) {
    // Seven rests come first, so any sound at the start of the loop must come from the last step
    // of the pass before. The loop is one second long and the release half a second, far more than
    // the 200 samples (25 ms) summed here.
    auto firstSamplesLoudness = [](const char* lastStep) {
        std::string text = std::string("instrument a wave=sine attack=0.001 release=0.5\n"
                                       "pattern p\n  a: . . . . . . . ") +
                           lastStep + "\nend\nplay p\n";
        StereoBuffer out = renderLoop(parsed(text.c_str()), 8000);
        float sum = 0;
        for (size_t i = 0; i < 200; ++i)
            sum += std::fabs(out.left[i]);
        return sum;
    };
    EXPECT_GT(firstSamplesLoudness("A4"), 1.0f);
    // Exact equality works because a score of rests adds nothing to the mix, and scaling leaves
    // silence untouched.
    EXPECT_EQ(firstSamplesLoudness("."), 0.0f);
}

TEST(SynthRender, ShippedScoreIsAMinuteOrMore) {
    std::ifstream in(SYNTH_SCORE_FILE);
    ASSERT_TRUE(in) << SYNTH_SCORE_FILE;
    std::stringstream text;
    // The whole file is read into memory since the parser takes text, not a stream.
    text << in.rdbuf();
    ParseResult r = parseScore(text.str());
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_GE(r.score.lengthSeconds(), 60.0);
}

TEST(SynthRender, OneShotKeepsItsTailAndEndsSilent) {
    const char* text = "tempo 120\nsteps 4\noneshot 0.5\necho 0.1 0.3\n"
                       "instrument zap wave=square drop=-1 droprate=20 decay=0.05 sustain=0 release=0.2\n"
                       "pattern p\n  zap: C5 .\nend\nplay p\n";
    ParseResult r = parseScore(text);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.score.oneShot);
    EXPECT_DOUBLE_EQ(r.score.peak, 0.5);
    StereoBuffer once = renderOnce(r.score, 8000, 0.5f);
    // Two steps of 1/8 s, then the release and the echo repeats.
    EXPECT_GT(once.frames(), loopFrames(r.score, 8000) + 8000 * 2 / 10);
    float top = 0;
    // The left side is enough: the instrument is centred and sends nothing to the echo, so both
    // sides are equal.
    for (size_t i = 0; i < once.frames(); ++i)
        top = std::max(top, std::fabs(once.left[i]));
    EXPECT_NEAR(top, 0.5f, 1e-4);
    // The fade gives the final frame a gain of zero.
    EXPECT_NEAR(once.left.back(), 0.f, 1e-6);
    EXPECT_NEAR(once.right.back(), 0.f, 1e-6);
    // The first hundredth of a second already sounds: an effect starts at once.
    float early = 0;
    // 80 frames are 10 ms, twice the default attack of 5 ms, so the envelope has passed its top by
    // then.
    for (size_t i = 0; i < 80; ++i)
        early = std::max(early, std::fabs(once.left[i]));
    EXPECT_GT(early, 0.05f);
}
