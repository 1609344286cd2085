/*
 * Turns one SVG into a Raster and moves pixels to and from PNG files. rasterise reads the text
 * once and uses it twice: librsvg parses it for size and drawing, and a small scanner picks the
 * layout attributes out of the root tag. Steps run in a fixed order, since the border check and
 * the pixel size both need the layout size, and failures come back as false with a message in
 * error. Raster pixels stay premultiplied ARGB; writePng and straightRgba convert them through the
 * same row function, while the last two functions handle bytes that are already straight RGBA.
 */
#include "Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <png.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace atlasbake {
namespace {

// Reads in binary mode so that the bytes reach the parser unchanged. An empty file is reported
// here, which gives a clearer message than a parse failure would.
bool readFile(const std::filesystem::path& file, std::string* text, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot open the file";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    *text = buffer.str();
    if (text->empty()) {
        *error = "the file is empty";
        return false;
    }
    return true;
}

// The attributes of the root <svg> element. librsvg does not expose unknown attributes,
// so the few the baker reads (data-pivot, data-border) are picked out of the text here.
std::map<std::string, std::string> rootAttributes(const std::string& text) {
    // A hand scanner rather than an XML parser: values are the raw text between the quotes, with
    // entities left as written, and a repeated name keeps its last value. The map comes back empty
    // when there is no root tag or it has no attributes.
    std::map<std::string, std::string> attributes;
    std::size_t at = 0;
    for (;;) {
        at = text.find("<svg", at);
        if (at == std::string::npos) return attributes;
        char next = at + 4 < text.size() ? text[at + 4] : '\0';
        // The character after "<svg" must end the element name, so a prefixed tag such as
        // "<svg:rect" is passed over. At the end of the text next is '\0', which fails both tests
        // and lets the search run out.
        if (std::isspace(static_cast<unsigned char>(next)) || next == '>') break;
        at += 4;
    }
    std::size_t end = text.find('>', at);
    std::string tag = text.substr(at + 4, end == std::string::npos ? std::string::npos : end - at - 4);
    std::size_t i = 0;
    while (i < tag.size()) {
        // Skipping '/' here keeps the slash of a self-closing tag from being read as an attribute
        // name.
        while (i < tag.size() && (std::isspace(static_cast<unsigned char>(tag[i])) || tag[i] == '/'))
            ++i;
        std::size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        std::string name = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        // A name without '=' carries no value and is dropped; the scan goes on from the next word.
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i])))
            ++i;
        // An unquoted or unterminated value ends the scan, and the attributes found so far are
        // still returned.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) break;
        char quote = tag[i++];
        std::size_t valueEnd = tag.find(quote, i);
        if (valueEnd == std::string::npos) break;
        attributes[name] = tag.substr(i, valueEnd - i);
        i = valueEnd + 1;
    }
    return attributes;
}

// Succeeds when the text holds exactly N finite numbers, separated by blanks or by a comma that
// directly follows the number: "0.5,0.5" and "0.5 0.5" both fill two values. On failure out may
// already hold some of the new numbers, so callers must treat it as spoilt.
template <std::size_t N> bool parseNumbers(const std::string& text, std::array<double, N>* out) {
    std::istringstream in(text);
    for (double& value : *out) {
        if (!(in >> value) || !std::isfinite(value)) return false;
        if (in.peek() == ',') in.get();
    }
    // Text left after the last number, such as a fifth border value, makes the whole attribute
    // invalid.
    std::string rest;
    return !(in >> rest);
}

// An absent attribute leaves the Raster's default in place. layoutWidth and layoutHeight must be
// set before the call, because the border is checked against them.
bool readLayoutAttributes(const std::map<std::string, std::string>& attributes, Raster* out,
                          std::string* error) {
    if (auto it = attributes.find("data-pivot"); it != attributes.end()) {
        if (!parseNumbers(it->second, &out->pivot)) {
            *error = "data-pivot must be two numbers (x from the left, y from the bottom, 0 to 1), got \"" +
                     it->second + "\"";
            return false;
        }
    }
    if (auto it = attributes.find("data-border"); it != attributes.end()) {
        bool ok = parseNumbers(it->second, &out->border);
        for (double b : out->border)
            ok = ok && b >= 0;
        // Opposite borders may meet but not overlap: on a sprite 100 units wide, left 60 and right
        // 60 add up to 120 and are refused, while 50 and 50 pass.
        if (!ok || out->border[0] + out->border[2] > out->layoutWidth ||
            out->border[1] + out->border[3] > out->layoutHeight) {
            *error = "data-border must be four non-negative numbers (left top right bottom) that fit the "
                     "sprite, got \"" +
                     it->second + "\"";
            return false;
        }
    }
    return true;
}

