/*
 * Stores which nested animation a keyframe starts and copies that choice to clones. The range
 * setters and the name setter flip one shared flag, so the last call decides which form is used.
 */
#include "engine/timeline/InnerActionFrame.h"

#include <new>

namespace eng {

InnerActionFrame* InnerActionFrame::create() {
    auto* frame = new (std::nothrow) InnerActionFrame();
    if (frame) frame->autorelease();
    return frame;
}

Frame* InnerActionFrame::clone() const {
    InnerActionFrame* copy = create();
    if (copy) copyInnerProperties(*copy);
    return copy;
}

void InnerActionFrame::copyInnerProperties(InnerActionFrame& copy) const {
    copy.copyFrameProperties(*this);
    copy.m_innerActionType = m_innerActionType;
    copy.m_singleFrameIndex = m_singleFrameIndex;
    // Goes through the setters so the copy's flag matches. Only the form in use is copied: the
    // clone of a frame set by name keeps the default range 0 to 0.
    if (m_enterWithName) {
        copy.setAnimationName(m_animationName);
    } else {
        copy.setStartFrameIndex(m_startFrameIndex);
        copy.setEndFrameIndex(m_endFrameIndex);
    }
}

void InnerActionFrame::setStartFrameIndex(int frame) {
    m_startFrameIndex = frame;
    m_enterWithName = false;
}

void InnerActionFrame::setEndFrameIndex(int frame) {
    m_endFrameIndex = frame;
    m_enterWithName = false;
}

void InnerActionFrame::setAnimationName(const std::string& name) {
    m_animationName = name;
    m_enterWithName = true;
}

void InnerActionFrame::onEnter(int) {}

}  // namespace eng
