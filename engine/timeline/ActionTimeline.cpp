/*
 * Turns elapsed time into whole frame numbers and moves a set of property tracks to them.
 * addTimeline() fills the action, startWithTarget() matches tracks to nodes by tag, and a play
 * sets the range that step() then walks. Playing, pausing and stepping all move the tracks through
 * showFrame(). The frame is worked out afresh from the total since the start, so fractions of a
 * frame carry over between steps.
 */
#include "engine/timeline/ActionTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// Elapsed frames a hair short of a whole number count as that number: sums of 1/60 s steps
// are not exact in binary.
constexpr double kFrameEpsilon = 1e-4;

}  // namespace

ActionTimeline* ActionTimeline::create() {
    auto* action = new (std::nothrow) ActionTimeline();
    if (action) action->autorelease();
    return action;
}

// ---- data ----

void ActionTimeline::addTimeline(Timeline* timeline) {
    if (!timeline) return;
    m_timelines.emplace_back(timeline);
    timeline->setActionTimeline(this);
}

void ActionTimeline::removeTimeline(Timeline* timeline) {
    auto it = std::find_if(m_timelines.begin(), m_timelines.end(),
                           [timeline](const RefPtr<Timeline>& t) { return t.get() == timeline; });
    if (it == m_timelines.end()) return;
    // Detached first, as erase() may drop the last reference to the track.
    timeline->setActionTimeline(nullptr);
    m_timelines.erase(it);
}

void ActionTimeline::addAnimationInfo(const AnimationInfo& info) {
    for (AnimationInfo& existing : m_animationInfos) {
        if (existing.name == info.name) {
            existing = info;
            return;
        }
    }
    m_animationInfos.push_back(info);
}

// The result points into m_animationInfos, so an addAnimationInfo() that grows the list can
// invalidate it.
const AnimationInfo* ActionTimeline::getAnimationInfo(const std::string& name) const {
    for (const AnimationInfo& info : m_animationInfos) {
        if (info.name == name) return &info;
    }
    return nullptr;
}

// ---- playing ----

