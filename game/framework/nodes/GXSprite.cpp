/*
 * Runs a sprite whose picture can be loaded late, dropped again or swapped for a variant of its
 * file name. m_spriteFileName keeps the wanted name even while the placeholder shows, and m_loaded
 * makes repeated loads do nothing. File pictures, loaded at once or in the background, end in
 * showWholeTexture(), while frame mode looks the name up in the frame cache; both put the sprite's
 * looks back after the re-initialisation. Enabling and disabling work through the suffix methods,
 * which work out a new name and load it.
 */
#include "game/framework/nodes/GXSprite.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "game/effects/GXSpriteShaderGray.h"
#include "game/framework/nodes/GXPremultiplySwitch.h"
#include "game/platform/GXUtils.h"

namespace {

// The looks a re-initialisation resets and a texture swap must keep.
struct SpriteLooks {
    // Takes its copy at construction, so it must be made before the sprite is initialised again
    // and restored after.
    explicit SpriteLooks(const eng::Sprite& sprite)
        : anchor(sprite.getAnchorPoint()),
          color(sprite.getColor()),
          opacity(sprite.getOpacity()),
          flippedX(sprite.isFlippedX()),
          flippedY(sprite.isFlippedY()) {}
    void restore(eng::Sprite& sprite) const {
        sprite.setAnchorPoint(anchor);
        sprite.setColor(color);
        sprite.setOpacity(opacity);
        sprite.setFlippedX(flippedX);
        sprite.setFlippedY(flippedY);
    }
    eng::Vec2 anchor;
    eng::Color3B color;
    uint8_t opacity;
    bool flippedX, flippedY;
};

// The hold a background load keeps on its sprite. When the texture cache drops the request
// without answering (it is destroyed), the hold is let go all the same.
struct AsyncLoadTicket {
    // The sprite may lose its other owners while the load runs; this hold keeps it alive until the
    // answer. It is let go exactly once, by the callback or by the destructor.
    explicit AsyncLoadTicket(GXSprite* s) : sprite(s) { sprite->retain(); }
    ~AsyncLoadTicket() {
        if (!answered) sprite->release();
    }
    GXSprite* sprite;
    bool answered = false;
};

}  // namespace

// ---- creation ----

GXSprite::GXSprite() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

GXSprite* GXSprite::create() {
    return make<GXSprite>([](GXSprite* s) { return s->init(); });
}

GXSprite* GXSprite::create(const std::string& file, bool premultiplied) {
    return make<GXSprite>([&](GXSprite* s) { return s->initWithFile(file, premultiplied); });
}

GXSprite* GXSprite::spriteWithFile(const std::string& file) {
    return create(file, true);
}

// Shows the placeholder and only notes the file name; the picture itself is fetched by a later
// loadSpriteTexture().
GXSprite* GXSprite::spriteWithoutLoad(const std::string& file) {
    return make<GXSprite>([&](GXSprite* s) {
        s->loadLazySpriteTexture();
        s->m_spriteFileName = file;
        return true;
    });
}

GXSprite* GXSprite::createWithSpriteFrame(eng::SpriteFrame* frame) {
    if (!frame) return nullptr;
    return make<GXSprite>([&](GXSprite* s) { return s->initWithSpriteFrame(frame); });
}

GXSprite* GXSprite::createWithSpriteFrameName(const std::string& name) {
    return make<GXSprite>([&](GXSprite* s) { return s->initWithSpriteFrameName(name); });
}

GXSprite* GXSprite::createWithSpriteFrame() {
    return make<GXSprite>([](GXSprite* s) {
        // With frame mode set, m_spriteFileName is read as a frame name, not as a file, by a later
        // load.
        s->m_frameMode = true;
        return s->init();
    });
}

GXSprite* GXSprite::createWithTexture(eng::Texture2D* texture, const std::string& name) {
    return make<GXSprite>([&](GXSprite* s) {
        if (!s->initWithTexture(texture)) return false;
        // The name gives the suffix methods something to work on; while it is empty they do
        // nothing, except for a suffix starting with '|'.
        if (!name.empty()) s->m_spriteFileName = name;
        return true;
    });
}

// ---- texture life ----

bool GXSprite::initWithFile(const std::string& file, bool premultiplied) {
    m_loaded = true;
    m_spriteFileName = file;
    // Needs a name: an unnamed temporary would be destroyed, and the setting put back, before the
    // picture is read.
    GXPremultiplySwitch straight(premultiplied);
    return eng::Sprite::initWithFile(file);
}

