/*
 * Plays, queues and cross-fades entries on tracks and poses a skeleton from them. update moves the
 * clocks and swaps in queued entries; apply then reads those clocks, poses track after track and
 * collects the fired events. Listener calls are only recorded in m_pending along the way and made
 * by drain at the end of the public call. Entries taken off a track wait in m_disposed until then,
 * so the raw pointers in the pending calls stay valid.
 */
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/Skeleton.h"

namespace eng::skel {

AnimationState::~AnimationState() {
    // No listener is told anything once the state goes.
    m_listener = nullptr;
    m_pending.clear();
}

void AnimationState::setMix(const Animation* from, const Animation* to, float duration) {
    // The pair is ordered: a mix set from A to B does not apply from B to A.
    if (from && to) m_mixes[{from, to}] = duration;
}

float AnimationState::getMix(const Animation* from, const Animation* to) const {
    auto it = m_mixes.find({from, to});
    return it == m_mixes.end() ? m_defaultMix : it->second;
}

// Callers rule out negative tracks first. The reference points into m_tracks and does not survive
// a later growth of it.
std::unique_ptr<TrackEntry>& AnimationState::slot(int track) {
    if (static_cast<size_t>(track) >= m_tracks.size()) m_tracks.resize(static_cast<size_t>(track) + 1);
    return m_tracks[static_cast<size_t>(track)];
}

TrackEntry* AnimationState::getCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return nullptr;
    return m_tracks[static_cast<size_t>(track)].get();
}

void AnimationState::queue(TrackEntry* entry, AnimationEventType type, const Event* event) {
    // The event is copied because apply clears m_firedEvents for the next track before drain runs.
    m_pending.push_back({entry, type, event ? *event : Event()});
}

void AnimationState::dispose(std::unique_ptr<TrackEntry> entry) {
    if (entry) m_disposed.push_back(std::move(entry));
}

void AnimationState::drain() {
    // A listener that calls setAnimation ends up here again; the nested call returns, and the
    // outer loop reaches the new calls because it reads the size afresh each turn.
    if (m_draining) return;
    m_draining = true;
    for (size_t i = 0; i < m_pending.size(); ++i) {
        // Copied by value, since a listener may add to m_pending and move its storage.
        Pending pending = m_pending[i];
        const Event* event = pending.type == AnimationEventType::Event ? &pending.event : nullptr;
        if (pending.entry->listener) pending.entry->listener(pending.entry, pending.type, event);
        if (m_listener) m_listener(pending.entry, pending.type, event);
    }
    m_pending.clear();
    m_disposed.clear();
    m_draining = false;
}

// Does not drain: update gets here through updateEntry while it is still looping over the tracks.
void AnimationState::setCurrent(int track, std::unique_ptr<TrackEntry> entry) {
    std::unique_ptr<TrackEntry>& current = slot(track);
    if (current) {
        // End is queued at the swap, even if the old entry goes on fading out below.
        queue(current.get(), AnimationEventType::End);
        dispose(std::move(current->next));
        // An unfinished fade of the old entry is dropped, so a track mixes two animations at most.
        dispose(std::move(current->mixingFrom));
        const float mix = getMix(current->animation, entry->animation);
        if (mix > 0.0f) {
            entry->mixDuration = mix;
            entry->mixTime = 0.0f;
            entry->mixingFrom = std::move(current);
        } else {
            dispose(std::move(current));
        }
    }
    current = std::move(entry);
    queue(current.get(), AnimationEventType::Start);
}

std::unique_ptr<TrackEntry> AnimationState::newEntry(int track, const Animation* animation, bool loop) {
    auto entry = std::make_unique<TrackEntry>();
    entry->trackIndex = track;
    entry->animation = animation;
    entry->loop = loop;
    return entry;
}

TrackEntry* AnimationState::setAnimation(int track, const Animation* animation, bool loop) {
    if (!animation || track < 0) return nullptr;
    std::unique_ptr<TrackEntry> entry = newEntry(track, animation, loop);
    TrackEntry* result = entry.get();
    setCurrent(track, std::move(entry));
    drain();
    return result;
}

TrackEntry* AnimationState::addAnimation(int track, const Animation* animation, bool loop, float delay) {
    if (!animation || track < 0) return nullptr;
    std::unique_ptr<TrackEntry> entry = newEntry(track, animation, loop);
    TrackEntry* result = entry.get();
    std::unique_ptr<TrackEntry>& current = slot(track);
    // On an empty track the entry becomes current at once, but updateEntry and apply hold it back
    // until its delay has run out.
    if (!current) {
        entry->delay = std::max(0.0f, delay);
        setCurrent(track, std::move(entry));
        drain();
        return result;
    }
    TrackEntry* last = current.get();
    while (last->next) last = last->next.get();
    // The delay is compared with the previous entry's time: after a 2 second animation, 0 becomes
    // 2 and -0.5 becomes 1.5.
    if (delay <= 0.0f) delay += last->animation->getDuration();
    entry->delay = delay;
    last->next = std::move(entry);
    return result;
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return;
    std::unique_ptr<TrackEntry>& current = m_tracks[static_cast<size_t>(track)];
    if (!current) return;
    queue(current.get(), AnimationEventType::End);
    dispose(std::move(current));
    drain();
}

