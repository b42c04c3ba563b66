#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "engine/io/JsonValue.h"
#include "engine/timeline/ActionTimeline.h"

namespace eng {
class Frame;
class Node;
class PositionFrame;
class Timeline;
}  // namespace eng

// The timeline of a layout file: reads the file's tracks and named animations, binds each track
// to the node with its action tag (a GXBase's animation action tag, else the plain integer in the
// node's user data; a nested layout is visited but not entered, so its nodes are left to its own
// timeline) or, with an animation target, every track to that one node. A timeline playing once
// is done when it reaches its end frame; a looping one never is.
class GXActionTimeline : public eng::ActionTimeline {
public:
    static GXActionTimeline* create();  // autoreleased, or null
    // The timeline of a layout's content object; null when its "Animation" lasts less than one frame.
    static GXActionTimeline* createActionTimeline(const eng::JsonValue& content);

    // ---- reading ----
    eng::Timeline* readTimeline(const eng::JsonValue& track);  // null only when out of memory
    eng::Frame* readVisibleFrame(const eng::JsonValue& frame);
    eng::Frame* readPositionFrame(const eng::JsonValue& frame);
    eng::Frame* readScaleFrame(const eng::JsonValue& frame);
    eng::Frame* readRotationSkewFrame(const eng::JsonValue& frame);
    eng::Frame* readColorFrame(const eng::JsonValue& frame);
    eng::Frame* readEventFrame(const eng::JsonValue& frame);
    eng::Frame* readTextureFrame(const eng::JsonValue& frame);
    eng::Frame* readAlphaFrame(const eng::JsonValue& frame);
    eng::Frame* readAnchorPointFrame(const eng::JsonValue& frame);
    eng::Frame* readZOrderFrame(const eng::JsonValue& frame);
    eng::Frame* readInnerActionFrame(const eng::JsonValue& frame);
    void readFrameEasingData(eng::Frame* frame, const eng::JsonValue& frameObject);

    // ---- binding and playing ----
    void setAnimationTarget(eng::Node* node) { m_animationTarget = node; }  // not retained
    eng::Node* getAnimationTarget() const { return m_animationTarget; }
    void gotoFrame(eng::Node* node, int frame = 0);  // binds to `node` and pauses at `frame`
    void stopAllNodeAction(eng::Node* node);         // descendants that have tracks stop every action
    // Keeps the tracks with a keyframe inside the named range; with framesToo also drops their
    // keyframes outside it. An unknown name changes nothing.
    void removeOtherAnimationTimeline(const char* name, bool framesToo);
    float getAnimationDuration(const char* name) const;  // seconds; the whole timeline for "" or null

    // ---- position keyframe edits (on a clone, before playing) ----
    void setPositionFrameRelative(eng::Node* node);  // adds the node's position to every one
    void setPositionFrameOffset(const eng::Vec2& offset);
    void setPositionFrameOffset(const std::string& nodeName, const eng::Vec2& offset);
    void setFirstKeyframePosition();  // each track's first one with a node: that node's position
    void setLastKeyframePosition(const eng::Vec2& point);
    void setKeyframePosition(int index, const eng::Vec2& point);

    // ---- action ----
    GXActionTimeline* clone() const override;
    void startWithTarget(eng::Node* target) override;
    bool isDone() const override;

protected:
    GXActionTimeline() = default;
    int actionTagOf(eng::Node* node) const override;
    bool descendInto(eng::Node* node) const override;

private:
    eng::Frame* readFrame(const char* property, const eng::JsonValue& frame);
    // Calls fn(track's position keyframes) for each track.
    template <typename Fn>
    void forEachTrackPositions(Fn fn);

    eng::Node* m_animationTarget = nullptr;
};
