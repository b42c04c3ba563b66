#pragma once

#include <functional>
#include <memory>

#include "engine/skeleton/Animation.h"
#include "engine/skeleton/EventData.h"

namespace eng::skel {

enum class AnimationEventType { Start, End, Complete, Event };

struct TrackEntry;
// Told when an entry starts, ends (replaced, cleared or finished mixing out), completes a round
// (each loop, or reaching the end once) and when one of its animation's events fires (`event`
// is null for the other kinds).
using AnimationListener = std::function<void(TrackEntry* entry, AnimationEventType type, const Event* event)>;

// One animation played on a track of an AnimationState. Owned by the state; valid until it ends
// and the state's listeners have been told.
struct TrackEntry {
    int trackIndex = 0;
    const Animation* animation = nullptr;
    bool loop = false;
    float delay = 0.0f;         // queued: the previous entry's time at which this one starts
    float time = 0.0f;          // seconds played (negative time scales run it backwards)
    float lastTime = -1.0f;     // time when last applied; -1 before the first
    float timeScale = 1.0f;
    float mixDuration = 0.0f;   // cross-fade from mixingFrom
    float mixTime = 0.0f;
    bool completed = false;     // a round ended since the last apply; told after its events
    std::unique_ptr<TrackEntry> mixingFrom;
    std::unique_ptr<TrackEntry> next;  // queued after this one
    AnimationListener listener;

    bool isComplete() const { return !animation || time >= animation->getDuration(); }
    float getAnimationTime() const { return animation ? animation->localTime(time, loop) : 0.0f; }
};

}  // namespace eng::skel
