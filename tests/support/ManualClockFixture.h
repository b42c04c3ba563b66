#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace testing_support {

// A fresh director on a manual clock with a running scene; torn down after each test.
class ManualClockTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void frames(int count, double dt = 1.0 / 60.0) { m_clock->advanceFrames(count, dt); }
    void frame(double dt = 1.0 / 60.0) { m_clock->advance(dt); }

    eng::Director* m_director = nullptr;
    eng::ManualClock* m_clock = nullptr;
    eng::Scene* m_scene = nullptr;
};

}  // namespace testing_support
