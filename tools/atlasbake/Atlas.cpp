/*
 * Turns a set of sprites into packed PNG pages with a JSON index, or a single source into one
 * texture. An atlas bake rasterises the sources, checks and sorts their names, packs the padded
 * sizes, then draws and writes page after page, and writes the index last. Rasters, pack items and
 * placements are matched by position alone, so their order must not change once packing has begun.
 * Steps that fail return false and leave a message in `error`, which the bake passes up at once.
 */
#include "Atlas.h"

#include "Compress.h"
#include "Packer.h"
#include "Svg.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <thread>

namespace atlasbake {
namespace {

std::string located(const std::filesystem::path& file, const std::string& what) {
    return file.string() + ": " + what;
}

// Rasterises every source on a few threads; the first error (in source order) wins.
bool rasteriseAll(const std::vector<std::filesystem::path>& sources, const Options& options,
                  std::vector<Raster>* rasters, std::string* error) {
    // Sized before the threads start and not resized while they run: each worker writes only to
    // the slots whose index it drew, so no lock is needed.
    rasters->assign(sources.size(), Raster{});
    // One slot per source, so the error reported does not depend on which thread failed first.
    std::vector<std::string> errors(sources.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // `next++` hands out each index once, and an index past the end stops the worker. A
        // failure without a message gets a stock one, because an empty string counts as success in
        // the check below.
        for (std::size_t i = next++; i < sources.size(); i = next++)
            if (!rasterise(sources[i], options.scale, &(*rasters)[i], &errors[i]) && errors[i].empty())
                errors[i] = "cannot rasterise";
    };
    // No more workers than sources: 3 sources with 4 threads give 3, and no sources give 1, which
    // finds nothing to do. options.threads must be at least 1, as clamp needs its upper bound no
    // lower than its lower one.
    unsigned count = static_cast<unsigned>(std::clamp<std::size_t>(sources.size(), 1, options.threads));
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread is a worker too.
    for (unsigned t = 1; t < count; ++t)
        threads.emplace_back(work);
    work();
    // All workers must be done before `errors` is read, and a thread still joinable when destroyed
    // would end the program.
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (!errors[i].empty()) {
            *error = located(sources[i], errors[i]);
            return false;
        }
    }
    return true;
}

// Index entries carry the sprite's name, so two sprites may not share one. emplace leaves an
// existing entry alone, so `it` still points at the earlier sprite and the message can name both
// files. Runs before the sort, while `rasters` is in source order.
bool checkNames(const std::vector<Raster>& rasters, std::string* error) {
    std::map<std::string, const Raster*> seen;
    for (const Raster& raster : rasters) {
        auto [it, fresh] = seen.emplace(raster.name, &raster);
        if (!fresh) {
            *error = located(raster.source, "the sprite name \"" + raster.name + "\" is also used by " +
                                                it->second->source.string());
            return false;
        }
    }
    return true;
}

// Copies the sprite into the page and repeats its outermost pixels `extrude` pixels
// outwards, so that filtering at the sprite's edge samples the sprite, not its neighbour.
void blit(const Raster& raster, int x0, int y0, int extrude, int pageWidth, int pageHeight,
          std::vector<std::uint32_t>* page) {
    // With width 10 and extrude 1, x runs from -1 to 10 and sx clamps to 0 and 9 at the ends. In
    // the corners both axes clamp, so the corner pixel is repeated there.
    for (int y = -extrude; y < raster.height + extrude; ++y) {
        int py = y0 + y;
        if (py < 0 || py >= pageHeight) continue;
        int sy = std::clamp(y, 0, raster.height - 1);
        for (int x = -extrude; x < raster.width + extrude; ++x) {
            int px = x0 + x;
            if (px < 0 || px >= pageWidth) continue;
            int sx = std::clamp(x, 0, raster.width - 1);
            (*page)[static_cast<std::size_t>(py) * pageWidth + px] =
                raster.pixels[static_cast<std::size_t>(sy) * raster.width + sx];
        }
    }
}

// A lone page has no number; several count from 0. removeOldPages relies on the same names.
std::string pageFile(const std::string& name, std::size_t page, std::size_t pageCount) {
    return pageCount == 1 ? name + ".png" : name + "_" + std::to_string(page) + ".png";
}

// A rebake with fewer pages must not leave old pages behind for a loader to find.
void removeOldPages(const std::string& name, const std::filesystem::path& outDir) {
    // The error-code overloads do not throw, and a file that is not there is no error, so a first
    // bake passes through quietly.
    std::error_code ec;
    std::filesystem::remove(outDir / (name + ".png"), ec);
    std::filesystem::remove(outDir / (name + ".etc2"), ec);
    // Pages are numbered without gaps, so the first number with no PNG ends the search. The .etc2
    // goes first, so it is removed even for the number that ends the loop.
    for (std::size_t page = 0;; ++page) {
        std::string stem = name + "_" + std::to_string(page);
        std::filesystem::remove(outDir / (stem + ".etc2"), ec);
        if (!std::filesystem::remove(outDir / (stem + ".png"), ec)) break;
    }
}

nlohmann::json spriteEntry(const Raster& raster, const Placement& at) {
    return {{"name", raster.name},
            {"page", at.page},
            {"x", at.x},
            {"y", at.y},
            {"w", raster.width},
            {"h", raster.height},
            {"pivot", {raster.pivot[0], raster.pivot[1]}},
            {"border", {raster.border[0], raster.border[1], raster.border[2], raster.border[3]}},
            {"sourceSize", {raster.layoutWidth, raster.layoutHeight}}};
}

// Writes beside the target and renames over it, so the index name does not lead to a half-written
// file while the text is going out. The inner block closes the stream before the rename.
bool writeText(const std::filesystem::path& file, const std::string& text, std::string* error) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            *error = located(file, "cannot write the index");
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) *error = located(file, "cannot write the index: " + ec.message());
    return !ec;
}

} // namespace