void ActionTimeline::play(const std::string& animationName, bool loop) {
    const AnimationInfo* info = getAnimationInfo(animationName);
    if (!info) {
        engineLog("ActionTimeline::play", "no animation named " + animationName);
        return;
    }
    gotoFrameAndPlay(info->startIndex, info->endIndex, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loop) {
    ++m_playCount;
    m_startFrame = startIndex;
    // An end before the start is raised to it, so the range has no negative length: 20 to 10 plays
    // as 20 to 20.
    m_endFrame = std::max(startIndex, endIndex);
    m_loop = loop;
    m_playing = true;
    m_reachedEnd = false;
    m_elapsedFrames = 0.0;
    m_wraps = 0;
    for (const RefPtr<Timeline>& timeline : m_timelines) timeline->reset();
    showFrame(m_startFrame);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    ++m_playCount;
    m_playing = false;
    m_startFrame = frame;
    for (const RefPtr<Timeline>& timeline : m_timelines) timeline->reset();
    showFrame(frame);
}

void ActionTimeline::emitFrameEvent(Frame* frame) {
    if (m_frameEventCallback) m_frameEventCallback(frame);
}

void ActionTimeline::showFrame(int frame) {
    // Set before the tracks move, so code called from them reads the new frame.
    m_currentFrame = frame;
    for (const RefPtr<Timeline>& timeline : m_timelines) timeline->gotoFrame(frame);
}

// ---- action ----

void ActionTimeline::step(float dt) {
    if (!m_playing) return;
    // At time speed 0.5 a step of 1/60 s adds half a frame, so the frame changes on every second
    // step.
    m_elapsedFrames += static_cast<double>(dt) * kFramesPerSecond * m_timeSpeed;
    const long passed = static_cast<long>(std::floor(m_elapsedFrames + kFrameEpsilon));
    const long length = m_endFrame - m_startFrame;
    if (m_loop && length > 0) {
        // From 10 to 40 the length is 30: 65 frames passed are two wraps and frame 15, and 30
        // passed are one wrap and frame 10. The remainder never gives frame 40, so a wrap has to
        // show it separately.
        const long wraps = passed / length;
        const int frame = m_startFrame + static_cast<int>(passed % length);
        if (wraps != m_wraps) {
            showFrame(m_endFrame);  // the end frame's keyframes (and events) are reached on the way
            const unsigned play = m_playCount;
            // A long step can wrap several times; the callback then runs once per wrap, though the
            // end frame is shown once. `frame` and `wraps` were computed for the old range and
            // mean nothing to a play the callback starts.
            for (; m_wraps < wraps; ++m_wraps) {
                if (m_lastFrameCallback) m_lastFrameCallback();
                if (play != m_playCount) return;  // the callback started another play
            }
        }
        if (frame != m_currentFrame) showFrame(frame);
        return;
    }
    // Time past the end is cut off: from 10 to 40, 45 frames passed show frame 40.
    const int frame = static_cast<int>(std::min<long>(m_startFrame + passed, m_endFrame));
    if (frame != m_currentFrame) showFrame(frame);
    if (frame >= m_endFrame) {
        // Both flags are set before the callback, so a play started from it is not switched off
        // afterwards.
        m_playing = false;
        m_reachedEnd = true;
        if (m_lastFrameCallback) m_lastFrameCallback();
    }
}

ActionTimeline* ActionTimeline::clone() const {
    ActionTimeline* copy = create();
    if (copy) copyInto(*copy);
    return copy;
}

void ActionTimeline::copyInto(ActionTimeline& copy) const {
    copy.m_duration = m_duration;
    copy.m_timeSpeed = m_timeSpeed;
    copy.m_animationInfos = m_animationInfos;
    // The copy gets tracks of its own, with itself as their action; callbacks and playing state
    // are not carried over.
    for (const RefPtr<Timeline>& timeline : m_timelines) copy.addTimeline(timeline->clone());
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bindTracks(target);
}

int ActionTimeline::actionTagOf(Node* node) const {
    // The pointer value itself is the number and is not followed; null gives 0, which bindTracks()
    // skips.
    return static_cast<int>(reinterpret_cast<intptr_t>(node->getUserData()));
}

bool ActionTimeline::descendInto(Node*) const { return true; }

// Works with its own stack in place of recursion. Children are pushed in reverse so the first
// comes off first: with A (child A1) and B below the root, the order is A, A1, B. The stack holds
// plain pointers, so fn must not destroy nodes still waiting.
void ActionTimeline::visitDescendants(Node* root, const std::function<void(Node*)>& fn) const {
    if (!root) return;
    std::vector<Node*> pending(root->getChildren().rbegin(), root->getChildren().rend());
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        fn(node);
        if (descendInto(node)) pending.insert(pending.end(), node->getChildren().rbegin(), node->getChildren().rend());
    }
}

void ActionTimeline::bindTracks(Node* root) {
    // The tracks sorted by action tag, so each node finds its own without a scan of them all.
    using TaggedTrack = std::pair<int, Timeline*>;
    std::vector<TaggedTrack> byTag;
    byTag.reserve(m_timelines.size());
    for (const RefPtr<Timeline>& timeline : m_timelines) byTag.emplace_back(timeline->getActionTag(), timeline.get());
    auto tagLess = [](const TaggedTrack& a, const TaggedTrack& b) { return a.first < b.first; };
    std::sort(byTag.begin(), byTag.end(), tagLess);
    visitDescendants(root, [this, &byTag, &tagLess](Node* node) {
        int tag = actionTagOf(node);
        if (tag == 0) return;
        // tagLess compares tags alone, so the search value needs no track. Tracks that share a tag
        // all get this node.
        auto [first, last] = std::equal_range(byTag.begin(), byTag.end(), TaggedTrack(tag, nullptr), tagLess);
        for (auto it = first; it != last; ++it) it->second->setNode(node);
    });
}

void ActionTimeline::bindAllTracksTo(Node* node) {
    for (const RefPtr<Timeline>& timeline : m_timelines) timeline->setNode(node);
}

}  // namespace eng
