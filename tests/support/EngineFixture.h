#pragma once
// A blank engine before and after every test: no objects, routines, scenes or systems, and
// time back at frame 0 with time scale 1.
#include <gtest/gtest.h>

#include "engine/services/ServiceBehaviour.h"
#include "engine/time/Engine.h"

class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::reset();
        // A loaded machine must not move a service's answer to a later frame.
        engine::setServiceWorkSettleSeconds(10);
    }
    void TearDown() override {
        engine::Engine::reset();
        engine::setServiceWorkSettleSeconds(0.05);
    }
    static void frames(int count, float dt = 1.0f / 60.0f) { engine::Engine::runHeadless(count, dt); }
};
