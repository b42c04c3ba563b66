/*
 * Builds and copies the frame lists that Animate plays, refusing bad input before an object is
 * handed out. Delays pass one shared check, and a null anywhere in a list refuses the whole list.
 * Length is kept in units and turned into seconds on request, so changing the seconds per unit
 * rescales the animation without touching its frames.
 */
#include "engine/actions/Animation.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/actions/ActionCreate.h"

namespace eng {

namespace {

// Delays are seconds or units: finite, zero or more.
bool checkDelay(float delay, const char* op) {
    // NaN fails the comparison and infinity fails isfinite; zero passes, which gives a frame or a
    // whole animation no length.
    if (delay >= 0.0f && std::isfinite(delay)) return true;
    engineLog(op, "delay must be a finite number, zero or more");
    return false;
}

}  // namespace

// ---- AnimationFrame ----

AnimationFrame* AnimationFrame::create(SpriteFrame* spriteFrame, float delayUnits) {
    if (!spriteFrame) {
        engineLog("AnimationFrame::create", "sprite frame is null");
        return nullptr;
    }
    if (!checkDelay(delayUnits, "AnimationFrame::create")) return nullptr;
    return autoreleased(new (std::nothrow) AnimationFrame(spriteFrame, delayUnits));
}

// ---- Animation ----

Animation* Animation::create() {
    return autoreleased(new (std::nothrow) Animation());
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    const char* op = "Animation::createWithSpriteFrames";
    if (!checkDelay(delayPerUnit, op)) return nullptr;
    if (std::find(frames.begin(), frames.end(), nullptr) != frames.end()) {
        engineLog(op, "sprite frame is null");
        return nullptr;
    }
    Animation* animation = create();
    if (!animation) return nullptr;
    for (SpriteFrame* frame : frames) {
        // Each picture becomes a frame of one unit, so three pictures at 0.2 s play for 0.6 s. On
        // failure the half-built animation is left to its autorelease.
        if (!animation->addSpriteFrame(frame)) return nullptr;
    }
    animation->m_delayPerUnit = delayPerUnit;
    animation->m_loops = loops;
    return animation;
}

Animation* Animation::create(const std::vector<AnimationFrame*>& frames, float delayPerUnit, unsigned loops) {
    const char* op = "Animation::create";
    if (!checkDelay(delayPerUnit, op)) return nullptr;
    if (std::find(frames.begin(), frames.end(), nullptr) != frames.end()) {
        engineLog(op, "animation frame is null");
        return nullptr;
    }
    Animation* animation = create();
    if (!animation) return nullptr;
    // The list stores references to the caller's frame objects, not copies of them.
    animation->m_frames.assign(frames.begin(), frames.end());
    animation->m_delayPerUnit = delayPerUnit;
    animation->m_loops = loops;
    return animation;
}

bool Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        engineLog("Animation::addSpriteFrame", "sprite frame is null");
        return false;
    }
    AnimationFrame* added = AnimationFrame::create(frame, 1.0f);
    if (!added) return false;
    m_frames.emplace_back(added);
    return true;
}

bool Animation::setDelayPerUnit(float seconds) {
    if (!checkDelay(seconds, "Animation::setDelayPerUnit")) return false;
    // An Animate that is already running keeps its computed start times; it reads the new delay at
    // its next start.
    m_delayPerUnit = seconds;
    return true;
}

float Animation::getTotalDelayUnits() const {
    float total = 0.0f;
    for (const auto& frame : m_frames) total += frame->getDelayUnits();
    return total;
}

float Animation::getDuration() const {
    // One play without the loops: units 1, 2, 1 at 0.1 s per unit give 0.4 s, and Animate
    // multiplies by the loop count.
    return getTotalDelayUnits() * m_delayPerUnit;
}

Animation* Animation::clone() const {
    Animation* copy = create();
    if (!copy) return nullptr;
    // Copies the references, not the frames. Frames cannot change once made, while adding to
    // either list later leaves the other alone.
    copy->m_frames = m_frames;
    copy->m_delayPerUnit = m_delayPerUnit;
    copy->m_loops = m_loops;
    copy->m_restoreOriginalFrame = m_restoreOriginalFrame;
    return copy;
}

Animation* Animation::reversed() const {
    Animation* copy = clone();
    // Works on the clone, so the source keeps its order. Each frame takes its own units along: 1,
    // 2, 3 becomes 3, 2, 1.
    if (copy) std::reverse(copy->m_frames.begin(), copy->m_frames.end());
    return copy;
}

}  // namespace eng
