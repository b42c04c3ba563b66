/*
 * Creates and clones the skeleton node and controls its playback through the engine's tracks. A
 * node uses cached data it holds a reference to, data it read itself, or data borrowed from a
 * caller; m_sharedData and m_ownsSkeletonData record which, and clone() chooses its path by them.
 * Playing, reversing, pausing and resuming the whole node all write one time scale, so the last
 * call decides speed and direction for every track. Each update runs the engine's step first, then
 * the slot fades, then the nodes glued to bones.
 */
#include "game/effects/GXSkeletonAnimation.h"

#include <cmath>
#include <new>

#include "engine/skeleton/EventTimeline.h"
#include "engine/skeleton/RegionAttachment.h"
#include "game/effects/GXSkeletonDataCache.h"

// ---- creation ----

GXSkeletonAnimation::GXSkeletonAnimation() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

// Defined here, where RegionAttachment is a complete type; the header only forward-declares it,
// and the unique_ptr in OwnAttachment needs the full type to delete it.
GXSkeletonAnimation::~GXSkeletonAnimation() = default;

// Ends a creation: a node whose init succeeded is autoreleased, a failed one is deleted and null
// returned. Deleting null does nothing, so a failed allocation takes the same way out.
GXSkeletonAnimation* GXSkeletonAnimation::make(GXSkeletonAnimation* node, bool ok) {
    if (node && ok) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

GXSkeletonAnimation* GXSkeletonAnimation::createWithFile(const std::string& name, float scale) {
    return createWithFile(name + ".json", name + ".atlas", scale);
}

GXSkeletonAnimation* GXSkeletonAnimation::createWithFile(const std::string& json, const std::string& atlas, float) {
    // The cache is asked by the two file names alone; a scale is passed on only by the overloads
    // that read the json for their own node.
    GXSkeletonData* data = GXSkeletonDataCache::getInstance()->addSkeletonData(json, atlas);
    GXSkeletonAnimation* node = data ? createWithData(data) : nullptr;
    if (node) {
        node->m_skeletonDataFile = json;
        node->m_atlasFile = atlas;
    }
    return node;
}

GXSkeletonAnimation* GXSkeletonAnimation::createWithFile(const std::string& json, eng::skel::Atlas* atlas, float scale) {
    auto* node = new (std::nothrow) GXSkeletonAnimation();
    return make(node, node && node->initWithJsonFile(json, atlas, scale));
}

GXSkeletonAnimation* GXSkeletonAnimation::createReadingFiles(const std::string& json, const std::string& atlas,
                                                             float scale) {
    auto* node = new (std::nothrow) GXSkeletonAnimation();
    if (node) {
        // clone() rebuilds a node that owns its data from these two names.
        node->m_skeletonDataFile = json;
        node->m_atlasFile = atlas;
    }
    return make(node, node && node->initWithJsonFile(json, atlas, scale));
}

GXSkeletonAnimation* GXSkeletonAnimation::createWithData(GXSkeletonData* data) {
    if (!data) return nullptr;
    auto* node = new (std::nothrow) GXSkeletonAnimation();
    if (node) {
        // Both fields are set before init, so the node already holds its reference when it starts
        // using the data.
        node->m_ownsSkeletonData = false;
        node->m_sharedData = data;
    }
    return make(node, node && node->initWithData(data->getSkeletonData(), false));
}

GXSkeletonAnimation* GXSkeletonAnimation::createWithData(eng::skel::SkeletonData* data) {
    auto* node = new (std::nothrow) GXSkeletonAnimation();
    // No reference is taken: the caller must keep the data alive for as long as this node, or a
    // clone of it, uses it.
    if (node) node->m_ownsSkeletonData = false;
    return make(node, node && node->initWithData(data, false));
}

// ---- cloning ----

void GXSkeletonAnimation::copyLooks(GXSkeletonAnimation* copy) const {
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
}

GXBase* GXSkeletonAnimation::clone(bool copyTouch, bool cloneChildren) {
    GXSkeletonAnimation* copy = nullptr;
    // Cached data is shared again, owned data is requested by file name through the cache, and
    // borrowed data is borrowed again. So a copy never points into data that this node owns.
    if (m_sharedData) {
        copy = createWithData(m_sharedData.get());
    } else if (m_ownsSkeletonData) {
        copy = createWithFile(m_skeletonDataFile, m_atlasFile, 1.0f);
    } else {
        copy = createWithData(getSkeletonData());
    }
    if (!copy) return nullptr;
    // The createWithData paths leave the names empty, so they are copied for every path.
    copy->m_skeletonDataFile = m_skeletonDataFile;
    copy->m_atlasFile = m_atlasFile;
    copyProperties(this, copy, copyTouch);
    copyLooks(copy);
    cloneSubNodes(this, copy, copyTouch, cloneChildren);
    return copy;
}

// Unlike clone(), this uses the very same skeleton data in every case and adds no children. If
// this node has no shared data, the copy only borrows the pointer, and the data's owner must
// outlive it.
GXSkeletonAnimation* GXSkeletonAnimation::cloneWithSkeletonData(bool copyProps, bool copyTouch) {
    GXSkeletonAnimation* copy = createWithData(getSkeletonData());
    if (!copy) return nullptr;
    // Shared data stays alive as long as the copy uses it.
    copy->m_sharedData = m_sharedData;
    if (copyProps) {
        copyProperties(this, copy, copyTouch);
        copyLooks(copy);
    }
    return copy;
}

// ---- animations ----

eng::skel::TrackEntry* GXSkeletonAnimation::playAnimation(const std::string& name, bool loop, int track) {
    // Undoes the direction left by playAnimationReverse: -1 becomes 1. A paused node has 0 and
    // stays paused until resumeAllAnimation.
    if (getTimeScale() < 0.0f) setTimeScale(-getTimeScale());
    return setAnimation(track, name, loop);
}

eng::skel::TrackEntry* GXSkeletonAnimation::addAnimation(const std::string& name, bool loop, int track, float delay) {
    return eng::SkeletonAnimation::addAnimation(track, name, loop, delay);
}

eng::skel::TrackEntry* GXSkeletonAnimation::playAnimationReverse(const std::string& name, bool loop) {
    eng::skel::TrackEntry* entry = playAnimation(name, loop, 0);
    if (!entry) return nullptr;
    // Run to just before the end in one step, then backwards from there.
    setTimeScale(1.0f);
    // The time scale is set to 1 first so that an earlier value cannot stretch this jump. A 2
    // second animation jumps to 1.99; looped, it jumps to 19999.99, which leaves 10000 rounds to
    // play backwards. Calling the engine's update directly keeps the jump away from slot fades and
    // bone bindings. The jump and the negative scale belong to the node, so other tracks are
    // affected too.
    const float duration = entry->animation->getDuration();
    eng::SkeletonAnimation::update((loop ? 10000.0f * duration : duration) - 0.01f);
    setTimeScale(-1.0f);
    return entry;
}

void GXSkeletonAnimation::stopAnimation(int track) { clearTrack(track); }
void GXSkeletonAnimation::stopAllAnimation() { clearTracks(); }
// The old time scale is overwritten, not remembered: a reversed animation goes on backwards only
// with resumeAllAnimation(-1).
void GXSkeletonAnimation::pauseAllAnimation() { setTimeScale(0.0f); }
void GXSkeletonAnimation::resumeAllAnimation(float timeScale) { setTimeScale(timeScale); }

// Works on this entry's own time scale and leaves the node's alone. The entry must still be alive;
// null is ignored.
void GXSkeletonAnimation::pauseAnimation(eng::skel::TrackEntry* entry) {
    if (entry) entry->timeScale = 0.0f;
}

void GXSkeletonAnimation::resumeAnimation(eng::skel::TrackEntry* entry, float timeScale) {
    if (entry) entry->timeScale = timeScale;
}

void GXSkeletonAnimation::seekAnimation(eng::skel::TrackEntry* entry, float time) {
    // Only the time is set; the pose follows with a later update.
    if (entry) entry->time = time;
}

bool GXSkeletonAnimation::isSkeletonAniCompleted(int track) const {
    const eng::skel::TrackEntry* entry = getCurrent(track);
    // An empty track counts as completed, so callers waiting for the end don't hang after
    // stopAnimation.
    return !entry || entry->isComplete();
}

bool GXSkeletonAnimation::isAnimationLoop(int track) const {
    const eng::skel::TrackEntry* entry = getCurrent(track);
    return entry && entry->loop;
}

eng::skel::Animation* GXSkeletonAnimation::getAnimation(const std::string& name) const { return findAnimation(name); }

const eng::skel::EventData* GXSkeletonAnimation::getEvent(const std::string& name) const {
    return getSkeletonData()->findEvent(name);
}

std::string GXSkeletonAnimation::getPlayingAnimationName(int track) const {
    const eng::skel::TrackEntry* entry = getCurrent(track);
    return entry && entry->animation ? entry->animation->getName() : std::string();
}

std::string GXSkeletonAnimation::getAnimationName(int track) const {
    auto it = m_startedAnimations.find(track);
    // Still answers after the track has run empty, where getPlayingAnimationName returns an empty
    // string.
    return it == m_startedAnimations.end() ? std::string() : it->second;
}

float GXSkeletonAnimation::getAnimationEventTime(const std::string& animation, const std::string& event,
                                                 const char* text, int timeline) const {
    const eng::skel::Animation* found = getAnimation(animation);
    if (!found) return -1.0f;
    const auto& timelines = found->getTimelines();
    for (size_t i = 0; i < timelines.size(); ++i) {
        // The index counts timelines of every kind, so naming one without events ends in -1.
        if (timeline != -1 && static_cast<int>(i) != timeline) continue;
        const auto* events = dynamic_cast<const eng::skel::EventTimeline*>(timelines[i].get());
        if (!events) continue;
        for (const eng::skel::Event& key : events->getEvents()) {
            // The first match in timeline order wins, which need not be the earliest time when
            // several event timelines hold the event.
            if (key.data->name == event && (!text || key.stringValue == text)) return key.time;
        }
    }
    return -1.0f;
}

void GXSkeletonAnimation::setAnimationMix(const std::string& from, const std::string& to, float duration) {
    setMix(from, to, duration);
}

void GXSkeletonAnimation::setAnimationMix(const char* const* names, int count, float duration) {
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < count; ++j) {
            // Mixing has a direction, so three names need six calls.
            if (i != j) setMix(names[i], names[j], duration);
        }
    }
}

