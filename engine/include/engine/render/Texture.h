#pragma once
// A texture: an atlas page, a repeating background, the glyph atlas or generated pixels.
// Pixels are kept on the CPU until the renderer first draws with the texture; a page read
// from a file is decoded on that first use, so start-up only checks the file. With background
// decoding on (windowed runs), that decode runs on a worker (TextureDecoder) and the texture
// is "waiting" until its pixels are back: the renderer leaves its quads out for those frames
// and uploads the pixels on the main thread when they are. A file texture's CPU copy is freed
// once it is on the GPU. Where the GPU samples ETC2 (gl::etc2: OpenGL ES 3, WebGL 2 with the
// extension) a page baked with an ETC2 copy beside its PNG (CompressedPage.h) is drawn from
// that copy: read instead of decoded, uploaded as it stands, a quarter of the memory. A copy
// that cannot be read is logged once and the PNG is used.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextureDecoder.h"

namespace engine {

enum class TextureWrap : std::uint8_t { Clamp, Repeat };

class Texture {
  public:
    // A PNG file. Refused (nothing, and a message naming the file) when it is missing or is
    // not a PNG, or, when expected sizes are given, has another size.
    static std::shared_ptr<Texture> fromFile(const std::filesystem::path& file, TextureWrap wrap,
                                             std::string* error, int expectWidth = 0, int expectHeight = 0);
    // RGBA pixels, 4 bytes each, rows from the top.
    static std::shared_ptr<Texture> fromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                               TextureWrap wrap = TextureWrap::Clamp);
    // White pixels whose coverage (alpha) is written, starting clear: a glyph atlas. Its CPU
    // copy keeps one byte a pixel (`write` takes RGBA and keeps the alpha); the GPU gets RGBA.
    static std::shared_ptr<Texture> coverage(int width, int height);
    // A 1x1 white texture: lines, particles and plain rectangles without art.
    static const std::shared_ptr<Texture>& white();
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    TextureWrap wrap() const { return _wrap; }
    const std::filesystem::path& file() const { return _file; }
    // Unique for the program's run; sorts draws by texture.
    std::uint32_t id() const { return _id; }

    // Decodes a file texture's PNG now into RGBA pixels (start-up code that wants every
    // decode done at once, or the pixels themselves).
    bool decode(std::string* error);
    // Whether drawing will take the page's ETC2 copy on the current context.
    bool drawsCompressed() const;
    // Whether the current context samples ETC2 pages itself.
    static bool contextSamplesEtc2();
    // Starts decoding a file texture on a worker now, before anything draws with it.
    void prefetch();
    // Gives back a file texture's GPU copy now (art that will not be shown again soon); drawn
    // again, it is decoded again.
    void release();
    // A file texture whose pixels are being decoded on a worker: nothing can draw with it yet.
    bool waiting() const;
    // Whether first draws decode on a worker (true) or on the drawing thread (the default,
    // for tests and one-frame pictures that must show everything in their only frame).
    static void setBackgroundDecode(bool on);
    static bool backgroundDecode();
    // The renderer counts frames; a texture remembers the last frame that drew with it.
    static void nextFrame();
    // File textures not drawn for more than `idleFrames` give their GPU copy back; drawn
    // again, they are decoded again. Returns how many were let go.
    static int releaseIdle(std::uint64_t idleFrames);
    // Changes a rectangle of a pixel texture; sent to the GPU before the next draw with it.
    void write(int x, int y, int w, int h, const std::uint8_t* rgba);
    const std::vector<std::uint8_t>& pixels() const { return _pixels; } // one byte a pixel for coverage

    // Renderer side: the GL texture name for the current context, uploaded on demand; 0 when
    // the pixels cannot be had (the failure is logged once).
    unsigned glName();

  private:
    Texture() = default;
    std::uint32_t _id = 0;
    int _width = 0, _height = 0;
    TextureWrap _wrap = TextureWrap::Clamp;
    std::filesystem::path _file;
    std::vector<std::uint8_t> _pixels; // empty for a file texture until decoded
    bool _keepPixels = false;          // pixel textures keep them for later writes
    bool _hasCompressed = false;       // an ETC2 copy lies beside the PNG
    bool _pixelsCompressed = false;    // _pixels holds that copy's blocks
    bool uploadCompressed();           // false (the PNG decoded instead) when the GPU refuses
    bool take(TextureDecoder::Request& done); // its pixels, or its error logged and the page failed
    bool decodeHere();                 // the PNG on this thread, or its error logged and the page failed
    bool _coverage = false;            // _pixels holds alpha alone
    void upload(int top, int bottom);  // rows of _pixels into the bound texture
    bool _dirty = true;
    int _dirtyTop = 0, _dirtyBottom = 0; // rows written since the last upload

    // Takes the decoded pixels of a file texture; false while they are not there yet.
    bool takePixels();
    std::shared_ptr<TextureDecoder::Request> _decoding; // a worker's decode in flight

    std::uint64_t _lastUse = 0; // the frame that last asked for the GL name

    bool _failed = false;
    unsigned _glName = 0;
    unsigned _glGeneration = 0;
};

} // namespace engine