void AnimationState::clearTracks() {
    for (size_t i = 0; i < m_tracks.size(); ++i) clearTrack(static_cast<int>(i));
    m_tracks.clear();
}

void AnimationState::update(float dt) {
    dt *= m_timeScale;
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        if (m_tracks[i]) updateEntry(static_cast<int>(i), *m_tracks[i], dt);
    }
    // Listeners run only after the loop, as they may resize m_tracks.
    drain();
}

void AnimationState::updateEntry(int track, TrackEntry& entry, float dt) {
    if (entry.delay > 0.0f && !entry.mixingFrom && entry.lastTime < 0.0f) {
        // A first entry that waits for its delay before it plays.
        entry.delay -= dt;
        if (entry.delay > 0.0f) return;
        // The overshoot is played: with 0.1 left and a dt of 0.25, the entry starts with a step of
        // 0.15.
        dt = -entry.delay;
        entry.delay = 0.0f;
    }
    const float before = entry.time;
    entry.time += dt * entry.timeScale;
    if (entry.mixingFrom) {
        entry.mixingFrom->time += dt * entry.mixingFrom->timeScale;
        // The fade ignores the entry's own time scale, and std::fabs lets it move on when time
        // runs backwards.
        entry.mixTime += std::fabs(dt);
        if (entry.mixTime >= entry.mixDuration) dispose(std::move(entry.mixingFrom));
    }
    const float duration = entry.animation->getDuration();
    if (duration > 0.0f && entry.time > before) {
        // Looping compares whole passes: with a duration of 2, going from 3.9 to 4.1 changes the
        // floor from 1 to 2. Without looping, only the step that crosses the end counts.
        const bool completed = entry.loop ? std::floor(before / duration) != std::floor(entry.time / duration)
                                          : before < duration && entry.time >= duration;
        // The flag stays set until it is reported, so apply can queue Complete after the events of
        // the same step.
        entry.completed = entry.completed || completed;
    }
    if (entry.next && entry.time >= entry.next->delay) {
        // The entry leaves the track before apply could report this, so Complete goes out here,
        // ahead of the End from setCurrent.
        if (entry.completed) queue(&entry, AnimationEventType::Complete);
        entry.completed = false;
        // Taken off first because setCurrent disposes of what the old entry still has queued;
        // later entries hang on next and move along with it.
        std::unique_ptr<TrackEntry> next = std::move(entry.next);
        // Time past the start carries over: a delay of 2 reached at 2.05 starts the next entry at
        // 0.05.
        next->time = entry.time - next->delay;
        next->delay = 0.0f;
        setCurrent(track, std::move(next));
    }
}

void AnimationState::releaseUnkeyed(Skeleton& skeleton, const Animation& from, const Animation& to, float alpha) {
    for (const auto& timeline : from.getTimelines()) {
        const auto* fromBone = dynamic_cast<const BoneTimeline*>(timeline.get());
        // Only bone timelines are handed back; other kinds are passed over.
        if (!fromBone) continue;
        bool keyed = false;
        for (const auto& other : to.getTimelines()) {
            const auto* toBone = dynamic_cast<const BoneTimeline*>(other.get());
            keyed = keyed || (toBone && toBone->keysSameProperty(*fromBone));
        }
        if (!keyed) fromBone->blendTowardSetup(skeleton, alpha);
    }
}

void AnimationState::apply(Skeleton& skeleton) {
    skeleton.setBonesToSetupPose();
    for (auto& track : m_tracks) {
        if (!track || track->delay > 0.0f) continue;
        TrackEntry& entry = *track;
        float alpha = 1.0f;
        if (entry.mixingFrom) {
            TrackEntry& from = *entry.mixingFrom;
            // The old entry is posed in full as the base of the blend, and the null list keeps it
            // from firing events.
            from.animation->apply(skeleton, from.lastTime, from.time, from.loop, nullptr, 1.0f);
            from.lastTime = from.time;
            // A mixTime of 0.1 in a mixDuration of 0.4 gives the new entry an alpha of 0.25.
            alpha = entry.mixDuration > 0.0f ? std::min(1.0f, entry.mixTime / entry.mixDuration) : 1.0f;
            // Has to run between the two poses, so the new animation is blended over a base whose
            // unkeyed properties are already on their way back.
            releaseUnkeyed(skeleton, *from.animation, *entry.animation, alpha);
        }
        // Events fire only when playing forwards.
        m_firedEvents.clear();
        const bool forwards = entry.time >= entry.lastTime;
        entry.animation->apply(skeleton, entry.lastTime, entry.time, entry.loop, forwards ? &m_firedEvents : nullptr,
                               alpha);
        entry.lastTime = entry.time;
        for (const Event& event : m_firedEvents) queue(&entry, AnimationEventType::Event, &event);
        if (entry.completed) queue(&entry, AnimationEventType::Complete);
        entry.completed = false;
    }
    drain();
}

}  // namespace eng::skel
