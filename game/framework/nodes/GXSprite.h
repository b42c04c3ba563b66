#pragma once

#include <new>
#include <string>

#include "engine/nodes/Sprite.h"
#include "game/framework/nodes/GXProtectedNode.h"
#include "game/framework/touch/GXBase.h"

namespace eng {
class SpriteFrame;
}

// Every interactive picture: an engine sprite carrying a GXBase. Its texture can be dropped and
// brought back (lazy sprites show "base/none.png" and remember their file), loaded in the
// background, and swapped for variants named by suffix (pressed and disabled looks). It may own
// a protected node drawn right after its picture. Creation returns an autoreleased sprite, or
// null when the engine's initialisation fails.
class GXSprite : public eng::Sprite, public GXBase {
public:
    static constexpr const char* kLazyPicture = "base/none.png";

    static GXSprite* create();  // no picture
    static GXSprite* create(const std::string& file, bool premultiplied);
    static GXSprite* spriteWithFile(const std::string& file);         // premultiplied
    static GXSprite* spriteWithoutLoad(const std::string& file);      // lazy: loadSpriteTexture() brings it
    static GXSprite* createWithSpriteFrame(eng::SpriteFrame* frame);  // null frame: null
    static GXSprite* createWithSpriteFrameName(const std::string& name);
    static GXSprite* createWithSpriteFrame();  // no picture, frame mode
    static GXSprite* createWithTexture(eng::Texture2D* texture, const std::string& name = "");

    // ---- identity ----
    eng::Node* nodeInstance() const override { return const_cast<GXSprite*>(this); }
    int getGXInstanceType() const override { return 1; }

    // ---- texture state ----
    const std::string& getSpriteFileName() const { return m_spriteFileName; }
    void setSpriteFileName(const std::string& file) { m_spriteFileName = file; }
    bool isSpriteLoaded() const { return m_loaded; }  // also while a background load runs
    bool isFrameMode() const { return m_frameMode; }  // the name is a sprite-frame name
    bool hasProtectedNode() const { return m_protected.has(); }
    eng::Node* getProtectedNode() { return m_protected.get(this); }

    // ---- texture life ----
    // A background load's answer; re-shows the sprite on `texture` (null: no change) keeping
    // anchor, colour, opacity and flips, then releases the load's hold on the sprite if `release`.
    virtual void asyncLoadCallback(eng::Texture2D* texture, bool release);
    virtual void asyncLoadFailCallback();  // releases the load's hold
    virtual void loadLazySpriteTexture();  // shows kLazyPicture, not loaded
    using eng::Sprite::initWithFile;
    virtual bool initWithFile(const std::string& file, bool premultiplied);
    virtual bool initWithFile(const std::string& file, const eng::Rect& rect, bool premultiplied);
    bool initWithSpriteFrameName(const std::string& name) override;
    bool initWithSpriteFrame(eng::SpriteFrame* frame) override;
    // Shows the real picture unless loaded: from the frame cache in frame mode, else from the
    // file, in the background when `async` (the sprite stays alive until it answers).
    void loadSpriteTexture(bool async) override;
    virtual void loadSpriteTexture(const std::string& file, bool async, bool premultiplied);
    void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) override;
    void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) override;
    void unloadSpriteTexture() override;  // lazy again, same anchor point

    // ---- rectangles ----
    eng::Size getContentScaleSize() override;  // content size x the X scale
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectInNode() override;

    // Also swaps the disabled texture variant in or out (synchronously).
    void setEnabled(bool enabled, bool recursive) override;
    // A plain GXSprite on the same texture with this one's properties and interactive children
    // (and plain ones with cloneChildren); its GXBase, autoreleased.
    GXBase* clone(bool copyTouch, bool cloneChildren) override;

    // ---- engine node ----
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;
    void update(float dt) override { eng::Sprite::update(dt); }
    void visit(eng::Renderer* renderer, const eng::Mat4& parentTransform, uint32_t parentFlags) override;
    void updateDisplayedColor(const eng::Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

protected:
    GXSprite();
    void applyGrayProgram(bool gray) override;  // the framework's "gray" program

    // Runs `init` on a new `sprite` and hands it out autoreleased, or frees it. Subclasses with
    // protected constructors pass `new (std::nothrow) T()` made in their own scope.
    template <typename T, typename Init>
    static T* make(T* sprite, Init init) {
        if (sprite && init(sprite)) {
            sprite->autorelease();
            return sprite;
        }
        delete sprite;
        return nullptr;
    }
    // The same for a T whose constructor GXSprite can reach.
    template <typename T, typename Init>
    static T* make(Init init) {
        return make(new (std::nothrow) T(), init);
    }

    std::string m_spriteFileName;
    bool m_loaded = true;
    bool m_frameMode = false;
    GXProtectedNode m_protected;

private:
    // Re-initialises on `texture` keeping anchor, colour, opacity and flips.
    void showWholeTexture(eng::Texture2D* texture);
};
