// The ETC2 + EAC encoder and decoder on small blocks whose right answer is known.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Etc2.h"

namespace etc2_test {

using etc2::Pixels;
using etc2::Weights;

// One weight for the whole block. At the default 255 no pixel counts for less than another, so the
// tests can ask the same bound of all of them.
Weights all(std::uint8_t w = 255) {
    Weights weights;
    std::fill(std::begin(weights.w), std::end(weights.w), w);
    return weights;
}

Pixels roundTrip(const Pixels& in, const Weights& w = all()) { return etc2::decodeBlock(etc2::encodeBlock(in, w)); }

// The largest single difference rather than the mean, so one bad pixel cannot hide among fifteen
// good ones. Alpha is left out; the tests that care about it compare it on its own.
int maxColourError(const Pixels& a, const Pixels& b) {
    int worst = 0;
    for (int p = 0; p < 16; ++p)
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.rgba[p][c] - b.rgba[p][c]));
    return worst;
}

TEST(Etc2, FlatColoursComeBackCloseAndRepresentableOnesExact) {
    // A 4-bit level n widens to n * 16 + n = 17 * n, so 51, 153 and 238 must come back exactly, as
    // must 0 and 255. The other colours fall between such levels and may be off by `bound` in a
    // channel.
    struct Case {
        std::uint8_t r, g, b, a;
        int bound;
    } cases[] = {
        {0, 0, 0, 0, 0},         {255, 255, 255, 255, 0}, {17 * 3, 17 * 9, 17 * 14, 255, 0}, // 4-bit levels
        {231, 76, 60, 255, 3},   {52, 152, 219, 128, 3},  {241, 196, 15, 255, 3},            {1, 254, 127, 7, 3},
    };
    for (const Case& c : cases) {
        Pixels in;
        for (auto& px : in.rgba) {
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            px[3] = c.a;
        }
        Pixels out = roundTrip(in);
        std::string what = std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
        EXPECT_LE(maxColourError(in, out), c.bound) << what;
        for (int p = 0; p < 16; ++p) EXPECT_EQ(out.rgba[p][3], c.a) << what; // flat alpha is exact
    }
}

TEST(Etc2, GradientsStayWithinABound) {
    // A smooth diagonal ramp in every channel, and a ramp of one hue's brightness.
    Pixels diagonal, ramp;
    // Pixels run row by row: p = 6 is x = 2, y = 1, which gives the diagonal 70, 190, 106. The
    // factors keep each channel inside 0 to 255, so the casts never wrap.
    for (int p = 0; p < 16; ++p) {
        int x = p & 3, y = p >> 2;
        diagonal.rgba[p][0] = std::uint8_t(40 + 12 * x + 6 * y);
        diagonal.rgba[p][1] = std::uint8_t(200 - 10 * y);
        diagonal.rgba[p][2] = std::uint8_t(90 + 8 * x);
        diagonal.rgba[p][3] = 255;
        // The three channels climb by the same 20 a column and stay 30 and 20 apart, which suits
        // ETC's base colour plus one offset shared by all channels.
        ramp.rgba[p][0] = std::uint8_t(60 + 20 * x);
        ramp.rgba[p][1] = std::uint8_t(30 + 20 * x);
        ramp.rgba[p][2] = std::uint8_t(10 + 20 * x);
        ramp.rgba[p][3] = 255;
    }
    EXPECT_LE(maxColourError(diagonal, roundTrip(diagonal)), 4);
    EXPECT_LE(maxColourError(ramp, roundTrip(ramp)), 4);
}

