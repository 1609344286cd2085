/*
 * Encodes RGBA images as ETC2 blocks with alpha, decodes them, and measures the loss. encodeImage
 * weighs texels by how much of their colour can be seen, gathers 4x4 blocks and shares rows of
 * them among threads; alpha and colour are then searched separately and stored as two big-endian
 * 64-bit words, alpha first. The colour search hands one best candidate from mode to mode, and a
 * mode replaces it only with a lower weighted error. Encoder and decoder rely on the same tables,
 * widening functions and pixel numbering, so a change to these affects both.
 */
#include "Etc2.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <thread>
#include <unordered_map>

namespace etc2 {
namespace {

// The colour modifiers of the individual and differential modes, by table: +a, +b, -a, -b
// for the indices 0..3.
constexpr int kModifiers[8][2] = {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}};
// The distances of the T and H modes.
constexpr int kDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// The alpha modifiers, by table and index.
constexpr int kAlphaModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11},  {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10},  {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},   {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},   {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

inline int clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
// Widening to 8 bits repeats the top bits of the code in the free low bits, so 0 stays 0 and the
// largest code reaches 255. Five bits 16 become 128 | 4 = 132 and 31 becomes 248 | 7 = 255; for
// four bits the repeat is a multiplication by 17.
inline int extend4(int c) { return c * 17; }
inline int extend5(int c) { return (c << 3) | (c >> 2); }
inline int extend6(int c) { return (c << 2) | (c >> 4); }
inline int extend7(int c) { return (c << 1) | (c >> 6); }
// Reads three bits as two's complement: 3 stays 3, 4 becomes -4 and 7 becomes -1.
inline int signed3(int v) { return v >= 4 ? v - 8 : v; }

// Pixels are addressed by row (y * 4 + x); the format numbers them by column (x * 4 + y).
inline int columnIndex(int p) { return (p & 3) * 4 + (p >> 2); }

// The first byte lands in bits 56 to 63 whatever the byte order of the host, so the shifts in this
// code can use the format's own bit numbers.
std::uint64_t readBig(const std::uint8_t* b) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v << 8 | b[i];
    return v;
}
void writeBig(std::uint64_t v, std::uint8_t* b) {
    for (int i = 7; i >= 0; --i, v >>= 8) b[i] = std::uint8_t(v);
}

// ---------------------------------------------------------------------------------------
// Decoding

void decodeColour(std::uint64_t v, std::uint8_t out[16][4]) {
    // Paints the block from its 2-bit pixel indices. With direct set they choose among four
    // finished colours (T and H); otherwise they choose a modifier that is added to the pixel's
    // own base colour, and paint is unused.
    auto setIndexed = [&](const int paint[4][3], bool direct, const int (*perPixelBase)[3], const int* perPixelTable) {
        for (int p = 0; p < 16; ++p) {
            int i = columnIndex(p);
            // The high bits of the indices fill bits 16 to 31 and the low bits fill bits 0 to 15.
            // Pixel 6 (x 2, y 1) has column index 9, so its index is made of bits 25 and 9.
            int idx = int((v >> (16 + i)) & 1) << 1 | int((v >> i) & 1);
            for (int c = 0; c < 3; ++c) {
                int value;
                if (direct) {
                    value = paint[idx][c];
                } else {
                    // Bit 0 of the index picks the small or the large modifier and bit 1 the sign:
                    // table 2 with index 3 gives -29.
                    int m = kModifiers[perPixelTable[p]][idx & 1];
                    value = clamp255(perPixelBase[p][c] + (idx & 2 ? -m : m));
                }
                out[p][c] = std::uint8_t(value);
            }
        }
    };
    const bool diff = (v >> 33) & 1;
    int base[2][3];
    if (!diff) {
        for (int c = 0; c < 3; ++c) {
            base[0][c] = extend4(int(v >> (60 - 8 * c)) & 15);
            base[1][c] = extend4(int(v >> (56 - 8 * c)) & 15);
        }
    } else {
        int c1[3], d[3];
        bool over[3];
        for (int c = 0; c < 3; ++c) {
            c1[c] = int(v >> (59 - 8 * c)) & 31;
            d[c] = signed3(int(v >> (56 - 8 * c)) & 7);
            // A second colour outside 0..31 would be meaningless in differential mode, so the
            // format uses such sums to mark the other modes. They are tested as red, green, blue:
            // when red overflows the block is T whatever green and blue do.
            over[c] = c1[c] + d[c] < 0 || c1[c] + d[c] > 31;
        }
        if (over[0] || over[1]) {
            int a[3], b[3], dist;
            if (over[0]) { // T
                // Red is split around bit 58. That bit and bits 61 to 63 carry no colour; the
                // encoder sets them to force the red overflow.
                a[0] = int((v >> 59) & 3) << 2 | int((v >> 56) & 3);
                a[1] = int(v >> 52) & 15;
                a[2] = int(v >> 48) & 15;
                b[0] = int(v >> 44) & 15;
                b[1] = int(v >> 40) & 15;
                b[2] = int(v >> 36) & 15;
                dist = kDistances[int((v >> 34) & 3) << 1 | int((v >> 32) & 1)];
            } else { // H
                a[0] = int(v >> 59) & 15;
                a[1] = int((v >> 56) & 7) << 1 | int((v >> 52) & 1);
                a[2] = int((v >> 51) & 1) << 3 | int((v >> 47) & 7);
                b[0] = int(v >> 43) & 15;
                b[1] = int(v >> 39) & 15;
                b[2] = int(v >> 35) & 15;
                // Only two bits of the distance index are stored; the lowest is the order of the
                // two colours read as 12-bit numbers. With a = 0x4A0, b = 0x123, bit 34 set and
                // bit 32 clear, the index is 4 | 0 | 1 = 5 and the distance 32.
                int order = (a[0] << 8 | a[1] << 4 | a[2]) >= (b[0] << 8 | b[1] << 4 | b[2]) ? 1 : 0;
                dist = kDistances[int((v >> 34) & 1) << 2 | int((v >> 32) & 1) << 1 | order];
            }
            int paint[4][3];
            for (int c = 0; c < 3; ++c) {
                int A = extend4(a[c]), B = extend4(b[c]);
                if (over[0]) {
                    // This order of the four paints is what the indices refer to, and tryTwoColour
                    // builds its palettes in the same order.
                    paint[0][c] = A;
                    paint[1][c] = clamp255(B + dist);
                    paint[2][c] = B;
                    paint[3][c] = clamp255(B - dist);
                } else {
                    paint[0][c] = clamp255(A + dist);
                    paint[1][c] = clamp255(A - dist);
                    paint[2][c] = clamp255(B + dist);
                    paint[3][c] = clamp255(B - dist);
                }
            }
            setIndexed(paint, true, nullptr, nullptr);
            return;
        }
        if (over[2]) { // planar
            int o[3], h[3], w[3];
            // The three corner colours are scattered so that the unused bits fall where they can
            // steer the overflow tests above; tryPlanar writes the same layout.
            o[0] = extend6(int(v >> 57) & 63);
            o[1] = extend7(int((v >> 56) & 1) << 6 | int((v >> 49) & 63));
            o[2] = extend6(int((v >> 48) & 1) << 5 | int((v >> 43) & 3) << 3 | int((v >> 39) & 7));
            h[0] = extend6(int((v >> 34) & 31) << 1 | int((v >> 32) & 1));
            h[1] = extend7(int(v >> 25) & 127);
            h[2] = extend6(int(v >> 19) & 63);
            w[0] = extend6(int(v >> 13) & 63);
            w[1] = extend7(int(v >> 6) & 127);
            w[2] = extend6(int(v) & 63);
            for (int p = 0; p < 16; ++p) {
                // O is the colour at pixel (0, 0), while the other two lie four pixels to the
                // right and four below, just outside the block. With 0 at O and 255 to the right,
                // x = 3 in the top row gives (3 * 255 + 2) >> 2 = 191.
                int x = p & 3, y = p >> 2;
                for (int c = 0; c < 3; ++c)
                    out[p][c] = std::uint8_t(clamp255((x * (h[c] - o[c]) + y * (w[c] - o[c]) + 4 * o[c] + 2) >> 2));
            }
            return;
        }
        for (int c = 0; c < 3; ++c) {
            base[0][c] = extend5(c1[c]);
            // The sum is known to lie in 0..31 here, because blocks where it does not have already
            // returned.
            base[1][c] = extend5(c1[c] + d[c]);
        }
    }
    const int tables[2] = {int(v >> 37) & 7, int(v >> 34) & 7};
    const bool flip = v >> 32 & 1;
    int pixelBase[16][3], pixelTable[16];
    for (int p = 0; p < 16; ++p) {
        int x = p & 3, y = p >> 2;
        // The flip bit cuts the block into top and bottom halves; without it the halves are left
        // and right.
        int half = flip ? (y >= 2) : (x >= 2);
        std::memcpy(pixelBase[p], base[half], sizeof base[half]);
        pixelTable[p] = tables[half];
    }
    setIndexed(nullptr, false, pixelBase, pixelTable);
}

