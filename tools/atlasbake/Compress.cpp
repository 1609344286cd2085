/*
 * Encodes a page to ETC2, decodes it again and measures the result against the source to decide
 * whether the compressed copy is good enough. compressPage does this during a bake and then writes
 * or removes the file beside the PNG. etc2Report does the same measuring on PNGs already on disk,
 * prints a table and can draw a comparison picture, but leaves the compressed files alone. Both
 * ask `passes`, so the report's "kept" column follows the same limits as the bake.
 */
#include "Compress.h"

#include "Svg.h"
#include "engine/render/CompressedPage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

namespace atlasbake {

// All three limits must hold, and reaching one exactly is enough. A page at 36 dB colour and 99 dB
// alpha is still turned down when its worst block measures 19.5, damage the page-wide average
// would hide.
bool passes(const etc2::Quality& q) {
    return q.rgbPsnr >= kMinColourPsnr && q.alphaPsnr >= kMinAlphaPsnr && q.worstBlockPsnr >= kMinBlockPsnr;
}

bool writeCompressedPage(const std::filesystem::path& file, int width, int height,
                         const std::vector<std::uint8_t>& blocks, std::string* error) {
    // Written under a temporary name and renamed once closed, so the final name does not lead to a
    // partial page while writing goes on.
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        // The blocks carry no size of their own, so width and height must be the ones they were
        // encoded with.
        std::vector<std::uint8_t> head = engine::compressed_page::header(width, height);
        out.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
        out.write(reinterpret_cast<const char*>(blocks.data()), std::streamsize(blocks.size()));
        if (!out) {
            *error = file.string() + ": cannot write the compressed page";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) *error = file.string() + ": cannot write the compressed page: " + ec.message();
    return !ec;
}

bool compressPage(const std::filesystem::path& png, int width, int height, const std::vector<std::uint8_t>& rgba,
                  int threads, PageCompression* result, std::string* error) {
    // Only the encoding is timed, not the decoding and measuring after it. steady_clock does not
    // jump when the system time is changed.
    auto start = std::chrono::steady_clock::now();
    std::vector<std::uint8_t> blocks = etc2::encodeImage(rgba.data(), width, height, threads);
    result->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::vector<std::uint8_t> decoded = etc2::decodeImage(blocks.data(), width, height);
    result->quality = etc2::measure(rgba.data(), decoded.data(), width, height);
    result->kept = passes(result->quality);
    // Counts the blocks alone, without the header that goes before them in the file.
    result->bytes = blocks.size();
    const std::filesystem::path file = engine::compressed_page::besidePng(png);
    // A copy left from an earlier bake would no longer match the new PNG, so it has to go. Turning
    // a page down is a normal outcome, not an error, and `result` still holds its figures.
    if (!result->kept) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return true;
    }
    return writeCompressedPage(file, width, height, blocks, error);
}

namespace {

// `page` is the file name just as it was typed, because it serves as the key into the map of
// pages. The rest is in page pixels.
struct Crop {
    std::string page;
    int x = 0, y = 0, w = 0, h = 0;
};

// "file.png:x,y,w,h"
bool parseCrop(const std::string& text, Crop* crop) {
    // Splits at the last colon, so a path may contain colons: "C:/a.png:8,16,32,32" gives the page
    // "C:/a.png".
    auto colon = text.rfind(':');
    if (colon == std::string::npos) return false;
    crop->page = text.substr(0, colon);
    // x and y are not checked against the page; writeComparison clamps them when it samples.
    return std::sscanf(text.c_str() + colon + 1, "%d,%d,%d,%d", &crop->x, &crop->y, &crop->w, &crop->h) == 4 &&
           crop->w > 0 && crop->h > 0;
}

// Both buffers hold width * height * 4 bytes, row by row, so one offset finds the same pixel in
// each.
struct Page {
    int width = 0, height = 0;
    std::vector<std::uint8_t> source, decoded;
};

// The crops one under another, each as source | ETC2 at `zoom`, over a checkerboard so the
// alpha shows.
bool writeComparison(const std::filesystem::path& out, const std::vector<Crop>& crops,
                     std::map<std::string, Page>& pages, int zoom, std::string* error) {
    constexpr int kGap = 8;
    int width = 0, height = kGap;
    for (const Crop& c : crops) {
        // The widest crop sets the width, while the heights add up. One crop of 100x50 at zoom 2
        // makes 8 + 2 * (200 + 8) = 424 by 8 + 100 + 8 = 116.
        width = std::max(width, kGap + 2 * (c.w * zoom + kGap));
        height += c.h * zoom + kGap;
    }
    std::vector<std::uint8_t> image(std::size_t(width) * std::size_t(height) * 4, 0);
    // Opaque dark grey, which stays visible in the gaps and beside narrower crops.
    for (std::size_t i = 0; i < image.size(); i += 4) {
        image[i] = image[i + 1] = image[i + 2] = 40;
        image[i + 3] = 255;
    }
    int top = kGap;
    for (const Crop& c : crops) {
        // `at` throws for an unknown name; etc2Report loads the page of every crop before it calls
        // this.
        const Page& page = pages.at(c.page);
        for (int side = 0; side < 2; ++side) {
            const std::vector<std::uint8_t>& from = side == 0 ? page.source : page.decoded;
            int left = kGap + side * (c.w * zoom + kGap);
            for (int y = 0; y < c.h * zoom; ++y)
                for (int x = 0; x < c.w * zoom; ++x) {
                    // Dividing by zoom repeats each source pixel: at zoom 2, x = 0 and 1 both read
                    // column c.x. A crop that reaches past the page repeats the page's edge
                    // pixels.
                    int sx = std::clamp(c.x + x / zoom, 0, page.width - 1), sy = std::clamp(c.y + y / zoom, 0, page.height - 1);
                    const std::uint8_t* s = &from[(std::size_t(sy) * std::size_t(page.width) + std::size_t(sx)) * 4];
                    // The squares are 8 output pixels wide whatever the zoom.
                    int checker = ((x / 8 + y / 8) & 1) ? 200 : 150;
                    std::uint8_t* d = &image[(std::size_t(top + y) * std::size_t(width) + std::size_t(left + x)) * 4];
                    // Straight-alpha blend, with 127 added so the division rounds to nearest.
                    // Colour 200 at alpha 128 over 150 is (25600 + 19050 + 127) / 255 = 175.
                    for (int ch = 0; ch < 3; ++ch) d[ch] = std::uint8_t((s[ch] * s[3] + checker * (255 - s[3]) + 127) / 255);
                    d[3] = 255;
                }
        }
        top += c.h * zoom + kGap;
    }
    return writeRgbaPng(out, width, height, image, error);
}

} // namespace