TEST(Etc2, AlphaExtremesAndAHardEdge) {
    // Left half opaque red, right half fully transparent black, with one anti-aliased column.
    Pixels edge;
    for (int p = 0; p < 16; ++p) {
        int x = p & 3;
        // Alpha by column is 255, 255, 96, 0. Column 2 keeps the full red under its partial alpha;
        // only column 3 is black.
        std::uint8_t a = x < 2 ? 255 : (x == 2 ? 96 : 0);
        edge.rgba[p][0] = x < 3 ? 220 : 0;
        edge.rgba[p][1] = x < 3 ? 30 : 0;
        edge.rgba[p][2] = x < 3 ? 40 : 0;
        edge.rgba[p][3] = a;
    }
    Pixels out = roundTrip(edge);
    for (int p = 0; p < 16; ++p) {
        int x = p & 3;
        if (x != 2) {
            EXPECT_EQ(out.rgba[p][3], edge.rgba[p][3]) << "pixel " << p; // 0 and 255 exact
        } else {
            EXPECT_NEAR(out.rgba[p][3], 96, 4);
        }
    }
    // The transparent black column counts here too, since the block was encoded with full weights.
    EXPECT_LE(maxColourError(edge, out), 6);

    // Two flat colours in a checker of 2x2 squares: the two-colour modes' case.
    Pixels checker;
    for (int p = 0; p < 16; ++p) {
        // Odd when exactly one of the column half and the row half is the second: pixel 2 is dark,
        // pixels 5 and 10 are light. Either way of halving the block leaves both colours in each
        // half.
        bool dark = (((p & 3) >> 1) + ((p >> 2) >> 1)) & 1;
        checker.rgba[p][0] = dark ? 40 : 250;
        checker.rgba[p][1] = dark ? 20 : 210;
        checker.rgba[p][2] = dark ? 90 : 60;
        checker.rgba[p][3] = 255;
    }
    EXPECT_LE(maxColourError(checker, roundTrip(checker)), 8);
}

TEST(Etc2, ColourUnderUnseenPixelsDoesNotCostTheSeenOnes) {
    // Saturated colours the block cannot all hold; the weight-0 pixels may come back as anything.
    Pixels mixed;
    Weights w = all();
    for (int p = 0; p < 16; ++p) {
        // Alpha stays 255 across the block, so the weight alone tells the encoder that columns 2
        // and 3 do not matter.
        bool seen = (p & 3) < 2;
        mixed.rgba[p][0] = seen ? 30 : 255;
        mixed.rgba[p][1] = seen ? 160 : 0;
        mixed.rgba[p][2] = seen ? 70 : 255;
        mixed.rgba[p][3] = 255;
        if (!seen) w.w[p] = 0;
    }
    Pixels out = roundTrip(mixed, w);
    for (int p = 0; p < 16; ++p) {
        if ((p & 3) >= 2) continue;
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(out.rgba[p][c], mixed.rgba[p][c], 3) << "pixel " << p;
    }
}

TEST(Etc2, ImagesOfAnySizeRoundTripAndMeasure) {
    // 6x5: the last blocks are partly outside the image.
    constexpr int kW = 6, kH = 5;
    std::vector<std::uint8_t> rgba(kW * kH * 4);
    // i stops at 29, so i * 8 reaches 232 and nothing wraps. Pixels 0, 7, 14, 21 and 28 are
    // transparent.
    for (int i = 0; i < kW * kH; ++i) {
        rgba[i * 4] = std::uint8_t(i * 8);
        rgba[i * 4 + 1] = 100;
        rgba[i * 4 + 2] = std::uint8_t(255 - i * 8);
        rgba[i * 4 + 3] = i % 7 == 0 ? 0 : 255;
    }
    std::vector<std::uint8_t> blocks = etc2::encodeImage(rgba.data(), kW, kH);
    // Stops the test here on a wrong size, before the decoder reads the buffer.
    ASSERT_EQ(blocks.size(), etc2::compressedSize(kW, kH));
    // 6x5 rounds up to 2x2 blocks of 16 bytes, 8 for colour and 8 for alpha.
    EXPECT_EQ(blocks.size(), 4u * 16u);
    std::vector<std::uint8_t> back = etc2::decodeImage(blocks.data(), kW, kH);
    etc2::Quality q = etc2::measure(rgba.data(), back.data(), kW, kH);
    EXPECT_GT(q.rgbPsnr, 30);
    EXPECT_EQ(q.alphaPsnr, 99); // every alpha exact
    // Identical images have no error and so an infinite PSNR; this pins 99 as the figure reported
    // instead.
    EXPECT_EQ(etc2::measure(rgba.data(), rgba.data(), kW, kH).rgbPsnr, 99);
}

} // namespace etc2_test
