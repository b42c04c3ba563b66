/*
 * Turns the 0..1 progress of an interval action into the sprite frame that is due. Each start lays
 * the animation's delay units out as start times in seconds; update then looks up the index for
 * its progress and touches the sprite when that index changes. The sprite pointer and the saved
 * original frame live from start to stop.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/actions/ActionCreate.h"
#include "engine/nodes/Sprite.h"

namespace eng {

Animate::Animate(Animation* animation) : m_animation(animation) {
    refreshTiming();
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        engineLog("Animate::create", "animation is null");
        return nullptr;
    }
    return autoreleased(new (std::nothrow) Animate(animation));
}

Animate* Animate::clone() const {
    Animation* copy = m_animation->clone();
    return copy ? autoreleased(new (std::nothrow) Animate(copy)) : nullptr;
}

Animate* Animate::reverse() const {
    Animation* reversed = m_animation->reversed();
    return reversed ? autoreleased(new (std::nothrow) Animate(reversed)) : nullptr;
}

void Animate::refreshTiming() {
    const auto& frames = m_animation->getFrames();
    float delayPerUnit = m_animation->getDelayPerUnit();
    m_frameStarts.clear();
    m_frameStarts.reserve(frames.size());
    float unitsBefore = 0.0f;
    for (const auto& frame : frames) {
        // Units 1, 2, 1 at 0.1 s give starts 0, 0.1 and 0.3 and a play of 0.4 s; two loops make
        // m_duration 0.8.
        m_frameStarts.push_back(unitsBefore * delayPerUnit);
        unitsBefore += frame->getDelayUnits();
    }
    m_playDuration = unitsBefore * delayPerUnit;
    m_duration = m_playDuration * static_cast<float>(m_animation->getLoops());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    refreshTiming();
    // Forgets the index of the last run, so a restarted action sets its first frame again.
    m_shown = -1;
    m_sprite = dynamic_cast<Sprite*>(target);
    if (!m_sprite) engineLog("Animate", "the target is not a sprite; nothing is shown");
    m_originalFrame.reset(m_sprite && m_animation->getRestoreOriginalFrame() ? m_sprite->getSpriteFrame()
                                                                             : nullptr);
}

void Animate::stop() {
    // Must come before m_sprite is cleared; a second stop finds both pointers empty and leaves the
    // sprite as it is.
    if (m_sprite && m_originalFrame) m_sprite->setSpriteFrame(m_originalFrame.get());
    m_originalFrame.reset();
    m_sprite = nullptr;
    ActionInterval::stop();
}

// The frame due at progress t: the last one whose start has come within the current play.
int Animate::frameIndexAt(float t) const {
    int count = static_cast<int>(m_frameStarts.size());
    if (count == 0 || m_animation->getLoops() == 0) return -1;
    // Catches a play of no length too, which the division below could not take.
    if (t >= 1.0f || m_playDuration <= 0.0f) return count - 1;
    float time = std::max(0.0f, t) * m_duration;
    // The tolerance counts a time rounded just short of a loop boundary as the next play, and the
    // clamp on local absorbs the small negative rest. With starts 0, 0.1, 0.3, a play of 0.4 and
    // two loops, t = 0.7 gives time 0.56, play 1, local 0.16, index 1.
    float play = std::floor((time + kTimeEpsilonF) / m_playDuration);
    float local = std::max(0.0f, time - play * m_playDuration);
    int index = 0;
    while (index + 1 < count && m_frameStarts[index + 1] <= local + kTimeEpsilonF) ++index;
    return index;
}

void Animate::update(float t) {
    if (!m_target || !m_sprite) return;
    int index = frameIndexAt(t);
    if (index < 0 || index == m_shown) return;
    m_sprite->setSpriteFrame(m_animation->getFrames()[index]->getSpriteFrame());
    m_shown = index;
}

}  // namespace eng