bool GXSprite::initWithFile(const std::string& file, const eng::Rect& rect, bool premultiplied) {
    m_loaded = true;
    m_spriteFileName = file;
    GXPremultiplySwitch straight(premultiplied);
    return eng::Sprite::initWithFile(file, rect);
}

bool GXSprite::initWithSpriteFrame(eng::SpriteFrame* frame) {
    m_loaded = true;
    m_frameMode = true;
    return eng::Sprite::initWithSpriteFrame(frame);
}

bool GXSprite::initWithSpriteFrameName(const std::string& name) {
    // Stored so that the frame can be looked up again after an unload.
    m_spriteFileName = name;
    return initWithSpriteFrame(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void GXSprite::loadLazySpriteTexture() {
    // Without the placeholder picture the sprite simply shows nothing.
    if (!eng::Sprite::initWithFile(kLazyPicture)) eng::Sprite::init();
    m_loaded = false;
}

void GXSprite::loadSpriteTexture(bool async) {
    if (m_loaded) return;
    // Set before the answer arrives, so a second call during a background load does not start
    // another one.
    m_loaded = true;
    // Frames come from the cache at once, so `async` makes no difference here.
    if (m_frameMode) {
        SpriteLooks looks(*this);
        initWithSpriteFrameName(m_spriteFileName);
        looks.restore(*this);
    } else if (async) {
        // Shared by both callbacks, so there is one hold per request. If both are destroyed
        // unused, the ticket goes with them and releases the sprite.
        auto ticket = std::make_shared<AsyncLoadTicket>(this);
        eng::TextureCache::getInstance()->addImageAsync(
            m_spriteFileName,
            [ticket](eng::Texture2D* texture) {
                // Marked before the callback, which does the release itself; otherwise the
                // ticket's destructor would release a second time.
                ticket->answered = true;
                ticket->sprite->asyncLoadCallback(texture, true);
            },
            [ticket]() {
                ticket->answered = true;
                ticket->sprite->asyncLoadFailCallback();
            });
    } else {
        // No hold was taken for a direct load, hence no release.
        asyncLoadCallback(eng::TextureCache::getInstance()->addImage(m_spriteFileName), false);
    }
}

void GXSprite::loadSpriteTexture(const std::string& file, bool async, bool premultiplied) {
    m_spriteFileName = file;
    // Forces the load even when a picture is already shown or the name is the same.
    m_loaded = false;
    // The switch lasts only until this method returns, which a background load may outlive, so it
    // is left alone when `async` is set. Only a direct load with `premultiplied` false turns
    // premultiplying off.
    GXPremultiplySwitch straight(async || premultiplied);
    loadSpriteTexture(async);
}

void GXSprite::asyncLoadCallback(eng::Texture2D* texture, bool release) {
    // On null the sprite keeps the picture it has.
    if (texture) showWholeTexture(texture);
    // The parameter hides the method of the same name, hence this->. It stays last because it may
    // destroy the sprite.
    if (release) this->release();
}

// Leaves the shown picture as it is and only gives back the hold taken for the request.
void GXSprite::asyncLoadFailCallback() {
    release();
}

void GXSprite::showWholeTexture(eng::Texture2D* texture) {
    SpriteLooks looks(*this);
    // Takes the full, unrotated texture, so a smaller rectangle from the previous picture does not
    // carry over.
    initWithTexture(texture, eng::Rect(eng::Vec2::ZERO, texture->getContentSize()), false);
    looks.restore(*this);
}

// Goes back to the placeholder but keeps the file name, so loadSpriteTexture() can bring the
// picture back. The anchor is saved because the placeholder's initialisation resets it.
void GXSprite::unloadSpriteTexture() {
    if (!m_loaded) return;
    eng::Vec2 anchor = getAnchorPoint();
    loadLazySpriteTexture();
    setAnchorPoint(anchor);
}

// ---- texture variants ----

void GXSprite::loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) {
    // A leading '|' means replace rather than extend: with suffix "|" and extra "b.png" the sprite
    // loads b.png, whatever its present name.
    if (!suffix.empty() && suffix[0] == '|') {
        loadSpriteTexture(extra, async, true);
        return;
    }
    if (m_spriteFileName.empty()) return;
    std::string name = GXUtils::addFileSuffix(m_spriteFileName, suffix, extra);
    // An unchanged name needs no reload.
    if (name != m_spriteFileName) loadSpriteTexture(name, async, true);
}

void GXSprite::loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) {
    if (!suffix.empty() && suffix[0] == '|') {
        // A replaced name holds no suffix to cut off, so the way back is the normal file name.
        loadSpriteTexture(getNormalFileName(), async, true);
        return;
    }
    if (m_spriteFileName.empty()) return;
    std::string name = GXUtils::removeFileSuffix(m_spriteFileName, suffix);
    if (name != m_spriteFileName) loadSpriteTexture(name, async, true);
}

