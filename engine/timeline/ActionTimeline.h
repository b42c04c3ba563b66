#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/timeline/Timeline.h"

namespace eng {

class Frame;
class Node;

// A named frame range of a timeline.
struct AnimationInfo {
    std::string name;
    int startIndex = 0;
    int endIndex = 0;
};

// Plays property tracks on the nodes below its target, at 60 frames a second times the time
// speed, counted on the director's clock (exact on the manual clock). Starting on a target binds
// each track to the descendant whose action tag is the track's (the plain integer in the node's
// user data here; subclasses say otherwise). Playing shows the start frame at once; each step
// then moves the playhead by the time passed. A range plays once (stopping on its end frame,
// then calling the last-frame callback) or loops (reaching the end frame, calling it, and going
// on from the start frame at every wrap). The action itself
// never finishes; stop it to end it. Main thread only.
class ActionTimeline : public Action {
public:
    static constexpr double kFramesPerSecond = 60.0;

    static ActionTimeline* create();  // autoreleased, or null

    // ---- data ----
    void setDuration(int frames) { m_duration = frames; }
    int getDuration() const { return m_duration; }  // frames
    void setTimeSpeed(float speed) { m_timeSpeed = speed; }
    float getTimeSpeed() const { return m_timeSpeed; }
    void addTimeline(Timeline* timeline);
    void removeTimeline(Timeline* timeline);
    const std::vector<RefPtr<Timeline>>& getTimelines() const { return m_timelines; }
    void addAnimationInfo(const AnimationInfo& info);  // replaces one of the same name
    bool isAnimationInfoExists(const std::string& name) const { return getAnimationInfo(name) != nullptr; }
    const AnimationInfo* getAnimationInfo(const std::string& name) const;  // null when unknown
    const std::vector<AnimationInfo>& getAnimationInfos() const { return m_animationInfos; }

    // ---- playing ----
    void play(const std::string& animationName, bool loop);  // an unknown name: one log line, nothing
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    void gotoFrameAndPlay(int startIndex, bool loop) { gotoFrameAndPlay(startIndex, m_duration, loop); }
    void gotoFrameAndPause(int frame);
    void pause() { m_playing = false; }
    void resume() { m_playing = true; }
    bool isPlaying() const { return m_playing; }
    bool isLoop() const { return m_loop; }
    int getCurrentFrame() const { return m_currentFrame; }
    int getStartFrame() const { return m_startFrame; }
    int getEndFrame() const { return m_endFrame; }
    bool hasReachedEnd() const { return m_reachedEnd; }  // a range played once got to its end

    void setFrameEventCallback(std::function<void(Frame*)> callback) { m_frameEventCallback = std::move(callback); }
    void setLastFrameCallback(std::function<void()> callback) { m_lastFrameCallback = std::move(callback); }
    void emitFrameEvent(Frame* frame);  // to the frame-event callback, when there is one

    // ---- action ----
    ActionTimeline* clone() const override;  // the same data, unbound, not playing
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }

protected:
    ActionTimeline() = default;
    void copyInto(ActionTimeline& copy) const;  // duration, speed, tracks (cloned), animation infos

    // Binding: the action tag of a node (0: not animated) and whether its children are visited.
    virtual int actionTagOf(Node* node) const;
    virtual bool descendInto(Node* node) const;
    void bindTracks(Node* root);                // every descendant by action tag
    // Calls fn for every descendant of root, depth first, entering those descendInto allows.
    void visitDescendants(Node* root, const std::function<void(Node*)>& fn) const;
    void bindAllTracksTo(Node* node);           // every track to one node

private:
    void showFrame(int frame);

    int m_duration = 0;
    float m_timeSpeed = 1.0f;
    std::vector<RefPtr<Timeline>> m_timelines;
    std::vector<AnimationInfo> m_animationInfos;
    bool m_playing = false;
    bool m_loop = false;
    bool m_reachedEnd = false;
    int m_startFrame = 0;
    int m_endFrame = 0;
    int m_currentFrame = 0;
    double m_elapsedFrames = 0.0;  // since the start frame, in frames
    long m_wraps = 0;              // loops completed
    unsigned m_playCount = 0;      // goes up with every play or pause
    std::function<void(Frame*)> m_frameEventCallback;
    std::function<void()> m_lastFrameCallback;
};

}  // namespace eng
