/*
 * Renders into a texture instead of the window, reads the result back and saves it as a PNG.
 * create builds the texture and the framebuffer around it, bind directs drawing there, and
 * readPixels returns rows from the top down, the order writePng expects.
 */
#include "engine/render/RenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "render/Gl.h"

namespace engine {

std::unique_ptr<RenderTarget> RenderTarget::create(int width, int height, std::string* error) {
    if (!gl::loaded()) {
        if (error) *error = "no OpenGL context";
        return nullptr;
    }
    std::unique_ptr<RenderTarget> target(new RenderTarget());
    target->_width = width;
    target->_height = height;
    // Remembered so the destructor can tell whether its GL names still belong to the current
    // context.
    target->_generation = gl::generation();
    gl::f.GenTextures(1, &target->_texture);
    gl::f.BindTexture(GL_TEXTURE_2D, target->_texture);
    gl::f.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl::f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::f.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::f.GenFramebuffers(1, &target->_framebuffer);
    gl::f.BindFramebuffer(GL_FRAMEBUFFER, target->_framebuffer);
    gl::f.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->_texture, 0);
    if (gl::f.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error)
            *error = "cannot render offscreen at " + std::to_string(width) + "x" + std::to_string(height);
        // Returning here destroys target, whose destructor frees both GL objects and binds the
        // default framebuffer again. On success the new framebuffer stays bound.
        return nullptr;
    }
    return target;
}

RenderTarget::~RenderTarget() {
    // GL names die with their context, and a new context may use the same numbers for other
    // objects, so they are deleted only in the generation that made them.
    if (!gl::loaded() || _generation != gl::generation()) return;
    bindDefault();
    gl::f.DeleteFramebuffers(1, &_framebuffer);
    gl::f.DeleteTextures(1, &_texture);
}

void RenderTarget::bind() {
    gl::f.BindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void RenderTarget::bindDefault() {
    if (gl::loaded()) gl::f.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> RenderTarget::readPixels() {
    // Leaves this target bound; call bindDefault before drawing to the window again.
    bind();
    std::size_t row = std::size_t(_width) * 4;
    std::vector<std::uint8_t> upsideDown(row * std::size_t(_height));
    gl::f.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::f.ReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL's rows start at the bottom; images start at the top.
    std::vector<std::uint8_t> pixels(upsideDown.size());
    // With a height of 3, output row 0 comes from GL row 2, row 1 from 1 and row 2 from 0.
    for (int y = 0; y < _height; ++y)
        std::memcpy(&pixels[std::size_t(y) * row], &upsideDown[std::size_t(_height - 1 - y) * row], row);
    return pixels;
}

// Expects width * height * 4 bytes in rgba. The surface borrows them without copying, so they must
// stay in place until it is freed, and freeing it does not free them. The const_cast is there
// because SDL takes a non-const pointer, though saving only reads.
bool writePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = std::string("cannot make an image: ") + SDL_GetError();
        return false;
    }
    int result = IMG_SavePNG(surface, file.c_str());
    SDL_FreeSurface(surface);
    if (result != 0) {
        if (error) *error = "cannot write " + file + ": " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace engine