void GXSkeletonAnimation::onAnimationStateEvent(eng::skel::TrackEntry* entry, eng::skel::AnimationEventType type,
                                                const eng::skel::Event* event) {
    eng::SkeletonAnimation::onAnimationStateEvent(entry, type, event);
    if (type != eng::skel::AnimationEventType::Start) return;
    // The name is read from the track after the engine's handler has run, so it can differ from
    // the one in `entry`; an empty track records nothing.
    if (const eng::skel::TrackEntry* current = getCurrent(entry->trackIndex))
        m_startedAnimations[entry->trackIndex] = current->animation->getName();
}

void GXSkeletonAnimation::onTrackEntryEvent(eng::skel::TrackEntry* entry, eng::skel::AnimationEventType type,
                                            const eng::skel::Event* event, const eng::skel::AnimationListener& listener) {
    eng::SkeletonAnimation::onTrackEntryEvent(entry, type, event, listener);
}

// ---- node ----

void GXSkeletonAnimation::onEnter() {
    doOnEnter();
    eng::SkeletonAnimation::onEnter();
}

void GXSkeletonAnimation::onExit() {
    doOnExit();
    eng::SkeletonAnimation::onExit();
}

void GXSkeletonAnimation::update(float dt) {
    eng::SkeletonAnimation::update(dt);
    // Fades get the unscaled dt, so they keep running while the animation is paused or reversed.
    // The bindings are refreshed even for dt 0, so glued nodes still follow a moved skeleton node.
    if (dt > 0.0f) updateSlotFades(dt);
    updateBoneBindings();
}
