/*
 * Manages a GL texture and its CPU-side pixels, made from a PNG, from given RGBA data or as a
 * one-byte coverage map. Creating one touches no GL: glName() loads missing pixels, directly or
 * through a worker, uploads them and returns the name to bind. write() changes pixels and marks
 * rows for the next glName(). A GL name belongs to one context generation, and after a context
 * change the texture is uploaded anew. prefetch() starts loading early, while release() and
 * releaseIdle() give memory back. The shared state below has no lock, so use it from one thread.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstring>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/render/CompressedPage.h"
#include "render/Gl.h"

namespace engine {
namespace {

std::uint32_t g_nextId = 1;
bool g_backgroundDecode = false;
// Advanced by nextFrame(); glName() stores it in _lastUse, which gives releaseIdle() the idle
// time.
std::uint64_t g_frame = 0;
// Owns nothing: fromFile() adds the pointer and the destructor removes it.
std::vector<Texture*> g_fileTextures; // every live file texture, for releaseIdle

// Width and height from a PNG's header, without decoding it.
bool readPngSize(const std::filesystem::path& file, int* width, int* height) {
    std::ifstream in(file, std::ios::binary);
    // Enough for the 8-byte signature, the first chunk's length and type (4 each), then width and
    // height (4 each).
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    // PNG numbers are big-endian: bytes 0, 0, 1, 0 give 256. A value with the top bit set turns
    // negative and fails the size check at the end.
    auto be32 = [&](int at) {
        return int(std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
                   std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]));
    };
    *width = be32(16);
    *height = be32(20);
    return *width > 0 && *height > 0;
}

} // namespace

// Reads just the header, so size and errors are known at once while decoding waits for prefetch(),
// decode() or glName(). An expected size of 0 accepts any.
std::shared_ptr<Texture> Texture::fromFile(const std::filesystem::path& file, TextureWrap wrap,
                                           std::string* error, int expectWidth, int expectHeight) {
    int width = 0, height = 0;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        if (error) *error = file.string() + ": missing";
        return nullptr;
    }
    if (!readPngSize(file, &width, &height)) {
        if (error) *error = file.string() + ": not a PNG image";
        return nullptr;
    }
    if ((expectWidth && width != expectWidth) || (expectHeight && height != expectHeight)) {
        if (error)
            *error = file.string() + ": is " + std::to_string(width) + "x" + std::to_string(height) +
                     ", its index says " + std::to_string(expectWidth) + "x" + std::to_string(expectHeight);
        return nullptr;
    }
    std::shared_ptr<Texture> texture(new Texture());
    texture->_id = g_nextId++;
    texture->_width = width;
    texture->_height = height;
    texture->_wrap = wrap;
    texture->_file = file;
    // Looked up once here; a compressed page added next to the PNG later is not noticed by this
    // object.
    texture->_hasCompressed = std::filesystem::is_regular_file(compressed_page::besidePng(file), ec);
    g_fileTextures.push_back(texture.get());
    return texture;
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                             TextureWrap wrap) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->_id = g_nextId++;
    texture->_width = width;
    texture->_height = height;
    texture->_wrap = wrap;
    // Makes the buffer match the size that the upload will read: missing bytes become 0, surplus
    // ones are cut.
    rgba.resize(std::size_t(width) * std::size_t(height) * 4);
    texture->_pixels = std::move(rgba);
    // No file can bring these pixels back, so they stay in memory for an upload to a later
    // context.
    texture->_keepPixels = true;
    return texture;
}

// Stores one byte per pixel instead of four: 1024x1024 takes 1 MiB rather than 4. upload() expands
// it to RGBA.
std::shared_ptr<Texture> Texture::coverage(int width, int height) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->_id = g_nextId++;
    texture->_width = width;
    texture->_height = height;
    texture->_pixels.assign(std::size_t(width) * std::size_t(height), 0);
    texture->_keepPixels = true;
    texture->_coverage = true;
    return texture;
}

const std::shared_ptr<Texture>& Texture::white() {
    static const std::shared_ptr<Texture> texture = fromPixels(1, 1, {255, 255, 255, 255});
    return texture;
}

Texture::~Texture() {
    if (!_file.empty()) g_fileTextures.erase(std::remove(g_fileTextures.begin(), g_fileTextures.end(), this), g_fileTextures.end());
    // After a context change the same number may name someone else's texture, so a name is deleted
    // only under the generation that made it.
    if (_glName && gl::loaded() && _glGeneration == gl::generation()) gl::f.DeleteTextures(1, &_glName);
}

// Makes sure pixels() holds RGBA on return, decoding on the calling thread. Textures without a
// file return true as they are. A failure is left to the caller; unlike decodeHere(), this does
// not mark the texture as failed.
bool Texture::decode(std::string* error) {
    if (_pixelsCompressed) {
        // Compressed blocks are no use to a reader of RGBA. Swapping with an empty vector frees
        // the memory, which clear() would not.
        std::vector<std::uint8_t>().swap(_pixels);
        _pixelsCompressed = false;
    }
    if (!_pixels.empty() || _file.empty()) return true;
    // A worker's result for this texture, if one is still coming, is no longer wanted.
    _decoding.reset();
    if (!TextureDecoder::decodeFile(_file, _width, _height, &_pixels, error)) return false;
    _dirty = true;
    return true;
}

// False while no context is loaded, so a prefetch made that early asks for the PNG.
bool Texture::drawsCompressed() const {
    return _hasCompressed && contextSamplesEtc2();
}

bool Texture::contextSamplesEtc2() {
    return gl::loaded() && gl::etc2();
}

// Does nothing when pixels are present, a request is already running, an earlier load failed or
// the texture is on the GPU, so it can be called repeatedly.
void Texture::prefetch() {
    if (_file.empty() || !_pixels.empty() || _decoding || _failed) return;
    if (_glName && _glGeneration == gl::generation()) return;
    // The choice of format is made now, but the context may differ when the result arrives;
    // uploadCompressed() checks again.
    _decoding = TextureDecoder::request(_file, _width, _height, drawsCompressed());
}

bool Texture::waiting() const {
    return _decoding && !_decoding->done.load(std::memory_order_acquire);
}

void Texture::setBackgroundDecode(bool on) {
#ifdef __GLIBC__
    // Pages are decoded into buffers of megabytes on worker threads and freed after upload.
    // glibc raises its mmap threshold after such a free, and later buffers then come from the
    // threads' heaps, which keep the memory after the free: a fixed threshold hands every big
    // buffer back to the system when it is freed.
    static const bool fixedThreshold = mallopt(M_MMAP_THRESHOLD, 1 << 20) == 1;
    (void)fixedThreshold;
#endif
    g_backgroundDecode = on;
}
bool Texture::backgroundDecode() { return g_backgroundDecode; }

void Texture::nextFrame() { ++g_frame; }

// Frees both the GPU and the CPU copy; the next glName() loads the file again. Textures without a
// file are left alone, as their pixels could not be restored. A failed texture stays failed.
void Texture::release() {
    if (_file.empty()) return;
    _decoding.reset();
    std::vector<std::uint8_t>().swap(_pixels);
    _pixelsCompressed = false;
    if (_glName && gl::loaded() && _glGeneration == gl::generation()) gl::f.DeleteTextures(1, &_glName);
    _glName = 0;
    _dirty = true;
}

// Returns how many textures were released. With idleFrames 60, a texture last used in frame 100 is
// kept through frame 160 and goes in 161.
int Texture::releaseIdle(std::uint64_t idleFrames) {
    if (!gl::loaded()) return 0;
    int released = 0;
    // release() leaves this list unchanged, so it may be called while walking it.
    for (Texture* t : g_fileTextures) {
        if (!t->_glName || t->_glGeneration != gl::generation() || g_frame - t->_lastUse <= idleFrames) continue;
        t->release();
        ++released;
    }
    return released;
}

// Gets file pixels for glName(). False means none yet, because a worker is still busy, or none at
// all, because loading failed; _failed tells the two apart.
bool Texture::takePixels() {
    if (!_decoding && g_backgroundDecode) prefetch();
    if (_decoding) {
        // The acquire load pairs with the store that sets done, so the request's other fields are
        // read after the worker has finished with them.
        if (!_decoding->done.load(std::memory_order_acquire)) return false;
        // Moved out first, so _decoding is empty again and a later release can lead to a new
        // request.
        std::shared_ptr<TextureDecoder::Request> done = std::move(_decoding);
        return take(*done);
    }
    if (drawsCompressed()) {
        // The same kind of request as a worker gets, but run on this thread, so take() handles
        // both results alike.
        TextureDecoder::Request here;
        here.file = _file;
        here.width = _width;
        here.height = _height;
        here.compressed = true;
        TextureDecoder::load(&here);
        return take(here);
    }
    return decodeHere();
}

// Empties the request, moving its pixels into the texture. An error is final: _failed makes
// glName() return 0 from then on, so it is logged once. A notice is logged and the pixels are
// still used.
bool Texture::take(TextureDecoder::Request& done) {
    if (!done.error.empty()) {
        _failed = true;
        Log::error(done.error);
        return false;
    }
    if (!done.notice.empty()) Log::warning(done.notice);
    _pixels = std::move(done.pixels);
    _pixelsCompressed = done.isCompressed;
    _dirty = true;
    return true;
}

bool Texture::decodeHere() {
    std::string error;
    if (decode(&error)) return true;
    _failed = true;
    Log::error(error);
    return false;
}

// Expects the texture to be bound. True means the blocks are on the GPU. After false the caller
// must go on: _pixels then holds RGBA from the PNG, or _failed is set.
bool Texture::uploadCompressed() {
    // Where nothing goes up, the PNG's pixels take the blocks' place (false either way).
    if (!gl::etc2()) { // read for a context that took ETC2; this one does not
        decodeHere();
        return false;
    }
    // Bounded, so a context that keeps reporting errors cannot hold the loop forever.
    for (int i = 0; i < 8 && gl::f.GetError() != GL_NO_ERROR; ++i) {
        // errors left by earlier calls are not this upload's
    }
    gl::f.CompressedTexImage2D(GL_TEXTURE_2D, 0, compressed_page::kEtc2Rgba, _width, _height, 0,
                               GLsizei(_pixels.size()), _pixels.data());
    GLenum status = gl::f.GetError();
    // Freed on success and refusal alike; with _pixelsCompressed cleared, a fallback decode starts
    // from an empty buffer.
    std::vector<std::uint8_t>().swap(_pixels);
    _pixelsCompressed = false;
    if (status == GL_NO_ERROR) return true;
    // A driver that lists the format and then refuses it: PNG pages from here on.
    Log::warning(_file.string() + ": the GPU refused its compressed page (GL error " + std::to_string(status) +
                 "); pages are decoded from their PNGs from now on");
    // Applies to all textures, since drawsCompressed() asks this flag.
    gl::setEtc2(false);
    decodeHere();
    return false;
}

// Copies a tightly packed w x h RGBA block to x, y, skipping pixels that fall outside. Coverage
// textures keep just its alpha. Without CPU pixels, as after a file texture's upload, nothing is
// written.
void Texture::write(int x, int y, int w, int h, const std::uint8_t* rgba) {
    if (_pixels.empty()) return;
    for (int row = 0; row < h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= _height) continue;
        for (int col = 0; col < w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= _width) continue;
            const std::uint8_t* from = rgba + (std::size_t(row) * std::size_t(w) + std::size_t(col)) * 4;
            std::size_t at = std::size_t(ty) * std::size_t(_width) + std::size_t(tx);
            if (_coverage)
                _pixels[at] = from[3];
            else
                std::memcpy(&_pixels[at * 4], from, 4);
        }
    }
    int top = std::max(y, 0), bottom = std::min(y + h, _height);
    if (top >= bottom) return;
    // Dirty with a range: widen it, so rows 10 to 20 and 40 to 50 become 10 to 50. Clean: start a
    // range. Dirty without a range means a full upload is pending, and setting one would shrink
    // that to a few rows.
    if (_dirty && _dirtyBottom > _dirtyTop) {
        _dirtyTop = std::min(_dirtyTop, top);
        _dirtyBottom = std::max(_dirtyBottom, bottom);
    } else if (!_dirty) {
        _dirtyTop = top;
        _dirtyBottom = bottom;
    }
    _dirty = true;
}

// Sends rows top up to but not including bottom to the bound texture, whose storage must already
// exist.
void Texture::upload(int top, int bottom) {
    const std::size_t width = std::size_t(_width);
    if (!_coverage) {
        gl::f.TexSubImage2D(GL_TEXTURE_2D, 0, 0, top, _width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                            _pixels.data() + std::size_t(top) * width * 4);
        return;
    }
    // White with the coverage as alpha, a band of rows at a time: no full RGBA copy is kept.
    constexpr int kBand = 64;
    // For a width of 1024 the buffer is 1024 * 64 * 4 bytes, 256 KiB, and is reused from band to
    // band.
    std::vector<std::uint8_t> band(width * kBand * 4);
    for (int y = top; y < bottom; y += kBand) {
        int rows = std::min(kBand, bottom - y);
        const std::uint8_t* alpha = _pixels.data() + std::size_t(y) * width;
        for (std::size_t i = 0; i < width * std::size_t(rows); ++i) {
            band[i * 4] = band[i * 4 + 1] = band[i * 4 + 2] = 255;
            band[i * 4 + 3] = alpha[i];
        }
        gl::f.TexSubImage2D(GL_TEXTURE_2D, 0, 0, y, _width, rows, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    }
}

// Returns 0 when there is nothing to bind: no context, a failed load or a worker still decoding.
// Otherwise it may upload and so change the current GL_TEXTURE_2D binding. Calling it counts as
// use for releaseIdle().
unsigned Texture::glName() {
    if (!gl::loaded() || _failed) return 0;
    _lastUse = g_frame;
    if (_glGeneration != gl::generation()) {
        // Made under a context that is gone: its name died with it.
        _glName = 0;
        _dirty = true;
    }
    // The usual path once a texture is uploaded: no GL call at all.
    if (_glName && !_dirty) return _glName;
    // Nothing is marked clean here, so the next call tries again while a worker is busy.
    if (_pixels.empty() && !_file.empty() && !takePixels()) return 0;
    gl::f.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A partial update needs storage from an earlier upload; after a context change _glName is 0
    // and the whole texture goes up below.
    if (_glName && _dirtyBottom > _dirtyTop) {
        // Only the rows written since the last upload (new glyphs) go to the GPU.
        gl::f.BindTexture(GL_TEXTURE_2D, _glName);
        upload(_dirtyTop, _dirtyBottom);
        _dirty = false;
        _dirtyTop = _dirtyBottom = 0;
        return _glName;
    }
    if (!_glName) {
        gl::f.GenTextures(1, &_glName);
        // Recorded with the name, as later checks compare it to decide whether the name is still
        // alive.
        _glGeneration = gl::generation();
        gl::f.BindTexture(GL_TEXTURE_2D, _glName);
        GLint wrap = _wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        gl::f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        gl::f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gl::f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl::f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        gl::f.BindTexture(GL_TEXTURE_2D, _glName);
    }
    if (_coverage) {
        // Allocates storage without data, because upload() fills it band by band.
        gl::f.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        upload(0, _height);
    } else if (_pixelsCompressed && uploadCompressed()) {
        // The blocks went up as they are.
    } else if (_failed) {
        // Reached when the compressed page could not go up and its PNG failed too. The condition
        // is read after uploadCompressed(), which may have set _failed. The name made above has no
        // image, so it is removed.
        gl::f.DeleteTextures(1, &_glName);
        _glName = 0;
        return 0;
    } else {
        // Takes RGBA pixels, including those that uploadCompressed() decoded from the PNG as a
        // replacement.
        gl::f.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         _pixels.data());
    }

    _dirty = false;
    _dirtyTop = _dirtyBottom = 0;
    // A file texture can be decoded again for another context; its pixels need not stay.
    if (!_keepPixels) std::vector<std::uint8_t>().swap(_pixels);
    return _glName;
}

} // namespace engine