// Checks on the sources come before outDir is touched, so an unreadable source, a repeated name or
// an oversized sprite leaves the previous bake in place.
bool bakeAtlas(const std::string& name, const std::vector<std::filesystem::path>& sources,
               const std::filesystem::path& outDir, const Options& options, std::string* error) {
    std::vector<Raster> rasters;
    if (!rasteriseAll(sources, options, &rasters, error) || !checkNames(rasters, error)) return false;
    // Makes the result independent of the order the sources were listed in. It has to come before
    // `items` is filled, because item i and placement i belong to raster i.
    std::sort(rasters.begin(), rasters.end(),
              [](const Raster& a, const Raster& b) { return a.name < b.name; });

    // Half the padding goes on each side. With padding 2, a sprite 10 wide is packed as 12; placed
    // at x = 5 it is drawn at 6 to 15, with extruded edges at 5 and 16.
    const int margin = options.padding / 2;
    std::vector<PackInput> items;
    for (const Raster& raster : rasters) {
        PackInput item{raster.width + options.padding, raster.height + options.padding};
        // Measured with padding: 4095 + 2 does not fit a 4096 page. pack would give such an item
        // no placement of its own.
        if (item.width > options.maxPageSide || item.height > options.maxPageSide) {
            *error = located(raster.source, "is larger than an atlas page (" +
                                                std::to_string(options.maxPageSide) + " pixels)");
            return false;
        }
        items.push_back(item);
    }
    PackResult packed = pack(items, options.maxPageSide);

    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    removeOldPages(name, outDir);
    nlohmann::json index = {{"atlas", name}, {"scale", options.scale}, {"padding", options.padding}};
    nlohmann::json pages = nlohmann::json::array();
    for (std::size_t p = 0; p < packed.pageSizes.size(); ++p) {
        auto [width, height] = packed.pageSizes[p];
        // Zero is transparent, which is what space no sprite covers keeps.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0);
        for (std::size_t i = 0; i < rasters.size(); ++i) {
            const Placement& at = packed.placements[i];
            if (static_cast<std::size_t>(at.page) == p)
                blit(rasters[i], at.x + margin, at.y + margin, margin, width, height, &pixels);
        }
        std::string file = pageFile(name, p, packed.pageSizes.size());
        std::string pngError;
        if (!writePng(outDir / file, width, height, pixels, &pngError)) {
            *error = located(outDir / file, pngError);
            return false;
        }
        if (options.etc2) {
            // A page that misses the quality limits still returns true, so the bake goes on with
            // its PNG alone. The message already names its file and is passed on as it is.
            PageCompression compression;
            if (!compressPage(outDir / file, width, height, straightRgba(width, height, pixels), options.threads,
                              &compression, error))
                return false;
        }
        // The position in this array is the number that `page` in a sprite entry refers to.
        pages.push_back({{"file", file}, {"width", width}, {"height", height}});
    }
    index["pages"] = pages;
    nlohmann::json sprites = nlohmann::json::array();
    for (std::size_t i = 0; i < rasters.size(); ++i) {
        Placement at = packed.placements[i];
        // The index gives the sprite's own corner, past the extruded edge, and must use the same
        // margin as the blit above.
        at.x += margin;
        at.y += margin;
        sprites.push_back(spriteEntry(rasters[i], at));
    }
    index["sprites"] = sprites;
    return writeText(outDir / (name + ".json"), index.dump(1) + "\n", error);
}

bool bakeTexture(const std::filesystem::path& source, const std::filesystem::path& out,
                 const Options& options, std::string* error) {
    Raster raster;
    // Holds the bare message so that the path can be put before it; compressPage writes to `error`
    // directly because it adds the path itself.
    std::string what;
    if (!rasterise(source, options.scale, &raster, &what)) {
        *error = located(source, what);
        return false;
    }
    std::error_code ec;
    // A bare file name has no parent, so there is no folder to make.
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    if (!writePng(out, raster.width, raster.height, raster.pixels, &what)) {
        *error = located(out, what);
        return false;
    }
    if (options.etc2) {
        PageCompression compression;
        return compressPage(out, raster.width, raster.height, straightRgba(raster.width, raster.height, raster.pixels),
                            options.threads, &compression, error);
    }
    return true;
}

} // namespace atlasbake