void GXSprite::setEnabled(bool enabled, bool recursive) {
    GXBase::setEnabled(enabled, recursive);
    // Without a disabled suffix only the GXBase state changes and the picture stays.
    if (!hasDisabledSuffix()) return;
    if (enabled) {
        // Loaded directly, not in the background, so the picture changes within this call.
        loadSpriteTextureRemoveSuffix(getDisabledSuffix(), false);
    } else {
        loadSpriteTextureAddSuffix(getDisabledSuffix(), getDisabledSuffixExtra(), false);
    }
}

void GXSprite::applyGrayProgram(bool gray) {
    setProgramState(nullptr);
    // Turning gray off passes null; a program set before the gray one is not remembered here.
    setGLProgram(gray ? GXSpriteShaderGray::getShader() : nullptr);
}

// ---- rectangles ----

eng::Rect GXSprite::getContentRectInNode() {
    return eng::Rect(eng::Vec2::ZERO, getContentSize());
}

eng::Rect GXSprite::getContentRectInWorld() {
    return getNodeToWorldTransform().toAffine().apply(getContentRectInNode());
}

// Counts the sprite's own scale only. A 100 x 40 sprite at scale 0.5 gives 50 x 20 even under a
// parent scaled by 2, where the world rectangle measures 100 x 40.
eng::Size GXSprite::getContentScaleSize() {
    const eng::Size& size = getContentSize();
    return eng::Size(size.width * getScale(), size.height * getScale());
}

// ---- cloning ----

GXBase* GXSprite::clone(bool copyTouch, bool cloneChildren) {
    GXSprite* copy = create();
    if (!copy) return nullptr;
    // Done before the looks are copied, since initialising resets them. The texture is shared with
    // the copy, along with its rectangle and rotation.
    if (m_texture) copy->initWithTexture(m_texture.get(), getTextureRect(), isTextureRectRotated());
    copy->m_spriteFileName = m_spriteFileName;
    copy->m_frameMode = m_frameMode;
    // A copy of an unloaded sprite stays unloaded and can load its picture later by the copied
    // name.
    copy->m_loaded = m_loaded;
    copyProperties(this, copy, copyTouch);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    copy->setBlendFunc(getBlendFunc());
    copy->setFlippedX(isFlippedX());
    copy->setFlippedY(isFlippedY());
    // Checked first so that the copy gets a protected node only when this sprite has one.
    if (m_protected.has())
        cloneSubNodes(m_protected.peek(), copy->getProtectedNode(), copyTouch, cloneChildren);
    cloneSubNodes(this, copy, copyTouch, cloneChildren);
    return copy;
}

// ---- engine node ----

void GXSprite::onEnter() {
    doOnEnter();
    eng::Sprite::onEnter();
    // The protected node is not among the children, so the engine's call above does not reach it;
    // the other scene events below are passed on in the same way.
    m_protected.onEnter();
}

void GXSprite::onExit() {
    doOnExit();
    eng::Sprite::onExit();
    m_protected.onExit();
}

void GXSprite::onEnterTransitionDidFinish() {
    eng::Sprite::onEnterTransitionDidFinish();
    m_protected.onEnterTransitionDidFinish();
}

void GXSprite::onExitTransitionDidStart() {
    eng::Sprite::onExitTransitionDidStart();
    m_protected.onExitTransitionDidStart();
}

void GXSprite::cleanup() {
    eng::Sprite::cleanup();
    m_protected.cleanup();
}

void GXSprite::visit(eng::Renderer* renderer, const eng::Mat4& parentTransform, uint32_t parentFlags) {
    // Without a protected node the engine's own drawing order is enough.
    if (!m_protected.has()) {
        eng::Sprite::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The engine's visit() is bypassed from here on, so visibility has to be tested by hand.
    if (!m_visible) return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    m_protected.visitAround(this, renderer, m_modelViewTransform, flags);
}

void GXSprite::updateDisplayedColor(const eng::Color3B& parentColor) {
    eng::Sprite::updateDisplayedColor(parentColor);
    m_protected.updateDisplayed(this);
}

void GXSprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    eng::Sprite::updateDisplayedOpacity(parentOpacity);
    // Comes after the engine's update because it reads the sprite's displayed opacity, not
    // `parentOpacity`.
    m_protected.updateDisplayed(this);
}
