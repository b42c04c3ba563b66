/*
 * Shows a picture through a scale-9 sprite placed in the protected node, while the node itself
 * holds the size. A load goes through initScale9Sprite, which swaps the child, then
 * loadTextureAfter, which sets name and size, and ends in refreshScale9Sprite, which fits the
 * child to the node. Cap insets, blending and gray state are kept on the node's side and applied
 * again to each new child, so they outlast a change of picture.
 */
#include "game/framework/nodes/GXSpriteImageView.h"

#include "engine/nodes/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "game/effects/GXSpriteShaderGray.h"
#include "game/framework/nodes/GXPremultiplySwitch.h"

GXSpriteImageView* GXSpriteImageView::create() {
    return make<GXSpriteImageView>([](GXSpriteImageView* s) { return s->init(); });
}

GXSpriteImageView* GXSpriteImageView::create(const std::string& file, bool premultiplied) {
    return make<GXSpriteImageView>(
        [&](GXSpriteImageView* s) { return s->initWithFile(file, premultiplied); });
}

// Also runs at the start of both initWithFile forms, so it has to drop a child left from an
// earlier picture. An initWithFile that fails after this point therefore leaves no picture.
bool GXSpriteImageView::init() {
    if (!GXSprite::init()) return false;
    if (m_scale9Sprite) m_scale9Sprite->removeFromParent();
    m_scale9Sprite = nullptr;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// The new child is complete before the old one is removed, which is what lets a failed load keep
// the present picture.
bool GXSpriteImageView::initScale9Sprite(const std::string& file, const eng::Rect* rect) {
    eng::Scale9Sprite* next = nullptr;
    if (rect) {
        eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(file);
        if (texture)
            next = eng::Scale9Sprite::createWithSpriteFrame(
                eng::SpriteFrame::createWithTexture(texture, *rect), m_capInsets);
    } else {
        next = eng::Scale9Sprite::create(file, m_capInsets);
    }
    if (!next) return false;
    if (m_scale9Sprite) m_scale9Sprite->removeFromParent();
    m_scale9Sprite = next;
    // Puts the child's lower left corner on the node's origin, so equal sizes cover the same area.
    next->setAnchorPoint(eng::Vec2::ZERO);
    next->setCascadeColorEnabled(true);
    next->setCascadeOpacityEnabled(true);
    // Until setBlendFunc has been called, the child keeps the blending it was created with.
    if (m_scale9BlendSet) next->setBlendFunc(m_scale9Blend);
    applyScale9Program();
    getProtectedNode()->addChild(next);
    return true;
}

// Call after any change of node size, picture or scale-9 mode. With scale-9 off, a 40 x 20 picture
// in a 100 x 60 node keeps its size and gets scales 2.5 and 3.
void GXSpriteImageView::refreshScale9Sprite() {
    if (!m_scale9Sprite) return;
    if (m_scale9Enabled) {
        // Clears the stretch that the other mode may have left; the size alone does the fitting
        // here.
        m_scale9Sprite->setScale(1.0f);
        m_scale9Sprite->setContentSize(getContentSize());
        return;
    }
    eng::Size natural = m_scale9Sprite->getOriginalSize();
    m_scale9Sprite->setContentSize(natural);
    // An empty picture would divide by zero, so its scale stays as it was.
    if (natural.width != 0.0f && natural.height != 0.0f) {
        m_scale9Sprite->setScale(getContentSize().width / natural.width,
                                 getContentSize().height / natural.height);
    }
}

void GXSpriteImageView::setScale9Enabled(bool enabled) {
    m_scale9Enabled = enabled;
    refreshScale9Sprite();
}

void GXSpriteImageView::setCapInsets(const eng::Rect& insets) {
    m_capInsets = insets;
    if (m_scale9Sprite) m_scale9Sprite->setCapInsets(insets);
}

// The size is recorded even while keeping is off, so turning it on later holds the last size set
// here. With keeping on and nothing recorded, the first size is still taken: 100 x 50 sticks and a
// later 200 x 200 is ignored.
void GXSpriteImageView::setContentSize(const eng::Size& size) {
    if (!m_keepContentSize || m_keptContentSize == eng::Size::ZERO) {
        m_keptContentSize = size;
        eng::Node::setContentSize(size);
    }
    refreshScale9Sprite();
}

void GXSpriteImageView::setBlendFunc(const eng::BlendFunc& blend) {
    m_scale9Blend = blend;
    m_scale9BlendSet = true;
    if (m_scale9Sprite) m_scale9Sprite->setBlendFunc(blend);
}

bool GXSpriteImageView::initWithFile(const std::string& file, bool premultiplied) {
    if (!init()) return false;
    {
        // The switch lives only for this block, around the picture load, and is gone before
        // loadTextureAfter runs.
        GXPremultiplySwitch straight(premultiplied);
        if (!initScale9Sprite(file)) return false;
    }
    loadTextureAfter(file);
    return true;
}

bool GXSpriteImageView::initWithFile(const std::string& file, const eng::Rect& rect, bool premultiplied) {
    if (!init()) return false;
    {
        GXPremultiplySwitch straight(premultiplied);
        if (!initScale9Sprite(file, &rect)) return false;
    }
    loadTextureAfter(file);
    return true;
}

void GXSpriteImageView::loadTextureAfter(const std::string& file) {
    m_loaded = true;
    m_spriteFileName = file;
    if (m_scale9Sprite) {
        // A kept size is set directly too: the node may have taken the placeholder's size.
        bool keep = m_keepContentSize && m_keptContentSize != eng::Size::ZERO;
        // Goes past this class's setContentSize, which would record the picture's own size as the
        // kept one.
        eng::Node::setContentSize(keep ? m_keptContentSize : m_scale9Sprite->getContentSize());
        m_scale9Sprite->setColor(eng::Color3B::WHITE);
        m_scale9Sprite->setOpacity(255);
    }
    refreshScale9Sprite();
}

// A failed load also sets m_loaded, so further calls return at once instead of trying the file
// again.
void GXSpriteImageView::loadSpriteTexture(bool) {
    if (m_loaded) return;
    // A picture that cannot be loaded leaves the present one.
    if (initScale9Sprite(m_spriteFileName)) {
        loadTextureAfter(m_spriteFileName);
    } else {
        m_loaded = true;
    }
}

// m_spriteFileName is left alone, since loadSpriteTexture needs it to bring the real picture back.
// The node takes the placeholder's size even when a size is kept; loadTextureAfter restores it.
void GXSpriteImageView::loadLazySpriteTexture() {
    if (initScale9Sprite(kLazyPicture)) {
        eng::Node::setContentSize(m_scale9Sprite->getContentSize());
        refreshScale9Sprite();
    }
    m_loaded = false;
}

void GXSpriteImageView::asyncLoadCallback(eng::Texture2D*, bool release) {
    // The parameter hides the method of the same name, hence this->. The hold has to be dropped
    // although the texture is not used.
    if (release) this->release();
}

void GXSpriteImageView::setGrayEnabled(bool gray, bool recursive) {
    GXSprite::setGrayEnabled(gray, recursive);
    applyScale9Program();
}

void GXSpriteImageView::applyScale9Program() {
    if (m_scale9Sprite)
        m_scale9Sprite->setGLProgram(isGrayEnabled() ? GXSpriteShaderGray::getShader() : nullptr);
}

// An unloaded sprite gives an unloaded copy that only remembers the file name, so cloning does not
// load its picture.
GXBase* GXSpriteImageView::clone(bool copyTouch, bool cloneChildren) {
    GXSpriteImageView* copy = create();
    if (!copy) return nullptr;
    if (m_spriteFileName.empty()) {
        copy->m_keptContentSize = m_keptContentSize;
    } else if (m_loaded) {
        copy->initWithFile(m_spriteFileName, true);
        copy->setContentSize(m_keptContentSize);
    } else {
        copy->m_spriteFileName = m_spriteFileName;
        copy->m_loaded = false;
        copy->m_keptContentSize = m_keptContentSize;
    }
    copyProperties(this, copy, copyTouch);
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    if (m_scale9BlendSet) copy->setBlendFunc(m_scale9Blend);
    // Turned on only after the size was handed over, because setContentSize takes any size while
    // keeping is off.
    copy->keepContentSize(m_keepContentSize);
    copy->setCapInsets(m_capInsets);
    // Comes after size and insets, as it refits the copy's child to them.
    copy->setScale9Enabled(m_scale9Enabled);
    cloneSubNodes(this, copy, copyTouch, cloneChildren);
    return copy;
}
