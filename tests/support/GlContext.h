#pragma once
// An offscreen GL context for render tests (SDL's offscreen driver, no window shown), one per
// test suite. Tests skip, with the reason, where no context can be made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

class GlFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::WindowOptions options;
        options.visible = false;
        options.width = 64;
        options.height = 64;
        options.vsync = false;
        platform() = engine::SdlPlatform::create(options, &reason());
    }
    static void TearDownTestSuite() {
        engine::Renderer::reset();
        platform().reset();
    }
    void SetUp() override {
        if (!platform()) GTEST_SKIP() << "no OpenGL context: " << reason();
    }
    void TearDown() override { engine::Renderer::reset(); }

    // Renders one frame of the current scene and overlays into a target of this size.
    static std::vector<std::uint8_t> renderPixels(int width, int height) {
        std::string error;
        auto target = engine::RenderTarget::create(width, height, &error);
        EXPECT_TRUE(target) << error;
        if (!target) return {};
        target->bind();
        engine::Renderer::renderFrame({float(width), float(height)});
        return target->readPixels();
    }
    static const std::uint8_t* pixel(const std::vector<std::uint8_t>& pixels, int width, int x, int y) {
        return &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    }

    static std::unique_ptr<engine::SdlPlatform>& platform() {
        static std::unique_ptr<engine::SdlPlatform> p;
        return p;
    }
    static std::string& reason() {
        static std::string r;
        return r;
    }
};