// Writes only the fourth channel. Indices are three bits each, the first pixel in bits 45 to 47
// and the last in bits 0 to 2. Base 100, multiplier 3, table 0 and index 7 give 100 + 14 * 3 =
// 142.
void decodeAlpha(std::uint64_t v, std::uint8_t out[16][4]) {
    int base = int(v >> 56), mult = int(v >> 52) & 15, table = int(v >> 48) & 15;
    for (int p = 0; p < 16; ++p) {
        int idx = int(v >> (45 - 3 * columnIndex(p))) & 7;
        out[p][3] = std::uint8_t(clamp255(base + kAlphaModifiers[table][idx] * mult));
    }
}

// ---------------------------------------------------------------------------------------
// Colour encoding. Every candidate is scored by its weighted squared error on the block.

struct Candidate {
    std::uint64_t bits = 0; // the 64 bits of the colour block
    // The largest value stands for "nothing found yet", so the first scored candidate wins.
    long long error = LLONG_MAX;
};

// Alpha is not compared; it affects the colour search only through the weights. The largest
// result, 3 * 255 * 255 = 195075, fits an int.
inline int pixelError(const std::uint8_t* p, int r, int g, int b) {
    int dr = p[0] - r, dg = p[1] - g, db = p[2] - b;
    return dr * dr + dg * dg + db * db;
}

// The pixels of one half block (2x4 or 4x2), in block order.
struct Half {
    int pixel[8];
};
// flip 0: left and right columns; flip 1: top and bottom rows.
Half halfOf(bool flip, int half) {
    // Both cuts give exactly eight pixels to each half, so the array is filled completely. The
    // pixels come in row order, and HalfFit::index follows that order, not the block's own
    // numbering.
    Half h{};
    int n = 0;
    for (int p = 0; p < 16; ++p) {
        int x = p & 3, y = p >> 2;
        if ((flip ? (y >= 2) : (x >= 2)) == (half == 1)) h.pixel[n++] = p;
    }
    return h;
}

struct HalfFit {
    long long error = LLONG_MAX;
    int table = 0;
    std::uint8_t index[8] = {}; // 0..3 per pixel of the half
};

// The best table and indices for a half block around an 8-bit base colour.
HalfFit fitHalf(const Pixels& px, const Weights& wt, const Half& half, const int base[3], long long bound) {
    HalfFit best;
    for (int t = 0; t < 8; ++t) {
        int levels[4][3];
        for (int i = 0; i < 4; ++i) {
            // The levels stand in index order: +small, +large, -small, -large. The position of the
            // winner is therefore the index to store, with no further mapping.
            int m = kModifiers[t][i & 1] * (i & 2 ? -1 : 1);
            for (int c = 0; c < 3; ++c) levels[i][c] = clamp255(base[c] + m);
        }
        long long error = 0;
        HalfFit fit;
        fit.table = t;
        // Gives up on a table once its error reaches the best so far or the bound. Such a table
        // then fails the test after the loop, so a partly filled index array is not returned.
        for (int k = 0; k < 8 && error < std::min(best.error, bound); ++k) {
            int p = half.pixel[k];
            int w = wt.w[p];
            int bestE = INT_MAX, bestI = 0;
            for (int i = 0; i < 4; ++i) {
                int e = pixelError(px.rgba[p], levels[i][0], levels[i][1], levels[i][2]);
                if (e < bestE) {
                    bestE = e;
                    bestI = i;
                }
            }
            error += (long long)w * bestE;
            fit.index[k] = std::uint8_t(bestI);
        }
        if (error < best.error && error < bound) {
            fit.error = error;
            best = fit;
        }
    }
    return best; // error LLONG_MAX when every table went past the bound
}

// The weighted mean colour of a half block.
void meanOf(const Pixels& px, const Weights& wt, const Half& half, double mean[3]) {
    double sum[3] = {0, 0, 0}, total = 0;
    for (int k = 0; k < 8; ++k) {
        int p = half.pixel[k];
        double w = wt.w[p];
        for (int c = 0; c < 3; ++c) sum[c] += w * px.rgba[p][c];
        total += w;
    }
    // A half with no visible pixel gets black. That does no harm, since with zero weights each
    // base scores 0.
    for (int c = 0; c < 3; ++c) mean[c] = total > 0 ? sum[c] / total : 0;
}