// Cairo keeps premultiplied native-endian ARGB; a PNG wants straight RGBA bytes.
void unpremultiplyRow(const std::uint32_t* in, int width, unsigned char* out) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t p = in[x];
        unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        // Alpha 255 needs no change and alpha 0 would divide by zero. Otherwise a / 2 makes the
        // division round to nearest: red 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128.
        if (a != 0 && a != 255) {
            r = (r * 255 + a / 2) / a;
            g = (g * 255 + a / 2) / a;
            b = (b * 255 + a / 2) / a;
        }
        // A colour slightly above its alpha would pass 255 and wrap in the cast: 130 at alpha 128
        // works out as 259, so it is held at 255.
        out[4 * x] = static_cast<unsigned char>(r > 255 ? 255 : r);
        out[4 * x + 1] = static_cast<unsigned char>(g > 255 ? 255 : g);
        out[4 * x + 2] = static_cast<unsigned char>(b > 255 ? 255 : b);
        out[4 * x + 3] = static_cast<unsigned char>(a);
    }
}

// Handles are reference-counted GObjects, so they are released with g_object_unref and not with
// delete.
struct GObjectDeleter {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

// Takes ownership of gerror and frees it, after copying the message; the caller must not use it
// again. Null is allowed and gives the fallback. Trailing white space is trimmed so the text fits
// on one line of output.
std::string takeMessage(GError* gerror, const char* fallback) {
    std::string message = gerror && gerror->message ? gerror->message : fallback;
    if (gerror) g_error_free(gerror);
    while (!message.empty() && std::isspace(static_cast<unsigned char>(message.back())))
        message.pop_back();
    return message;
}

bool layoutSize(RsvgHandle* handle, double* width, double* height, std::string* error) {
    // The size in pixels is preferred, but it cannot be had when width or height is missing or is
    // a percentage. Then the viewBox decides: "0 0 64 32" alone gives 64 by 32 layout units.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, width, height) && *width > 0 && *height > 0)
        return true;
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength w{}, h{};
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
        *width = viewBox.width;
        *height = viewBox.height;
        return true;
    }
    *error = "the root <svg> needs a width and height (layout units) or a viewBox";
    return false;
}

bool render(RsvgHandle* handle, double scale, Raster* out, std::string* error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out->width, out->height);
    cairo_t* cr = cairo_create(surface);
    // The viewport is the exact scaled size while the surface is rounded up to whole pixels. 10.5
    // units at scale 1.5 draw 15.75 pixels wide on a 16 pixel surface, so the art keeps its true
    // scale instead of being stretched to fill.
    RsvgRectangle viewport{0, 0, out->layoutWidth * scale, out->layoutHeight * scale};
    GError* gerror = nullptr;
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly, or pending drawing could be
    // missing from them.
    cairo_surface_flush(surface);
    if (!ok) {
        *error = "cannot render: " + takeMessage(gerror, "unknown librsvg error");
    } else {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Cairo may pad its rows, so the copy goes row by row using the stride; out->pixels is
        // packed with no gaps.
        int stride = cairo_image_surface_get_stride(surface);
        out->pixels.resize(static_cast<std::size_t>(out->width) * out->height);
        for (int y = 0; y < out->height; ++y)
            std::memcpy(&out->pixels[static_cast<std::size_t>(y) * out->width], data + y * stride,
                        static_cast<std::size_t>(out->width) * 4);
    }
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace

