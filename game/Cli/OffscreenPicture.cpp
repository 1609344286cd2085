/*
 * Renders frames into an offscreen target and saves them as PNG files. A successful open must come
 * before write, which otherwise returns an error text; the destructor then releases what open
 * acquired, even if it stopped halfway.
 */
#include "Cli/OffscreenPicture.h"

#include "engine/platform/SdlPlatform.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"

namespace Cli {

OffscreenPicture::OffscreenPicture() = default;

OffscreenPicture::~OffscreenPicture() {
    // Without a platform, open got nowhere, so the shared renderer, atlases and fonts are left
    // untouched.
    if (!_platform) return;
    _target.reset();
    engine::Renderer::reset();
    engine::Atlases::clear();
    engine::Fonts::clear();
    _platform.reset();
}

std::string OffscreenPicture::open(int width, int height) {
    engine::SdlPlatform::preferOffscreenWhenHeadless();
    std::string error;
    engine::WindowOptions window;
    window.visible = false;
    // The window can stay tiny because the picture's size comes from the target, not from it.
    window.width = window.height = 64;
    window.vsync = false;
    _platform = engine::SdlPlatform::create(window, &error);
    if (!_platform) return "cannot render: " + error;
    if (!engine::Atlases::loadAll(&error) || !engine::Fonts::loadDefaults(&error)) return error;
    // Created last, so isOpen() is true only once the atlases and fonts have loaded too.
    _target = engine::RenderTarget::create(width, height, &error);
    if (!_target) return error;
    _width = width;
    _height = height;
    return {};
}

std::string OffscreenPicture::write(const std::string& file) {
    if (!_target) return "nothing to draw with";
    _target->bind();
    engine::Renderer::renderFrame({float(_width), float(_height)});
    std::string error;
    if (!engine::writePng(file, _width, _height, _target->readPixels(), &error)) return error;
    return {};
}

std::string OffscreenPicture::glDescription() const {
    return _platform ? _platform->glDescription() : std::string();
}

} // namespace Cli
