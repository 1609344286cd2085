#pragma once
// What the commands that draw pictures without a window share: a hidden window's GL context
// drawing into an offscreen target, with the atlases and fonts loaded. It lets go of all of it,
// in reverse, when it goes; the game's objects must be gone by then.
#include <memory>
#include <string>

namespace engine {
class RenderTarget;
class SdlPlatform;
} // namespace engine

namespace Cli {

class OffscreenPicture {
  public:
    OffscreenPicture();
    ~OffscreenPicture();
    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    // Empty when it can draw pictures of that size; else why it cannot.
    std::string open(int width, int height);
    bool isOpen() const { return _target != nullptr; }
    // Draws the current frame and writes it as a PNG; empty when written, else why not.
    std::string write(const std::string& file);
    std::string glDescription() const;
    int width() const { return _width; }
    int height() const { return _height; }

  private:
    std::unique_ptr<engine::SdlPlatform> _platform;
    std::unique_ptr<engine::RenderTarget> _target;
    int _width = 0, _height = 0;
};

} // namespace Cli
