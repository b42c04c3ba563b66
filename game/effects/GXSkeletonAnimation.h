#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/effects/GXSkeletonData.h"
#include "game/framework/touch/GXBase.h"

namespace eng {
class Image;
class Texture2D;
namespace skel {
class RegionAttachment;
}
}  // namespace eng

// An interactive skeleton animation: the engine's skeleton node carrying a GXBase, so it can be
// clicked, dragged and cloned like a GXSprite. On top of the runtime it plays animations by name
// (also backwards), finds event times, swaps a slot's picture for any texture or picture file,
// fades single slots and glues other nodes to bones. Skeleton angles run counter-clockwise, the
// engine's clockwise, hence the sign changes where the two meet. Main thread only.
class GXSkeletonAnimation : public eng::SkeletonAnimation, public GXBase {
public:
    static constexpr const char* kSlotTextureKey = "_slotTextureKey_";

    // ---- creation (autoreleased; null when the data cannot be had) ----
    static GXSkeletonAnimation* createWithFile(const std::string& name, float scale = 1.0f);  // name.json + name.atlas
    static GXSkeletonAnimation* createWithFile(const std::string& json, const std::string& atlas, float scale = 1.0f);
    static GXSkeletonAnimation* createWithFile(const std::string& json, eng::skel::Atlas* atlas, float scale = 1.0f);
    static GXSkeletonAnimation* createReadingFiles(const std::string& json, const std::string& atlas, float scale = 1.0f);
    static GXSkeletonAnimation* createWithData(GXSkeletonData* data);
    static GXSkeletonAnimation* createWithData(eng::skel::SkeletonData* data);  // not owned

    ~GXSkeletonAnimation() override;

    const std::string& getSkeletonDataFile() const { return m_skeletonDataFile; }
    void setSkeletonDataFile(const std::string& name) { m_skeletonDataFile = name; }
    const std::string& getAtlasFile() const { return m_atlasFile; }
    void setAtlasFile(const std::string& name) { m_atlasFile = name; }
    bool isOwnsSkeletonData() const { return m_ownsSkeletonData; }
    GXSkeletonData* getSharedData() const { return m_sharedData.get(); }

    // ---- animations ----
    eng::skel::TrackEntry* playAnimation(const std::string& name, bool loop, int track = 0);
    eng::skel::TrackEntry* addAnimation(const std::string& name, bool loop, int track = 0, float delay = 0.0f);
    eng::skel::TrackEntry* playAnimationReverse(const std::string& name, bool loop);
    void stopAnimation(int track = 0);
    void stopAllAnimation();
    void pauseAllAnimation();
    void resumeAllAnimation(float timeScale = 1.0f);
    void pauseAnimation(eng::skel::TrackEntry* entry);
    void resumeAnimation(eng::skel::TrackEntry* entry, float timeScale = 1.0f);
    void seekAnimation(eng::skel::TrackEntry* entry, float time);
    bool isSkeletonAniCompleted(int track = 0) const;
    bool isAnimationLoop(int track = 0) const;
    eng::skel::Animation* getAnimation(const std::string& name) const;
    const eng::skel::EventData* getEvent(const std::string& name) const;
    std::string getPlayingAnimationName(int track = 0) const;
    std::string getAnimationName(int track = 0) const;  // the last one started on the track
    // Seconds of the first key of `event` (and string `text`, when given) in `animation`, in every
    // event timeline or only in the animation's timeline number `timeline`; -1 when not found.
    float getAnimationEventTime(const std::string& animation, const std::string& event, const char* text = nullptr,
                                int timeline = -1) const;
    void setAnimationMix(const std::string& from, const std::string& to, float duration);
    void setAnimationMix(const char* const* names, int count, float duration);  // every ordered pair

    // ---- slot pictures ----
    void setSlotTexture(const std::string& slot, const std::string& imageFile, const std::string& format = "RGBA8888",
                        bool flipped = false);
    void setSlotTexture(const std::string& slot, eng::Texture2D* texture, bool flipped = false);
    void clearSlotTexture(const std::string& slot);       // disposes the slot's own picture; the slot shows nothing
    void disposeSlotAttachment(const std::string& slot);  // the slot's own picture, if it shows one
    bool setSlotAttachmentTexture(const std::string& slot, const std::string& attachment, eng::Image* image);
    bool setSlotAttachmentTexture(const std::string& slot, const std::string& attachment, const std::string& imageFile);
    size_t getOwnAttachmentCount() const { return m_ownAttachments.size(); }

