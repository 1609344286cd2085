#pragma once
// Captures the log and restores the silenced kinds around each test.
#include <gtest/gtest.h>

#include <set>

#include "Utils/LogEx.h"
#include "engine/log/Log.h"

class LogCaptureFixture : public ::testing::Test {
  protected:
    void TearDown() override { LogEx::ignoreKinds = _savedKinds; }

    const std::vector<engine::LogRecord>& records() const { return _capture.records(); }

    engine::LogCapture _capture;

  private:
    std::set<Log> _savedKinds = LogEx::ignoreKinds;
};
