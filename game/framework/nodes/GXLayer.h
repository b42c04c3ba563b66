#pragma once

#include <string>

#include "engine/nodes/Layer.h"
#include "game/framework/nodes/GXProtectedNode.h"
#include "game/framework/touch/GXBase.h"

// Every interactive container: an engine layer carrying a GXBase. A layer with interactive
// children is hit where they are (its content rectangle encloses theirs), otherwise over its own
// rectangle. Loading and unloading show and hide it with its interactive children's pictures.
// Drawing may be clipped to a rectangle with the scissor box, inside any outer clip; it may own a
// protected node drawn before its children with z order >= 0.
class GXLayer : public eng::Layer, public GXBase {
public:
    static GXLayer* create();  // autoreleased, or null

    // ---- identity ----
    eng::Node* nodeInstance() const override { return const_cast<GXLayer*>(this); }
    static constexpr int kInstanceType = 2;
    int getGXInstanceType() const override { return kInstanceType; }

    // ---- rectangles ----
    // Hook: edges (world space) that always count as content; nothing here.
    virtual void initContentRectInWorldEdge(float& minX, float& minY, float& maxX, float& maxY);
    eng::Size getContentScaleSize() override;    // the size of the world content rectangle
    eng::Rect getContentRectInWorld() override;  // encloses the interactive children
    eng::Rect getContentRectInNode() override;
    virtual eng::Rect getSelfRectInWorld();
    virtual eng::Rect getSelfRectInNode();  // (0, 0, content size)

    // ---- textures of the interactive children ----
    void loadSpriteTexture(bool async) override;  // shows the layer too
    void unloadSpriteTexture() override;          // hides the layer too
    void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) override;
    void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) override;

    // A plain GXLayer with this one's size, properties and interactive children (and plain ones
    // with cloneChildren); its GXBase, autoreleased.
    GXBase* clone(bool copyTouch, bool cloneChildren) override;

    // ---- clipping ----
    // Clips to `rect`, in the parent's space when inParentSpace, else in the layer's own.
    void setClipArea(const eng::Rect& rect, bool inParentSpace);
    void setClipEnabled(bool enabled) { m_clipEnabled = enabled; }
    bool isClipAreaEnabled() const { return m_clipEnabled; }
    const eng::Rect& getClipArea() const { return m_clipRect; }
    bool isClipInParentSpace() const { return m_clipInParentSpace; }

    bool hasProtectedNode() const { return m_protected.has(); }
    eng::Node* getProtectedNode() { return m_protected.get(this); }

    // ---- engine node ----
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;
    void update(float dt) override { eng::Layer::update(dt); }
    void visit(eng::Renderer* renderer, const eng::Mat4& parentTransform, uint32_t parentFlags) override;
    void updateDisplayedColor(const eng::Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

protected:
    GXLayer();

private:
    // The clip box in pixels of the target being drawn (see the .cpp for captures).
    eng::Rect clipBoxInPixels(const eng::Mat4& parentTransform);

    bool m_clipEnabled = false;
    eng::Rect m_clipRect;
    bool m_clipInParentSpace = false;
    eng::Rect m_lastScreenClipBox;  // pixels, from the last frame drawn on screen
    GXProtectedNode m_protected;
};
