#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace eng {

class Texture2D;

namespace skel {
class Atlas;
class AttachmentLoader;
}  // namespace skel

// The skeleton animation node: a Skeleton posed every frame by its AnimationState and drawn as
// batched triangles (premultiplied alpha, the slots' blend modes), with the node's colour and
// opacity over the skeleton's tint. The node's origin is the skeleton's origin; the content size
// stays zero, the skeleton's box is getSkeletonBounds().
//
// Skeleton data is either read by the node from files (and owned by it) or given (shared, not
// owned: it must outlive the node). Main thread only.
class SkeletonAnimation : public Node {
public:
    // Null and one "D/eng: skeleton: ..." line when a file cannot be read.
    static SkeletonAnimation* createWithJsonFile(const std::string& json, const std::string& atlas, float scale = 1.0f);
    static SkeletonAnimation* createWithJsonFile(const std::string& json, skel::Atlas* atlas, float scale = 1.0f);
    static SkeletonAnimation* createWithData(skel::SkeletonData* data, bool ownsData = false);

    ~SkeletonAnimation() override;

    // ---- the runtime objects ----
    skel::Skeleton* getSkeleton() const { return m_skeleton.get(); }
    skel::AnimationState* getState() const { return m_state.get(); }
    skel::SkeletonData* getSkeletonData() const { return m_data; }

    // ---- animations by name (null when the name or track is unknown) ----
    skel::TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    skel::TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay = 0.0f);
    skel::TrackEntry* getCurrent(int track = 0) const { return m_state->getCurrent(track); }
    void clearTrack(int track = 0) { m_state->clearTrack(track); }
    void clearTracks() { m_state->clearTracks(); }
    bool setMix(const std::string& from, const std::string& to, float duration);  // false for unknown names
    void setTimeScale(float scale) { m_state->setTimeScale(scale); }
    float getTimeScale() const { return m_state->getTimeScale(); }
    skel::Animation* findAnimation(const std::string& name) const;

    // ---- listeners ----
    void setListener(skel::AnimationListener listener) { m_listener = std::move(listener); }
    void setTrackEntryListener(skel::TrackEntry* entry, skel::AnimationListener listener);

    // ---- skin, slots, bones ----
    bool setSkin(const std::string& name);                                          // false: unknown skin
    bool setAttachment(const std::string& slot, const std::string& attachment);  // "" clears
    skel::Bone* findBone(const std::string& name) const { return m_skeleton->findBone(name); }
    skel::Slot* findSlot(const std::string& name) const { return m_skeleton->findSlot(name); }

    // ---- geometry ----
    Rect getSkeletonBounds() const;  // node space, around what the attachments show
    Rect getBoundingBox() const override;  // that box in the parent's space

    // ---- node ----
    void onEnter() override;
    void update(float dt) override;  // advances the state, poses the skeleton
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    static BlendFunc blendFuncFor(skel::BlendMode mode);  // for premultiplied pictures

protected:
    SkeletonAnimation() = default;
    bool initWithData(skel::SkeletonData* data, bool ownsData);
    bool initWithJsonFile(const std::string& json, skel::Atlas* atlas, float scale);
    bool initWithJsonFile(const std::string& json, const std::string& atlas, float scale);

    // Hooks: every state event, and those of entries given a listener of their own.
    virtual void onAnimationStateEvent(skel::TrackEntry* entry, skel::AnimationEventType type, const skel::Event* event);
    virtual void onTrackEntryEvent(skel::TrackEntry* entry, skel::AnimationEventType type, const skel::Event* event,
                                   const skel::AnimationListener& listener);

private:
    void flushBatch(Renderer* renderer, const Mat4& transform);

    std::unique_ptr<skel::Atlas> m_ownAtlas;
    std::unique_ptr<skel::AttachmentLoader> m_ownLoader;
    skel::SkeletonData* m_data = nullptr;
    bool m_ownsData = false;
    std::unique_ptr<skel::Skeleton> m_skeleton;
    std::unique_ptr<skel::AnimationState> m_state;
    skel::AnimationListener m_listener;

    // The batch being gathered while drawing: consecutive slots with one texture and blend.
    std::vector<Vertex> m_batchVertices;
    std::vector<uint16_t> m_batchIndices;
    std::vector<float> m_worldVertices;
    Texture2D* m_batchTexture = nullptr;
    BlendFunc m_batchBlend;
};

}  // namespace eng