// The quantised level nearest to an 8-bit value, for 4 or 5 bits.
int nearestLevel(double value, int bits) {
    int best = 0;
    double bestD = 1e9;
    for (int c = 0; c < (1 << bits); ++c) {
        double d = std::fabs((bits == 4 ? extend4(c) : extend5(c)) - value);
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best;
}

// For one half and one precision: the fits of the bases around its mean, one step either way
// on each channel.
struct HalfSearch {
    int count = 0;
    // Room for two centres with 3 * 3 * 3 = 27 neighbouring codes each. code[n] and fit[n] belong
    // together, and only the first count entries are set.
    int code[54][3];
    HalfFit fit[54];
};
void searchHalf(const Pixels& px, const Weights& wt, const Half& half, int bits, HalfSearch* out) {
    // Two centres: the weighted mean, and the middle of the darkest and brightest seen pixels
    // (an outline against a fill wants a base between them and a wide table).
    double centres[2][3];
    meanOf(px, wt, half, centres[0]);
    int dark = -1, bright = -1, darkL = INT_MAX, brightL = -1;
    for (int k = 0; k < 8; ++k) {
        int p = half.pixel[k];
        // Pixels without weight must not stretch the range, as their colour does not show.
        if (!wt.w[p]) continue;
        // A rough brightness with weights 2, 4 and 1. They add up to 7, which is why the threshold
        // below is 7 times the number of levels.
        int l = px.rgba[p][0] * 2 + px.rgba[p][1] * 4 + px.rgba[p][2];
        if (l < darkL) darkL = l, dark = p;
        if (l > brightL) brightL = l, bright = p;
    }
    int centreCount = 1;
    // dark stays -1 when the half has no visible pixel; then only the mean is searched.
    if (dark >= 0 && brightL - darkL > 7 * 24) { // more than about 24 levels apart
        for (int c = 0; c < 3; ++c) centres[1][c] = (px.rgba[dark][c] + px.rgba[bright][c]) / 2.0;
        centreCount = 2;
    }
    const int top = (1 << bits) - 1;
    out->count = 0;
    long long best = LLONG_MAX, bound = LLONG_MAX;
    for (int k = 0; k < centreCount; ++k) {
        int centre[3];
        for (int c = 0; c < 3; ++c) centre[c] = nearestLevel(centres[k][c], bits);
        for (int dr = -1; dr <= 1; ++dr)
            for (int dg = -1; dg <= 1; ++dg)
                for (int db = -1; db <= 1; ++db) {
                    int code[3] = {centre[0] + dr, centre[1] + dg, centre[2] + db};
                    // Near black or white part of the cube of neighbours falls outside the code
                    // range and is left out, so count may be below 27.
                    if (code[0] < 0 || code[1] < 0 || code[2] < 0 || code[0] > top || code[1] > top || code[2] > top)
                        continue;
                    // The cubes around the two centres may overlap; a code that is already listed
                    // is not fitted again.
                    bool seen = false;
                    for (int n = 0; n < out->count && !seen; ++n)
                        seen = std::equal(code, code + 3, out->code[n]);
                    if (seen) continue;
                    int base[3];
                    for (int c = 0; c < 3; ++c) base[c] = bits == 4 ? extend4(code[c]) : extend5(code[c]);
                    int n = out->count++;
                    std::memcpy(out->code[n], code, sizeof code);
                    // Bases far worse than the best so far are not worth finishing: they
                    // could only serve a differential pair, which has other bases to take.
                    out->fit[n] = fitHalf(px, wt, half, base, bound);
                    if (out->fit[n].error < best) {
                        best = out->fit[n].error;
                        // With a best of 100, later bases must stay below 264 or they come back
                        // with error LLONG_MAX. The 64 leaves some room when the best is 0, and
                        // the best base itself is always below its own bound.
                        bound = best * 2 + 64;
                    }
                }
    }
}

// The reverse of the index reading in decodeColour: each half's indices go from its own pixel
// order to the column order of the format.
std::uint64_t indexBits(const Half halves[2], const HalfFit* fits[2]) {
    std::uint64_t bits = 0;
    for (int h = 0; h < 2; ++h)
        for (int k = 0; k < 8; ++k) {
            int i = columnIndex(halves[h].pixel[k]);
            int idx = fits[h]->index[k];
            bits |= std::uint64_t(idx >> 1) << (16 + i) | std::uint64_t(idx & 1) << i;
        }
    return bits;
}

void tryEtc1(const Pixels& px, const Weights& wt, Candidate* best) {
    for (int flip = 0; flip < 2; ++flip) {
        const Half halves[2] = {halfOf(flip, 0), halfOf(flip, 1)};
        // Individual: two 4-bit colours, each half on its own.
        {
            HalfSearch s[2];
            const HalfFit* fits[2];
            int codes[2][3];
            long long error = 0;
            for (int h = 0; h < 2; ++h) {
                searchHalf(px, wt, halves[h], 4, &s[h]);
                // Entry 0 is a sound start: the first base is fitted without a bound, so its error
                // is finite and the sum of both halves cannot overflow.
                int pick = 0;
                for (int n = 1; n < s[h].count; ++n)
                    if (s[h].fit[n].error < s[h].fit[pick].error) pick = n;
                fits[h] = &s[h].fit[pick];
                std::memcpy(codes[h], s[h].code[pick], sizeof codes[h]);
                error += fits[h]->error;
            }
            if (error < best->error) {
                // Bit 33 stays 0, which is what marks the block as individual. The two colours
                // share a byte per channel, the first half's code in the upper four bits.
                std::uint64_t v = 0;
                for (int c = 0; c < 3; ++c)
                    v |= std::uint64_t(codes[0][c]) << (60 - 8 * c) | std::uint64_t(codes[1][c]) << (56 - 8 * c);
                v |= std::uint64_t(fits[0]->table) << 37 | std::uint64_t(fits[1]->table) << 34 | std::uint64_t(flip) << 32;
                v |= indexBits(halves, fits);
                *best = {v, error};
            }
        }
        // Differential: a 5-bit colour and the other within -4..3 of it.
        {
            HalfSearch s[2];
            // Both halves are searched alone at five bits, and the pairs are matched afterwards.
            // That is why each search keeps the whole list of bases: the two best may lie too far
            // apart to be combined.
            for (int h = 0; h < 2; ++h) searchHalf(px, wt, halves[h], 5, &s[h]);
            int pa = -1, pb = -1;
            long long error = LLONG_MAX;
            for (int a = 0; a < s[0].count; ++a)
                for (int b = 0; b < s[1].count; ++b) {
                    bool fits = true;
                    for (int c = 0; c < 3; ++c) {
                        int d = s[1].code[b][c] - s[0].code[a][c];
                        fits = fits && d >= -4 && d <= 3;
                    }
                    // Must come before the addition, as a base abandoned at its bound holds
                    // LLONG_MAX and the sum would overflow.
                    if (s[0].fit[a].error == LLONG_MAX || s[1].fit[b].error == LLONG_MAX) continue;
                    long long e = s[0].fit[a].error + s[1].fit[b].error;
                    if (fits && e < error) {
                        error = e;
                        pa = a;
                        pb = b;
                    }
                }
            // No listed pair is close enough. The first half keeps its best base and the second is
            // pulled within reach.
            if (pa < 0) {
                // The halves are too far apart: the second takes the nearest reachable base.
                int pick = 0;
                for (int n = 1; n < s[0].count; ++n)
                    if (s[0].fit[n].error < s[0].fit[pick].error) pick = n;
                double mean[3];
                meanOf(px, wt, halves[1], mean);
                HalfSearch near;
                near.count = 1;
                int base[3];
                for (int c = 0; c < 3; ++c) {
                    int want = nearestLevel(mean[c], 5);
                    // The result stays in 0..31, because clamping only moves a valid code towards
                    // another valid code. With 2 in the first half and 20 wanted, the range is
                    // -2..5 and the second half gets 5.
                    near.code[0][c] = std::clamp(want, s[0].code[pick][c] - 4, s[0].code[pick][c] + 3);
                    base[c] = extend5(near.code[0][c]);
                }
                near.fit[0] = fitHalf(px, wt, halves[1], base, LLONG_MAX);
                // Replaces the search result so that the packing below can read entry pb = 0 in
                // the same way as a normal pair.
                s[1] = near;
                pa = pick;
                pb = 0;
                error = s[0].fit[pa].error + s[1].fit[0].error;
            }
            if (error < best->error) {
                const HalfFit* fits[2] = {&s[0].fit[pa], &s[1].fit[pb]};
                std::uint64_t v = 0;
                for (int c = 0; c < 3; ++c) {
                    // Both codes are within 0..31, so the decoder's sum does not overflow and the
                    // block stays differential. The difference is stored as three bits of two's
                    // complement: -3 becomes 5.
                    int d = s[1].code[pb][c] - s[0].code[pa][c];
                    v |= std::uint64_t(s[0].code[pa][c]) << (59 - 8 * c) | std::uint64_t(d & 7) << (56 - 8 * c);
                }
                v |= std::uint64_t(fits[0]->table) << 37 | std::uint64_t(fits[1]->table) << 34 | std::uint64_t(1) << 33 |
                     std::uint64_t(flip) << 32;
                v |= indexBits(halves, fits);
                *best = {v, error};
            }
        }
    }
}

// Planar: a colour at three corners, blended linearly; for gradients.
long long planarError(const Pixels& px, const Weights& wt, const int q[3][3]) {
    // q[c] = {O, H, V} quantised (6 bits for red and blue, 7 for green).
    long long error = 0;
    for (int c = 0; c < 3; ++c) {
        // Green has seven bits and the others six. The formula and its rounding must equal those
        // in decodeColour, or the search would score colours that the block does not produce.
        auto ext = c == 1 ? extend7 : extend6;
        int o = ext(q[c][0]), h = ext(q[c][1]), v = ext(q[c][2]);
        for (int p = 0; p < 16; ++p) {
            int x = p & 3, y = p >> 2;
            int value = clamp255((x * (h - o) + y * (v - o) + 4 * o + 2) >> 2);
            int d = px.rgba[p][c] - value;
            error += (long long)wt.w[p] * d * d;
        }
    }
    return error;
}

void tryPlanar(const Pixels& px, const Weights& wt, Candidate* best) {
    // Weighted least squares of value = O + x * a + y * b, then H = O + 4a, V = O + 4b.
    double m[3][3] = {}, rhs[3][3] = {};
    for (int p = 0; p < 16; ++p) {
        double w = wt.w[p] + 0.01; // a touch for every pixel keeps the system solvable
        double f[3] = {1, double(p & 3), double(p >> 2)};
        for (int i = 0; i < 3; ++i) {
            // Builds the normal equations. The matrix depends only on positions and weights and is
            // shared by the channels; each channel has its own right-hand side.
            for (int j = 0; j < 3; ++j) m[i][j] += w * f[i] * f[j];
            for (int c = 0; c < 3; ++c) rhs[c][i] += w * f[i] * px.rgba[p][c];
        }
    }
    auto det3 = [](const double a[3][3]) {
        return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
               a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    };
    double det = det3(m);
    if (std::fabs(det) < 1e-9) return;
    int q[3][3];
    for (int c = 0; c < 3; ++c) {
        double sol[3];
        for (int k = 0; k < 3; ++k) { // Cramer's rule
            double mk[3][3];
            std::memcpy(mk, m, sizeof m);
            // Replacing column k with the right-hand side and dividing the determinants gives
            // unknown k.
            for (int i = 0; i < 3; ++i) mk[i][k] = rhs[c][i];
            sol[k] = det3(mk) / det;
        }
        // The fit gives the colour at (0, 0) and its slope per pixel: a start of 10 with slopes 20
        // and 0 gives the corners 10, 90 and 10.
        double corner[3] = {sol[0], sol[0] + 4 * sol[1], sol[0] + 4 * sol[2]};
        int top = c == 1 ? 127 : 63;
        // The outer corners are extrapolated and may leave the 8-bit range, so the code is
        // clamped: 300 in a 6-bit channel gives 74 and is held at 63.
        for (int k = 0; k < 3; ++k) q[c][k] = std::clamp(int(std::lround(corner[k] * top / 255.0)), 0, top);
    }
    long long error = planarError(px, wt, q);
    // A few rounds of single steps on each of the nine values.
    for (int round = 0; round < 3; ++round) {
        bool better = false;
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                for (int step : {-1, 1}) {
                    int top = c == 1 ? 127 : 63;
                    int was = q[c][k];
                    // A step outside the code range is skipped, since it would spill into
                    // neighbouring fields when packed.
                    if (was + step < 0 || was + step > top) continue;
                    q[c][k] = was + step;
                    long long e = planarError(px, wt, q);
                    // A step that helps is kept at once and later steps start from it; otherwise
                    // the old value is restored. The error therefore only goes down, and a round
                    // without gain ends the search.
                    if (e < error) {
                        error = e;
                        better = true;
                    } else {
                        q[c][k] = was;
                    }
                }
        if (!better) break;
    }
    if (error >= best->error) return;
    const int ro = q[0][0], go = q[1][0], bo = q[2][0];
    const int rh = q[0][1], gh = q[1][1], bh = q[2][1];
    const int rv = q[0][2], gv = q[1][2], bv = q[2][2];
    std::uint64_t v = 0;
    // Bits 63, 55, 45 to 47 and 42 are left at 0 by this packing. They hold no colour and are set
    // below to steer the decoder to planar mode.
    v |= std::uint64_t(ro) << 57 | std::uint64_t(go >> 6) << 56 | std::uint64_t(go & 63) << 49;
    v |= std::uint64_t(bo >> 5) << 48 | std::uint64_t((bo >> 3) & 3) << 43 | std::uint64_t(bo & 7) << 39;
    v |= std::uint64_t(rh >> 1) << 34 | std::uint64_t(1) << 33 | std::uint64_t(rh & 1) << 32;
    v |= std::uint64_t(gh) << 25 | std::uint64_t(bh) << 19 | std::uint64_t(rv) << 13 | std::uint64_t(gv) << 6 |
         std::uint64_t(bv);
    // Red and green must not overflow (else the block reads as T or H); blue must.
    {
        // Reads the red field as the decoder would. With ro = 2 and go below 64, the base is 0 and
        // the difference -4, which would mean T; setting bit 63 adds 16 and gives 12, which is in
        // range.
        int r4 = ro >> 2, dr = signed3(int(v >> 56) & 7);
        if (r4 + dr < 0) v |= std::uint64_t(1) << 63;
        int g4 = int(v >> 51) & 15, dg = signed3(int(v >> 48) & 7);
        if (g4 + dg < 0) v |= std::uint64_t(1) << 55;
        // Blue must leave 0..31 in one direction or the other. With low and dlow both 1 the sum is
        // below 4, so bit 42 turns the difference into 1 - 4 and the total into -2.
        int low = int(v >> 43) & 3, dlow = int(v >> 40) & 3;
        if (low + dlow >= 4)
            v |= std::uint64_t(7) << 45; // 28 + low + dlow > 31
        else
            v |= std::uint64_t(1) << 42; // low + dlow - 4 < 0
    }
    *best = {v, error};
}

// T and H: two colours for blocks of two flat areas (an outline against a fill).
void tryTwoColour(const Pixels& px, const Weights& wt, Candidate* best) {
    // Split the pixels in two by the axis of the largest spread, refined by 2-means.
    double mean[3] = {0, 0, 0}, total = 0;
    for (int p = 0; p < 16; ++p) {
        // The small extra weight lets unseen pixels join a group without noticeably moving its
        // centre, and keeps total above zero.
        double w = wt.w[p] + 0.01;
        for (int c = 0; c < 3; ++c) mean[c] += w * px.rgba[p][c];
        total += w;
    }
    for (int c = 0; c < 3; ++c) mean[c] /= total;
    int far = 0;
    double farD = -1;
    for (int p = 0; p < 16; ++p) {
        // The starting point must be a visible pixel, or the split could follow a colour that
        // nobody sees.
        if (!wt.w[p]) continue;
        double d = 0;
        for (int c = 0; c < 3; ++c) d += (px.rgba[p][c] - mean[c]) * (px.rgba[p][c] - mean[c]);
        if (d > farD) {
            farD = d;
            far = p;
        }
    }
    // No visible pixel differs from the mean, so there are no two areas to separate.
    if (farD <= 0) return;
    double centre[2][3];
    for (int c = 0; c < 3; ++c) {
        // The groups start at the farthest pixel and at its mirror image through the mean. The
        // mirror may lie outside 0..255; that is harmless, because it only serves to measure
        // distances until the groups have means of their own.
        centre[0][c] = px.rgba[far][c];
        centre[1][c] = 2 * mean[c] - px.rgba[far][c];
    }
    int group[16] = {};
    for (int round = 0; round < 4; ++round) {
        double sum[2][3] = {}, n[2] = {};
        for (int p = 0; p < 16; ++p) {
            double d[2] = {0, 0};
            for (int g = 0; g < 2; ++g)
                for (int c = 0; c < 3; ++c) d[g] += (px.rgba[p][c] - centre[g][c]) * (px.rgba[p][c] - centre[g][c]);
            // A pixel equally far from both centres goes to group 0.
            group[p] = d[1] < d[0];
            double w = wt.w[p] + 0.01;
            for (int c = 0; c < 3; ++c) sum[group[p]][c] += w * px.rgba[p][c];
            n[group[p]] += w;
        }
        for (int g = 0; g < 2; ++g)
            if (n[g] > 0)
                for (int c = 0; c < 3; ++c) centre[g][c] = sum[g][c] / n[g];
    }
    // 4-bit candidates around each centre.
    constexpr int kNear = 2;
    // Gives two 4-bit codes for a colour: the nearest one, and the same with the least certain
    // channel, the one farthest from its level, moved to the level on the other side.
    auto codesNear = [](const double* colour, int out[kNear][3]) {
        int between = 0;
        double most = -1;
        for (int c = 0; c < 3; ++c) {
            out[0][c] = std::clamp(int(std::lround(colour[c] / 17.0)), 0, 15);
            double off = std::fabs(colour[c] / 17.0 - out[0][c]);
            if (off > most) {
                most = off;
                between = c;
            }
        }
        std::memcpy(out[1], out[0], sizeof out[0]);
        // For the colour (100, 60, 30) the quotients are 5.88, 3.53 and 1.76, so the first code is
        // 6, 4, 2. Green is farthest off and lies below its level, so the second code is 6, 3, 2.
        out[1][between] = std::clamp(out[0][between] + (colour[between] / 17.0 > out[0][between] ? 1 : -1), 0, 15);
    };
    // Stops as soon as the candidate can no longer win. index is then incomplete, so a caller may
    // use it only when the returned error is below best->error.
    auto score = [&](const int paint[4][3], std::uint8_t index[16]) {
        long long error = 0;
        for (int p = 0; p < 16; ++p) {
            int bestE = INT_MAX, bestI = 0;
            for (int i = 0; i < 4; ++i) {
                int e = pixelError(px.rgba[p], paint[i][0], paint[i][1], paint[i][2]);
                if (e < bestE) {
                    bestE = e;
                    bestI = i;
                }
            }
            index[p] = std::uint8_t(bestI);
            error += (long long)wt.w[p] * bestE;
            if (error >= best->error) return error;
        }
        return error;
    };
    auto putIndices = [](std::uint64_t v, const std::uint8_t index[16]) {
        for (int p = 0; p < 16; ++p) {
            int i = columnIndex(p);
            v |= std::uint64_t(index[p] >> 1) << (16 + i) | std::uint64_t(index[p] & 1) << i;
        }
        return v;
    };
    // The spread of each group decides the distance for the T mode's second colour and H.
    int near[2][kNear][3];
    codesNear(centre[0], near[0]);
    codesNear(centre[1], near[1]);
    std::uint8_t index[16];
    // T: one group a single colour, the other a colour and +-d.
    for (int single = 0; single < 2; ++single)
        for (int a = 0; a < kNear; ++a)
            for (int b = 0; b < kNear; ++b)
                for (int di = 0; di < 8; ++di) {
                    // Both groups take a turn as the single colour, with two codes for each colour
                    // and eight distances: 2 * 2 * 2 * 8 = 64 palettes.
                    const int* A = near[single][a];
                    const int* B = near[1 - single][b];
                    int paint[4][3];
                    for (int c = 0; c < 3; ++c) {
                        paint[0][c] = extend4(A[c]);
                        paint[1][c] = clamp255(extend4(B[c]) + kDistances[di]);
                        paint[2][c] = extend4(B[c]);
                        paint[3][c] = clamp255(extend4(B[c]) - kDistances[di]);
                    }
                    long long error = score(paint, index);
                    if (error >= best->error) continue;
                    std::uint64_t v = 0;
                    // The red code is split in two pairs of bits so that their sum can be pushed
                    // out of range. Code 13 gives 3 and 1: with bits 61 to 63 set the sum is 31 +
                    // 1 = 32. Code 5 gives 1 and 1: with bit 58 set it is 1 + 1 - 4 = -2.
                    v |= std::uint64_t(A[0] >> 2) << 59 | std::uint64_t(A[0] & 3) << 56;
                    v |= std::uint64_t(A[1]) << 52 | std::uint64_t(A[2]) << 48;
                    v |= std::uint64_t(B[0]) << 44 | std::uint64_t(B[1]) << 40 | std::uint64_t(B[2]) << 36;
                    v |= std::uint64_t(di >> 1) << 34 | std::uint64_t(1) << 33 | std::uint64_t(di & 1) << 32;
                    // Red must overflow.
                    if ((A[0] >> 2) + (A[0] & 3) >= 4)
                        v |= std::uint64_t(7) << 61;
                    else
                        v |= std::uint64_t(1) << 58;
                    *best = {putIndices(v, index), error};
                }
    // H: both groups a colour and +-d; the distance's low bit is the order of the colours.
    for (int a = 0; a < kNear; ++a)
        for (int b = 0; b < kNear; ++b) {
            const int* A = near[0][a];
            const int* B = near[1][b];
            // The same 12-bit comparison as in the decoder, which gets the low bit of the distance
            // from it.
            int va = A[0] << 8 | A[1] << 4 | A[2], vb = B[0] << 8 | B[1] << 4 | B[2];
            // With equal colours the decoder would read that bit as 1 in either order, so even
            // distance indices could not be expressed.
            if (va == vb) continue;
            for (int di = 0; di < 8; ++di) {
                // The low bit of the distance index comes from the order: swap to get it.
                const int* first = ((di & 1) == (va >= vb)) ? A : B;
                // Swapping the colours changes nothing in what can be painted, only the low
                // distance bit. If A is the larger, index 5 stores A first and index 4 stores B
                // first.
                const int* second = first == A ? B : A;
                int paint[4][3];
                for (int c = 0; c < 3; ++c) {
                    paint[0][c] = clamp255(extend4(first[c]) + kDistances[di]);
                    paint[1][c] = clamp255(extend4(first[c]) - kDistances[di]);
                    paint[2][c] = clamp255(extend4(second[c]) + kDistances[di]);
                    paint[3][c] = clamp255(extend4(second[c]) - kDistances[di]);
                }
                long long error = score(paint, index);
                if (error >= best->error) continue;
                std::uint64_t v = 0;
                // This layout leaves bits 63, 53 to 55 and 50 at 0 for the overflow steps below.
                v |= std::uint64_t(first[0]) << 59 | std::uint64_t(first[1] >> 1) << 56 | std::uint64_t(first[1] & 1) << 52;
                v |= std::uint64_t(first[2] >> 3) << 51 | std::uint64_t(first[2] & 7) << 47;
                v |= std::uint64_t(second[0]) << 43 | std::uint64_t(second[1]) << 39 | std::uint64_t(second[2]) << 35;
                v |= std::uint64_t(di >> 2) << 34 | std::uint64_t(1) << 33 | std::uint64_t((di >> 1) & 1) << 32;
                // Red must not overflow, green must.
                int r = int(v >> 59) & 15, dr = signed3(int(v >> 56) & 7);
                // The top three bits of green sit where the red difference is read. Red 1 with
                // green 9 reads as 1 - 4 = -3, which would mean T; bit 63 raises it to 13.
                if (r + dr < 0) v |= std::uint64_t(1) << 63;
                // The same trick as for blue in planar mode, applied to the green field: the sum
                // is pushed above 31 when the low bits carry, and below 0 otherwise.
                int low = int(v >> 51) & 3, dlow = int(v >> 48) & 3;
                if (low + dlow >= 4)
                    v |= std::uint64_t(7) << 53;
                else
                    v |= std::uint64_t(1) << 50;
                *best = {putIndices(v, index), error};
            }
        }
}

// The modes share one Candidate, so a later one must beat the error of those before it; on a tie
// the earlier mode stays. The weights must not all be zero, which the callers see to.
std::uint64_t encodeColour(const Pixels& px, const Weights& wt) {
    Candidate best;
    tryEtc1(px, wt, &best);
    // Within about a level and a half on each channel the other modes cannot show better.
    long long weights = 0;
    for (int p = 0; p < 16; ++p) weights += wt.w[p];
    // The error of a pixel is summed over three channels, so 6 per unit of weight means 2 per
    // channel, or a difference of about 1.4 levels.
    const long long goodEnough = weights * 6;
    if (best.error > goodEnough) tryPlanar(px, wt, &best);
    if (best.error > goodEnough) tryTwoColour(px, wt, &best);
    return best.bits;
}

// ---------------------------------------------------------------------------------------
// Alpha encoding

long long alphaError(const Pixels& px, int base, int mult, int table, std::uint64_t* indices, long long bound) {
    // Alpha is scored without weights, since it shapes the outline even where the colour is
    // invisible.
    long long error = 0;
    std::uint64_t bits = 0;
    // Once the bound is reached the indices are incomplete, but the returned error is then not
    // below the bound and the caller drops them.
    for (int p = 0; p < 16 && error < bound; ++p) {
        int a = px.rgba[p][3];
        int bestE = INT_MAX, bestI = 0;
        for (int i = 0; i < 8; ++i) {
            int d = a - clamp255(base + kAlphaModifiers[table][i] * mult);
            if (d * d < bestE) {
                bestE = d * d;
                bestI = i;
            }
        }
        error += bestE;
        bits |= std::uint64_t(bestI) << (45 - 3 * columnIndex(p));
    }
    *indices = bits;
    return error;
}

// Tries each table with multipliers and bases around an estimate instead of all combinations, and
// stops after the table that reaches error 0. The pixels outside an image edge count here as
// copies of the edge.
std::uint64_t encodeAlpha(const Pixels& px) {
    int lo = 255, hi = 0;
    for (int p = 0; p < 16; ++p) {
        lo = std::min<int>(lo, px.rgba[p][3]);
        hi = std::max<int>(hi, px.rgba[p][3]);
    }
    if (lo == hi) return std::uint64_t(lo) << 56; // multiplier 0: every pixel is the base
    const bool extreme = lo == 0 || hi == 255;
    long long bestError = LLONG_MAX;
    std::uint64_t best = 0;
    for (int table = 0; table < 16 && bestError > 0; ++table) {
        const int* mod = kAlphaModifiers[table];
        int span = mod[7] - mod[3]; // the table's largest minus its smallest modifier
        // The multiplier that stretches the table over the block's range, rounded. For alphas from
        // 100 to 200 and table 0, the span is 14 + 15 = 29 and the guess (100 + 14) / 29 = 3, so 1
        // to 5 are tried.
        int guess = std::clamp((hi - lo + span / 2) / span, 1, 15);
        // Clamping at 0 and 255 makes larger multipliers useful for blocks that reach them.
        int upTo = extreme ? 15 : std::min(15, guess + 2);
        for (int mult = std::max(1, guess - 2); mult <= upTo; ++mult) {
            // Puts the middle of the table's reach on the middle of the range, as tables are not
            // symmetric. In the same example with multiplier 3 the centre is 150 + 1 = 151, and
            // bases 146 to 156 are tried.
            int centre = (lo + hi) / 2 - mult * (mod[7] + mod[3]) / 2;
            for (int base = std::max(0, centre - 5); base <= std::min(255, centre + 5); ++base) {
                std::uint64_t indices;
                long long e = alphaError(px, base, mult, table, &indices, bestError);
                if (e < bestError) {
                    bestError = e;
                    best = std::uint64_t(base) << 56 | std::uint64_t(mult) << 52 | std::uint64_t(table) << 48 | indices;
                }
            }
            // With table 0 and multiplier 15, base 127 reaches from -98 to 337, which clamps to
            // both 0 and 255. The window around centre need not contain these bases.
            if (extreme) {
                // The middle of the range, which reaches both ends once clamped.
                for (int base : {127, 128}) {
                    std::uint64_t indices;
                    long long e = alphaError(px, base, mult, table, &indices, bestError);
                    if (e < bestError) {
                        bestError = e;
                        best = std::uint64_t(base) << 56 | std::uint64_t(mult) << 52 | std::uint64_t(table) << 48 | indices;
                    }
                }
            }
        }
    }
    return best;
}

// Flat colour blocks are most of a page: each colour is searched once per thread.
struct FlatCache {
    // Keyed by the 24 bits of red, green and blue. Alpha is left out because it is encoded
    // separately for each block.
    std::unordered_map<std::uint32_t, std::uint64_t> colours;
};

} // namespace

