#pragma once
// An offscreen framebuffer of a given size, to render a frame and read it back
// (screenshots, render tests).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderTarget {
  public:
    // Needs a current GL context; nothing and a reason otherwise.
    static std::unique_ptr<RenderTarget> create(int width, int height, std::string* error);
    ~RenderTarget();
    void bind();
    static void bindDefault();
    int width() const { return _width; }
    int height() const { return _height; }
    // RGBA, rows from the top.
    std::vector<std::uint8_t> readPixels();

  private:
    RenderTarget() = default;
    int _width = 0, _height = 0;
    unsigned _framebuffer = 0, _texture = 0, _generation = 0;
};

// Writes RGBA pixels (rows from the top) as a PNG; false with a reason when it cannot.
bool writePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error);

} // namespace engine
