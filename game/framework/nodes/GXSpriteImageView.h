#pragma once

#include <string>

#include "engine/nodes/Scale9Sprite.h"
#include "engine/render/BlendFunc.h"
#include "game/framework/nodes/GXSprite.h"

// A GXSprite whose picture is drawn by a scale-9 sprite held in its protected node: images of
// layout files with cap insets, and buttons. With scale-9 on the picture is sliced to the node's
// size; with it off the whole picture is stretched to it. With keep content size on (and a size
// kept) the node keeps that size whatever is asked or loaded later. Loads are always synchronous.
class GXSpriteImageView : public GXSprite {
public:
    static GXSpriteImageView* create();                                             // no picture
    static GXSpriteImageView* create(const std::string& file, bool premultiplied);  // null when missing

    // Replaces the scale-9 sprite with one on `file` (`rect` of it when given). False, keeping
    // the present one, when the picture cannot be loaded.
    bool initScale9Sprite(const std::string& file, const eng::Rect* rect = nullptr);
    void refreshScale9Sprite();  // sizes the scale-9 sprite to the node
    eng::Scale9Sprite* getScale9Sprite() const { return m_scale9Sprite.get(); }

    bool isScale9Enabled() const { return m_scale9Enabled; }
    void setScale9Enabled(bool enabled);
    const eng::Rect& getCapInsets() const { return m_capInsets; }
    void setCapInsets(const eng::Rect& insets);
    void keepContentSize(bool keep) { m_keepContentSize = keep; }
    bool isKeepContentSize() const { return m_keepContentSize; }
    const eng::Size& getKeptContentSize() const { return m_keptContentSize; }

    void setContentSize(const eng::Size& size) override;  // ignored while a size is kept
    // Blending of the picture (the scale-9 sprite's), also when called through a GXSprite or an
    // engine sprite.
    void setBlendFunc(const eng::BlendFunc& blend) override;

    using GXSprite::initWithFile;
    bool initWithFile(const std::string& file, bool premultiplied) override;
    bool initWithFile(const std::string& file, const eng::Rect& rect, bool premultiplied) override;
    void loadSpriteTexture(bool async) override;  // always synchronous
    using GXSprite::loadSpriteTexture;
    void loadLazySpriteTexture() override;
    void asyncLoadCallback(eng::Texture2D* texture, bool release) override;  // no picture change
    // After a picture was given: loaded, its name, the node's size, white and opaque picture.
    virtual void loadTextureAfter(const std::string& file);
    void setGrayEnabled(bool gray, bool recursive) override;
    GXBase* clone(bool copyTouch, bool cloneChildren) override;

    GXSpriteImageView() = default;

protected:
    bool init() override;

private:
    void applyScale9Program();

    eng::RefPtr<eng::Scale9Sprite> m_scale9Sprite;
    eng::Rect m_capInsets;
    eng::Size m_keptContentSize;
    eng::BlendFunc m_scale9Blend;
    bool m_scale9Enabled = false;
    bool m_keepContentSize = false;
    bool m_scale9BlendSet = false;
};