Block encodeBlock(const Pixels& pixels, const Weights& weights) {
    Weights wt = weights;
    bool anyWeight = false;
    for (int p = 0; p < 16; ++p) anyWeight = anyWeight || wt.w[p];
    // Nothing seen: keep the colours close anyway, cheaply.
    if (!anyWeight) std::fill(std::begin(wt.w), std::end(wt.w), std::uint8_t(1));
    Block block{};
    // Takes the bytes of alpha first and colour second; decodeBlock reads them in the same order.
    writeBig(encodeAlpha(pixels), block.data());
    writeBig(encodeColour(pixels, wt), block.data() + 8);
    return block;
}

Pixels decodeBlock(const Block& block) {
    Pixels out{};
    // The two decoders write different channels of the same pixels, so their order does not
    // matter, but both are needed to fill the block.
    decodeAlpha(readBig(block.data()), out.rgba);
    decodeColour(readBig(block.data() + 8), out.rgba);
    return out;
}

std::size_t compressedSize(int width, int height) {
    // Partial blocks at the right and bottom count in full: a 5 by 5 image needs 2 by 2 blocks.
    return std::size_t((width + 3) / 4) * std::size_t((height + 3) / 4) * kBlockBytes;
}

std::vector<std::uint8_t> visibility(const std::uint8_t* rgba, int width, int height) {
    // A texel's colour reaches the screen scaled by its own alpha where it is sampled alone,
    // and by the blended alpha of each 2x2 neighbourhood it is filtered in (a quarter of its
    // colour each). Squared errors weigh the square of both.
    auto alpha = [&](int x, int y) {
        // Coordinates beyond the edge read the nearest edge texel, so border texels are weighed as
        // if the edge were repeated.
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return double(rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + 3]);
    };
    std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double own = alpha(x, y), filtered = 0, reach = own;
            for (int wy = -1; wy <= 0; ++wy)
                for (int wx = -1; wx <= 0; ++wx) {
                    double a = (alpha(x + wx, y + wy) + alpha(x + wx + 1, y + wy) + alpha(x + wx, y + wy + 1) +
                                alpha(x + wx + 1, y + wy + 1)) / 4;
                    // The square of a quarter of the blended alpha, a * a / 16, for each of the
                    // four 2x2 neighbourhoods that contain the texel.
                    filtered += a * a / 16;
                    reach = std::max(reach, a);
                }
            // The divisor maps a fully opaque area to 255: own gives 255 * 255 and the
            // neighbourhoods a quarter of that, 1.25 * 255 * 255 together. A single opaque texel
            // among transparent ones gets about 207.
            double w = (own * own + filtered) / (1.25 * 255);
            // Under faint pixels the colour still counts a little, so it stays near the source.
            out[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                std::uint8_t(std::clamp(std::lround(w), reach > 0 ? 1L : 0L, 255L));
        }
    return out;
}

