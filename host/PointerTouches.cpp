/*
 * Turns mouse and finger input into touch events with small ids and hands them to the sink. A
 * mouse press makes one touch, plus a second one mirrored through the window's centre while the
 * modifier is held; real fingers are looked up by their system id and given a touch id of their
 * own. Moves and releases without a matching press are ignored, so the sink doesn't get them for a
 * touch that never began.
 */
#include "host/PointerTouches.h"

namespace host {

// In a 1363x768 window the point (100, 200) maps to (1263, 568).
eng::Vec2 PointerTouches::mirrored(const eng::Vec2& pixel) const {
    return eng::Vec2(m_windowSize.width - pixel.x, m_windowSize.height - pixel.y);
}

void PointerTouches::send(TouchPhase phase, std::vector<TouchPoint> touches) {
    if (!touches.empty() && m_sink) m_sink(phase, touches);
}

void PointerTouches::mouseDown(const eng::Vec2& pixel, bool mirror) {
    // A second press while one is held would begin kMouseId twice, so it is dropped.
    if (m_mouseDown) return;
    m_mouseDown = true;
    m_mirrorDown = mirror;
    m_mousePoint = pixel;
    std::vector<TouchPoint> touches{{kMouseId, pixel}};
    if (mirror) touches.push_back({kMirrorId, mirrored(pixel)});
    send(TouchPhase::Began, touches);
}

void PointerTouches::mouseMove(const eng::Vec2& pixel, bool mirror) {
    if (!m_mouseDown) return;
    // The modifier may go down or up in the middle of a drag: the mirror finger follows it.
    if (mirror && !m_mirrorDown) send(TouchPhase::Began, {{kMirrorId, mirrored(m_mousePoint)}});
    // Like the Began above, this uses the previous mouse point, so the mirror finger starts or
    // ends where it stood before this move.
    if (!mirror && m_mirrorDown) send(TouchPhase::Ended, {{kMirrorId, mirrored(m_mousePoint)}});
    m_mirrorDown = mirror;
    m_mousePoint = pixel;
    std::vector<TouchPoint> touches{{kMouseId, pixel}};
    if (mirror) touches.push_back({kMirrorId, mirrored(pixel)});
    send(TouchPhase::Moved, touches);
}

void PointerTouches::mouseUp(const eng::Vec2& pixel) {
    if (!m_mouseDown) return;
    std::vector<TouchPoint> touches{{kMouseId, pixel}};
    if (m_mirrorDown) touches.push_back({kMirrorId, mirrored(pixel)});
    // Cleared before the sink runs, so a call back into this object from there finds the mouse
    // already up.
    m_mouseDown = false;
    m_mirrorDown = false;
    send(TouchPhase::Ended, touches);
}

// Finds the lowest id no held finger uses, so ids are reused: once the first of two fingers lifts,
// the next finger down gets the first id again.
int PointerTouches::freeFingerId() const {
    auto taken = [this](int id) {
        for (const auto& entry : m_fingers) {
            if (entry.second.id == id) return true;
        }
        return false;
    };
    int id = kFirstFingerId;
    while (taken(id)) ++id;
    return id;
}

void PointerTouches::fingerDown(int64_t finger, const eng::Vec2& pixel) {
    if (m_fingers.count(finger)) return;
    TouchPoint touch{freeFingerId(), pixel};
    m_fingers[finger] = touch;
    send(TouchPhase::Began, {touch});
}

void PointerTouches::fingerMove(int64_t finger, const eng::Vec2& pixel) {
    auto it = m_fingers.find(finger);
    if (it == m_fingers.end()) return;
    it->second.point = pixel;
    send(TouchPhase::Moved, {it->second});
}

void PointerTouches::fingerUp(int64_t finger, const eng::Vec2& pixel) {
    auto it = m_fingers.find(finger);
    if (it == m_fingers.end()) return;
    // Copied before the erase, which makes `it` invalid.
    TouchPoint touch{it->second.id, pixel};
    m_fingers.erase(it);
    send(TouchPhase::Ended, {touch});
}

void PointerTouches::cancelAll() {
    std::vector<TouchPoint> touches;
    if (m_mouseDown) touches.push_back({kMouseId, m_mousePoint});
    if (m_mirrorDown) touches.push_back({kMirrorId, mirrored(m_mousePoint)});
    // Fingers are cancelled at their last known points. With nothing held the list stays empty and
    // send() drops it.
    for (const auto& entry : m_fingers) touches.push_back(entry.second);
    m_mouseDown = false;
    m_mirrorDown = false;
    m_fingers.clear();
    send(TouchPhase::Cancelled, touches);
}

}  // namespace host