int etc2Report(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    std::vector<Crop> crops;
    std::string compare;
    int zoom = 2, threads = 1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--compare" && i + 1 < args.size()) {
            compare = args[++i];
        } else if (args[i] == "--zoom" && i + 1 < args.size()) {
            // atoi gives 0 for text that is no number, which the clamp turns into 1.
            zoom = std::clamp(std::atoi(args[++i].c_str()), 1, 8);
        } else if (args[i] == "--threads" && i + 1 < args.size()) {
            threads = std::max(1, std::atoi(args[++i].c_str()));
        } else if (args[i] == "--crop" && i + 1 < args.size()) {
            Crop crop;
            // `++i` moves to the option's value, so args[i] in the message below is the crop text
            // itself.
            if (!parseCrop(args[++i], &crop)) {
                std::fprintf(stderr, "atlasbake: --crop: expected PAGE.png:x,y,w,h, got \"%s\"\n", args[i].c_str());
                return 1;
            }
            crops.push_back(crop);
        } else {
            files.push_back(args[i]);
        }
    }
    // A crop may name a page that was not listed; it is then loaded and measured like the others,
    // once however many crops use it.
    for (const Crop& c : crops)
        if (std::find(files.begin(), files.end(), c.page) == files.end()) files.push_back(c.page);
    // Keeps the source and decoded pixels of each page until the comparison, which is drawn after
    // the loop.
    std::map<std::string, Page> pages;
    double rgbaTotal = 0, etcTotal = 0, keptTotal = 0, seconds = 0;
    std::printf("%-28s %11s %8s %8s %8s %9s %11s %6s %s\n", "page", "size", "RGBA MB", "ETC2 MB", "RGB dB", "alpha dB",
                "worst blk", "s", "kept");
    for (const std::string& file : files) {
        Page& page = pages[file];
        std::string error;
        if (!readRgbaPng(file, &page.width, &page.height, &page.source, &error)) {
            std::fprintf(stderr, "atlasbake: %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
        auto start = std::chrono::steady_clock::now();
        std::vector<std::uint8_t> blocks = etc2::encodeImage(page.source.data(), page.width, page.height, threads);
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        page.decoded = etc2::decodeImage(blocks.data(), page.width, page.height);
        etc2::Quality q = etc2::measure(page.source.data(), page.decoded.data(), page.width, page.height);
        // Megabytes of 10^6 bytes. A 1024x1024 page is 4.19 MB as RGBA and 1.05 MB as ETC2, at one
        // byte a pixel.
        double rgba = double(page.width) * page.height * 4 / 1e6, etc = double(blocks.size()) / 1e6;
        bool kept = passes(q);
        rgbaTotal += rgba;
        etcTotal += etc;
        // A page that fails the limits counts at its full RGBA size, as it would have no
        // compressed copy.
        keptTotal += kept ? etc : rgba;
        seconds += s;
        std::string name = std::filesystem::path(file).filename().string();
        // The worst block is given in blocks; times 4 it becomes a pixel position, so block 10,3
        // prints as 40,12 and can be used in --crop.
        std::printf("%-28s %5dx%-5d %8.2f %8.2f %8.2f %9.2f %6.2f@%d,%d %6.2f %s\n", name.c_str(), page.width,
                    page.height, rgba, etc, q.rgbPsnr, q.alphaPsnr, q.worstBlockPsnr, q.worstBlockX * 4,
                    q.worstBlockY * 4, s, kept ? "yes" : "no");
    }
    std::printf("total: RGBA %.2f MB, all ETC2 %.2f MB, as kept %.2f MB; encoding %.2f s\n", rgbaTotal, etcTotal,
                keptTotal, seconds);
    if (!compare.empty()) {
        std::string error;
        if (!writeComparison(compare, crops, pages, zoom, &error)) {
            std::fprintf(stderr, "atlasbake: %s: %s\n", compare.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}

} // namespace atlasbake