namespace {

void gatherBlock(const std::uint8_t* rgba, const std::uint8_t* vis, int width, int height, int bx, int by, Pixels* px,
                 Weights* wt) {
    for (int p = 0; p < 16; ++p) {
        // Blocks that stick out of the image are filled by repeating the last column or row, so
        // the reads stay inside the image.
        int x = std::min(bx * 4 + (p & 3), width - 1), y = std::min(by * 4 + (p >> 2), height - 1);
        std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
        std::memcpy(px->rgba[p], rgba + at * 4, 4);
        wt->w[p] = vis[at];
    }
    // A repeated edge pixel stands in for pixels outside the image: it counts once.
    for (int p = 0; p < 16; ++p)
        if (bx * 4 + (p & 3) >= width || by * 4 + (p >> 2) >= height) wt->w[p] = 0;
}

} // namespace

// The result does not depend on the number of threads, since a block is computed from its own
// pixels and weights alone. The calling thread works too, so a count of 1 or less starts no
// others.
std::vector<std::uint8_t> encodeImage(const std::uint8_t* rgba, int width, int height, int threads) {
    const int bw = (width + 3) / 4, bh = (height + 3) / 4;
    std::vector<std::uint8_t> out(compressedSize(width, height));
    const std::vector<std::uint8_t> vis = visibility(rgba, width, height);
    // Hands out block rows: the atomic increment gives each row to exactly one thread, and a slow
    // row does not hold up the rest.
    std::atomic<int> nextRow{0};
    auto work = [&] {
        FlatCache cache;
        for (int by = nextRow++; by < bh; by = nextRow++)
            for (int bx = 0; bx < bw; ++bx) {
                Pixels px;
                Weights wt;
                gatherBlock(rgba, vis.data(), width, height, bx, by, &px, &wt);
                bool flat = true;
                // Compares three bytes, so a block of one colour with varying alpha still counts
                // as flat.
                for (int p = 1; p < 16 && flat; ++p) flat = std::memcmp(px.rgba[p], px.rgba[0], 3) == 0;
                // out has its full size before the threads start and each block has its own bytes,
                // so the writes need no lock.
                std::uint8_t* dst = out.data() + (std::size_t(by) * std::size_t(bw) + std::size_t(bx)) * kBlockBytes;
                if (flat) {
                    std::uint32_t key = std::uint32_t(px.rgba[0][0]) << 16 | std::uint32_t(px.rgba[0][1]) << 8 | px.rgba[0][2];
                    auto found = cache.colours.find(key);
                    std::uint64_t colour;
                    if (found != cache.colours.end()) {
                        colour = found->second;
                    } else {
                        Weights even;
                        // Even weights instead of the block's own, because the cached result is
                        // reused for other blocks of this colour with different visibility.
                        std::fill(std::begin(even.w), std::end(even.w), std::uint8_t(1));
                        colour = encodeColour(px, even);
                        cache.colours.emplace(key, colour);
                    }
                    writeBig(encodeAlpha(px), dst);
                    writeBig(colour, dst + 8);
                    continue;
                }
                Block block = encodeBlock(px, wt);
                std::memcpy(dst, block.data(), kBlockBytes);
            }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The threads use locals of this function by reference, so they must end before it returns.
    for (std::thread& t : pool) t.join();
    return out;
}

std::vector<std::uint8_t> decodeImage(const std::uint8_t* data, int width, int height) {
    const int bw = (width + 3) / 4, bh = (height + 3) / 4;
    std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height) * 4);
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            Block block;
            std::memcpy(block.data(), data + (std::size_t(by) * std::size_t(bw) + std::size_t(bx)) * kBlockBytes, kBlockBytes);
            Pixels px = decodeBlock(block);
            for (int p = 0; p < 16; ++p) {
                int x = bx * 4 + (p & 3), y = by * 4 + (p >> 2);
                // Pixels added to fill an edge block have no place in the image and are dropped.
                if (x >= width || y >= height) continue;
                std::memcpy(&out[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4], px.rgba[p], 4);
            }
        }
    return out;
}