    // ---- slot opacity ----
    void setSlotOpacity(const std::string& slot, int opacity);  // 0..255
    int getSlotOpacity(const std::string& slot) const;          // 255 for a missing slot
    void slotFadeTo(const std::string& slot, float duration, int opacity);
    void slotFadeIn(const std::string& slot, float duration) { slotFadeTo(slot, duration, 255); }
    void slotFadeOut(const std::string& slot, float duration) { slotFadeTo(slot, duration, 0); }
    void stopSlotFadeTo(const std::string& slot);
    void clearSlotFadeTo();

    // ---- slot and bone geometry (node space unless "World") ----
    eng::Vec2 getSlotAnchorPoint(const std::string& slot) const;
    bool getSlotInfo(const std::string& slot, eng::Vec2& anchor, eng::Vec2& position, eng::Size& size,
                     float& rotation) const;
    eng::Vec2 getSlotPosition(const std::string& slot) const;
    eng::Vec2 getSlotWorldPosition(const std::string& slot) const;
    eng::Vec2 getBonePosition(const std::string& bone) const;
    eng::Vec2 getBoneWorldPosition(const std::string& bone) const;

    // ---- nodes glued to bones (not retained: unbind before they go) ----
    bool bindNodeToBone(eng::Node* node, const std::string& bone, const eng::Vec2& offset = eng::Vec2::ZERO,
                        bool followRotation = false, float rotationOffset = 0.0f, bool followScale = false,
                        float scaleFactor = 1.0f);
    bool bindNodeToSlotAttachment(eng::Node* node, const std::string& slot, const std::string& attachment = "",
                                  bool followRotation = false, bool followScale = false,
                                  const eng::Vec2& offset = eng::Vec2::ZERO, float rotationOffset = 0.0f,
                                  float scaleFactor = 1.0f);
    void removeBindNode(eng::Node* node);
    size_t getBindNodeCount() const { return m_boneBindings.size(); }

    // ---- touch ----
    // The GXBase hit rectangle becomes (-w x anchor x, -h x anchor y, w, h) in node space.
    void setTouchAbleSize(const eng::Size& size);

    // ---- GXBase ----
    eng::Node* nodeInstance() const override { return const_cast<GXSkeletonAnimation*>(this); }
    int getGXInstanceType() const override { return 3; }
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    void loadSpriteTextureAddSuffix(const std::string&, const std::string&, bool) override {}
    void loadSpriteTextureRemoveSuffix(const std::string&, bool) override {}
    // Hit testing uses the skeleton's box: in node space, in world space, and its size in the parent.
    eng::Size getContentScaleSize() override;
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectInNode() override;
    GXBase* clone(bool copyTouch, bool cloneChildren) override;
    GXSkeletonAnimation* cloneWithSkeletonData(bool copyProperties, bool copyTouch);

    // ---- engine node ----
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    GXSkeletonAnimation();
    void onAnimationStateEvent(eng::skel::TrackEntry* entry, eng::skel::AnimationEventType type,
                               const eng::skel::Event* event) override;
    void onTrackEntryEvent(eng::skel::TrackEntry* entry, eng::skel::AnimationEventType type,
                           const eng::skel::Event* event, const eng::skel::AnimationListener& listener) override;

private:
    struct OwnAttachment {
        std::unique_ptr<eng::skel::Atlas> atlas;
        std::unique_ptr<eng::skel::AttachmentLoader> loader;
        std::unique_ptr<eng::skel::RegionAttachment> attachment;
    };
    struct BoneBinding {
        eng::Node* node;
        eng::skel::Bone* root;
        eng::skel::Bone* bone;
        eng::Vec2 offset;
        bool followRotation;
        float rotationOffset;
        bool followScale;
        float scaleFactor;
        const eng::skel::RegionAttachment* attachment;
    };
    struct SlotFade {
        eng::skel::Slot* slot;
        float speed;   // alpha per second
        float target;  // 0..1
    };

    static GXSkeletonAnimation* make(GXSkeletonAnimation* node, bool ok);
    void copyLooks(GXSkeletonAnimation* copy) const;  // opacity and colour
    eng::skel::Attachment* findSlotAttachment(const eng::skel::Slot& slot, const std::string& name) const;
    eng::skel::Attachment* templateAttachment(const eng::skel::Slot& slot) const;
    void updateSlotFades(float dt);
    void updateBoneBindings();
    eng::Vec2 rootPosition() const;

    bool m_ownsSkeletonData = true;
    eng::RefPtr<GXSkeletonData> m_sharedData;
    std::vector<OwnAttachment> m_ownAttachments;
    std::vector<BoneBinding> m_boneBindings;
    std::vector<SlotFade> m_slotFades;
    std::string m_skeletonDataFile;
    std::string m_atlasFile;
    std::map<int, std::string> m_startedAnimations;
};