bool rasterise(const std::filesystem::path& file, double scale, Raster* out, std::string* error) {
    out->source = file;
    out->name = file.stem().string();
    std::string text;
    if (!readFile(file, &text, error)) return false;

    GError* gerror = nullptr;
    std::unique_ptr<RsvgHandle, GObjectDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &gerror));
    if (!handle) {
        *error = "not a valid SVG: " + takeMessage(gerror, "unknown librsvg error");
        return false;
    }
    // Must come before layoutSize: sizes in physical units are converted through this resolution,
    // and at 96 one inch becomes 96 layout units.
    rsvg_handle_set_dpi(handle.get(), 96);
    if (!layoutSize(handle.get(), &out->layoutWidth, &out->layoutHeight, error)) return false;
    auto attributes = rootAttributes(text);
    if (attributes.empty()) {
        *error = "no root <svg> element with attributes";
        return false;
    }
    if (!readLayoutAttributes(attributes, out, error)) return false;

    // The small subtraction absorbs floating point noise before rounding up: 100 units at scale
    // 1.1 come to 110.00000000000001, which would otherwise cost an extra column and give 111.
    out->width = static_cast<int>(std::ceil(out->layoutWidth * scale - 1e-6));
    out->height = static_cast<int>(std::ceil(out->layoutHeight * scale - 1e-6));
    if (out->width < 1 || out->height < 1 || out->width > 16384 || out->height > 16384) {
        *error = "size " + std::to_string(out->width) + "x" + std::to_string(out->height) +
                 " pixels is out of range";
        return false;
    }
    return render(handle.get(), scale, out, error);
}

namespace {

// libpng reports errors by longjmp, so the encoding lives in a frame of its own that owns
// no C++ objects and keeps no local state across the setjmp.
bool encodePng(png_structp png, png_infop info, std::FILE* out, int width, int height,
               const std::uint32_t* pixels, unsigned char* row) {
    // setjmp returns 0 on the first pass; a libpng error in one of the calls below jumps back here
    // with a non-zero value. The caller owns the file, the structs and the row buffer, so nothing
    // is left to release in this frame.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, out);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Converts one row at a time into the same buffer, so a large page needs no second
        // full-size copy.
        unpremultiplyRow(pixels + static_cast<std::size_t>(y) * width, width, row);
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

// Written with libpng rather than cairo: the pages are large, and a light compression with
// one fixed filter is several times faster than cairo's defaults for a slightly bigger file.
bool writePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint32_t>& pixels, std::string* error) {
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (!out) {
        *error = std::string("cannot write the PNG: ") + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Allocated here and not in encodePng, because a longjmp out of libpng would skip the vector's
    // destructor there.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 4);
    bool ok = png && info && encodePng(png, info, out, width, height, pixels.data(), row.data());
    // Runs on success and failure alike. Either struct may have failed to be created, and null is
    // then passed in its place.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // fclose stands first so that the file is closed even after a failed encode; its result counts
    // because buffered bytes may fail to reach the disk only at this point.
    ok = std::fclose(out) == 0 && ok;
    if (!ok) *error = "cannot write the PNG";
    return ok;
}

std::vector<std::uint8_t> straightRgba(int width, int height, const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        unpremultiplyRow(pixels.data() + static_cast<std::size_t>(y) * width, width,
                         rgba.data() + static_cast<std::size_t>(y) * width * 4);
    return rgba;
}

bool readRgbaPng(const std::filesystem::path& file, int* width, int* height, std::vector<std::uint8_t>* rgba,
                 std::string* error) {
    png_image image;
    // libpng's simplified interface wants the struct zeroed and the version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.string().c_str())) {
        *error = std::string("cannot read the PNG: ") + image.message;
        return false;
    }
    // Asks libpng to convert whatever the file holds to four 8-bit channels. It must be set before
    // PNG_IMAGE_SIZE, which derives the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    rgba->resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba->data(), 0, nullptr)) {
        *error = std::string("cannot read the PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return true;
}

// rgba must hold width * height * 4 bytes in packed rows; the stride of 0 passed below tells
// libpng to assume that layout.
bool writeRgbaPng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
                  std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, file.string().c_str(), 0, rgba.data(), 0, nullptr)) {
        *error = std::string("cannot write the PNG: ") + image.message;
        return false;
    }
    return true;
}

} // namespace atlasbake
