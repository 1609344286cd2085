#pragma once
// An offscreen GL context for render tests (SDL's offscreen driver, no window shown), kept
// from test to test while the profile stays the same. The parameter picks OpenGL ES 3.0
// (true) or desktop 3.3 core (false). Tests skip, with the reason, where no context can be
// made.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "support/GlDrivers.h"

class GlFixture : public ::testing::TestWithParam<bool> {
  protected:
    static void TearDownTestSuite() {
        engine::Renderer::reset();
        platform().reset();
    }
    void SetUp() override {
        bool es = GetParam();
        if (!platform() || platform()->isGles() != es) {
            engine::Renderer::reset();
            platform().reset();
            engine::WindowOptions options;
            options.visible = false;
            options.width = 64;
            options.height = 64;
            options.vsync = false;
            options.gles = es;
            platform() = engine::SdlPlatform::create(options, &reason());
            if (platform()) pinLoadedLibraries();
        }
        if (!platform()) GTEST_SKIP() << "no OpenGL context: " << reason();
        if (platform()->isGles() != es) GTEST_SKIP() << "no OpenGL ES 3.0 context here";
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

inline std::string glProfileName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Es" : "Core";
}
