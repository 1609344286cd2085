#pragma once
// A blank engine before and after every test: no objects, routines, scenes or systems, and
// time back at frame 0 with time scale 1.
#include <gtest/gtest.h>

#include "engine/time/Engine.h"

class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
    static void frames(int count, float dt = 1.0f / 60.0f) { engine::Engine::runHeadless(count, dt); }
};
