#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "host/TouchPoint.h"

namespace host {

// Turns window input into touches, in window pixels (y down): the left mouse button is finger 0;
// while a modifier is held, finger 1 mirrors it around the window centre so a drag pinches;
// touch-screen fingers take the lowest free id from 2. Pure: the window code feeds it events.
class PointerTouches {
public:
    using Sink = std::function<void(TouchPhase phase, const std::vector<TouchPoint>& touches)>;

    static constexpr int kMouseId = 0;
    static constexpr int kMirrorId = 1;
    static constexpr int kFirstFingerId = 2;

    explicit PointerTouches(Sink sink) : m_sink(std::move(sink)) {}

    void setWindowSize(const eng::Size& pixels) { m_windowSize = pixels; }  // the mirror centre

    // ---- mouse; `mirror` is whether a modifier is held ----
    void mouseDown(const eng::Vec2& pixel, bool mirror);
    void mouseMove(const eng::Vec2& pixel, bool mirror);  // nothing while the button is up
    void mouseUp(const eng::Vec2& pixel);

    // ---- touch screen; `finger` is the platform's id ----
    void fingerDown(int64_t finger, const eng::Vec2& pixel);
    void fingerMove(int64_t finger, const eng::Vec2& pixel);
    void fingerUp(int64_t finger, const eng::Vec2& pixel);

    void cancelAll();  // every finger down is cancelled (the window lost focus)
    bool isIdle() const { return !m_mouseDown && m_fingers.empty(); }

private:
    eng::Vec2 mirrored(const eng::Vec2& pixel) const;
    int freeFingerId() const;
    void send(TouchPhase phase, std::vector<TouchPoint> touches);

    Sink m_sink;
    eng::Size m_windowSize;
    bool m_mouseDown = false;
    bool m_mirrorDown = false;
    eng::Vec2 m_mousePoint;
    std::map<int64_t, TouchPoint> m_fingers;  // platform id -> touch
};

}  // namespace host
