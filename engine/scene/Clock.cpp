/*
 * Supplies time to the director: real time counts from construction, while manual time moves first
 * and then runs the frame that measures the step.
 */
#include "engine/scene/Clock.h"

#include "engine/scene/Director.h"

namespace eng {

RealClock::RealClock() : m_start(std::chrono::steady_clock::now()) {}

double RealClock::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void ManualClock::advance(double dt) {
    m_now += dt;
    Director::getInstance()->mainLoop();
}

void ManualClock::advanceFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) advance(dt);
}

}  // namespace eng
