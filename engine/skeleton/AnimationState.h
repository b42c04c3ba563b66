#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/skeleton/TrackEntry.h"

namespace eng::skel {

class Skeleton;
class SkeletonData;

// Plays animations on numbered tracks; higher tracks are applied over lower ones. A track plays
// one entry and may queue more; changing the entry cross-fades from the old one over the mix
// duration set for that pair of animations (else the default mix): bone properties both key are
// blended from the old pose to the new one, those only the old one keys go back to the setup pose.
// Listener calls are queued while the state works and made once it is consistent, so a listener
// may set or clear tracks.
class AnimationState {
public:
    explicit AnimationState(const SkeletonData& data) : m_data(data) {}
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // ---- mixing ----
    void setMix(const Animation* from, const Animation* to, float duration);
    float getMix(const Animation* from, const Animation* to) const;
    void setDefaultMix(float duration) { m_defaultMix = duration; }
    float getDefaultMix() const { return m_defaultMix; }

    // ---- tracks ----
    // Plays `animation` now, replacing (and mixing from) what the track plays; clears its queue.
    TrackEntry* setAnimation(int track, const Animation* animation, bool loop);
    // Queues `animation` after the track's last entry. delay <= 0 counts from the end of the
    // previous entry's animation; on an empty track the entry starts after `delay`.
    TrackEntry* addAnimation(int track, const Animation* animation, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();
    TrackEntry* getCurrent(int track) const;  // null when the track is empty or does not exist
    size_t getTrackCount() const { return m_tracks.size(); }

    // ---- playing ----
    void update(float dt);            // advances every entry by dt x time scales
    void apply(Skeleton& skeleton);   // poses the skeleton; bones start from the setup pose
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }
    void setListener(AnimationListener listener) { m_listener = std::move(listener); }

private:
    struct Pending {
        TrackEntry* entry;
        AnimationEventType type;
        Event event;
    };

    std::unique_ptr<TrackEntry>& slot(int track);
    static std::unique_ptr<TrackEntry> newEntry(int track, const Animation* animation, bool loop);
    void setCurrent(int track, std::unique_ptr<TrackEntry> entry);
    void queue(TrackEntry* entry, AnimationEventType type, const Event* event = nullptr);
    void dispose(std::unique_ptr<TrackEntry> entry);  // kept until the queued calls are made
    void drain();
    void updateEntry(int track, TrackEntry& entry, float dt);
    // What `from` poses and `to` does not key goes back towards the setup pose as `to` mixes in.
    static void releaseUnkeyed(Skeleton& skeleton, const Animation& from, const Animation& to, float alpha);

    const SkeletonData& m_data;
    std::vector<std::unique_ptr<TrackEntry>> m_tracks;
    std::map<std::pair<const Animation*, const Animation*>, float> m_mixes;
    float m_defaultMix = 0.0f;
    float m_timeScale = 1.0f;
    AnimationListener m_listener;
    std::vector<Pending> m_pending;
    std::vector<std::unique_ptr<TrackEntry>> m_disposed;
    std::vector<Event> m_firedEvents;
    bool m_draining = false;
};

}  // namespace eng::skel