Quality measure(const std::uint8_t* source, const std::uint8_t* decoded, int width, int height) {
    // The colour as it is seen: premultiplied by alpha, sampled at a texel and between four
    // (what bilinear filtering shows of a sprite drawn off the pixel grid).
    auto seen = [&](const std::uint8_t* image, int x, int y, int c, bool between) {
        auto at = [&](int sx, int sy) {
            // The neighbour to the right or below is clamped at the edge, so the last column and
            // row are sampled against themselves.
            return image + (std::size_t(std::min(sy, height - 1)) * std::size_t(width) + std::size_t(std::min(sx, width - 1))) * 4;
        };
        if (!between) return at(x, y)[c] * at(x, y)[3] / 255.0;
        double colour = 0, alpha = 0;
        for (int k = 0; k < 4; ++k) {
            const std::uint8_t* p = at(x + (k & 1), y + (k >> 1));
            colour += p[c];
            alpha += p[3];
        }
        // Colour and alpha are averaged separately and multiplied afterwards, so the colour of a
        // transparent neighbour can show through here although its own premultiplied value is 0.
        return colour / 4 * alpha / 4 / 255.0;
    };
    const std::vector<std::uint8_t> vis = visibility(source, width, height);
    const int bw = (width + 3) / 4, bh = (height + 3) / 4;
    // Identical pictures would give infinity, so zero error is reported as 99. A mean squared
    // error of 1 gives about 48.1.
    auto psnr = [](double mse) { return mse <= 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse); };
    double rgbSum = 0, alphaSum = 0, count = 0;
    Quality q;
    q.worstBlockPsnr = 99;
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            double bRgb = 0, bAlpha = 0, bCount = 0;
            for (int p = 0; p < 16; ++p) {
                int x = bx * 4 + (p & 3), y = by * 4 + (p >> 2);
                if (x >= width || y >= height) continue;
                std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
                // Texels that cannot reach the screen in the source are left out of both the
                // colour and the alpha figures.
                if (!vis[at]) continue;
                double e = 0;
                for (int c = 0; c < 3; ++c)
                    for (bool between : {false, true}) {
                        double d = seen(source, x, y, c, between) - seen(decoded, x, y, c, between);
                        e += d * d;
                    }
                // Six squared differences per pixel, three channels at two sampling positions, so
                // the colour error is a mean on the same scale as the alpha error.
                bRgb += e / 6;
                double da = double(source[at * 4 + 3]) - double(decoded[at * 4 + 3]);
                bAlpha += da * da;
                bCount += 1;
            }
            rgbSum += bRgb;
            alphaSum += bAlpha;
            count += bCount;
            if (bCount > 0) {
                // Averages the colour and alpha errors over the visible pixels of the block. One
                // bad block therefore shows up here even if the page as a whole scores well.
                double blockPsnr = psnr((bRgb + bAlpha) / (2 * bCount));
                if (blockPsnr < q.worstBlockPsnr) {
                    q.worstBlockPsnr = blockPsnr;
                    q.worstBlockX = bx;
                    q.worstBlockY = by;
                }
            }
        }
    // With nothing visible there is nothing to lose, and the figures are 99 instead of a division
    // by zero.
    q.rgbPsnr = count > 0 ? psnr(rgbSum / count) : 99;
    q.alphaPsnr = count > 0 ? psnr(alphaSum / count) : 99;
    q.visiblePixels = count;
    return q;
}

} // namespace etc2
