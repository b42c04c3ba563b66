#pragma once

#include <chrono>

namespace eng {

// The one source of time. The director asks it for the time at each frame; everything that
// depends on time (actions, schedules, audio position, delayed bridge answers) follows from that.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;  // seconds since an arbitrary, fixed start
};

// Wall-clock time from the monotonic system clock.
class RealClock : public Clock {
public:
    RealClock();
    double now() const override;

private:
    std::chrono::steady_clock::time_point m_start;
};

// Time that moves only when told. advance(dt) moves it by exactly dt and runs one frame of the
// director, so a test or a scripted run steps the whole engine deterministically.
class ManualClock : public Clock {
public:
    double now() const override { return m_now; }
    void advance(double dt);           // moves time by dt, then runs Director::mainLoop() once
    void advanceFrames(int frames, double dt = 1.0 / 60.0);  // advance() repeated
    void setTime(double seconds) { m_now = seconds; }         // moves time without running a frame

private:
    double m_now = 0.0;
};

}  // namespace eng
