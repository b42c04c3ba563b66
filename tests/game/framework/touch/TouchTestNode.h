#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/framework/touch/GXBase.h"

namespace touch_test {

// The smallest interactive node: an engine node with GXBase, hit over its content rectangle.
// It records the texture-variant and gray requests GXBase makes of a node kind.
class TouchTestNode : public eng::Node, public GXBase {
public:
    static TouchTestNode* create(const eng::Size& size);  // autoreleased, anchor (0, 0)

    eng::Node* nodeInstance() const override { return const_cast<TouchTestNode*>(this); }
    void onEnter() override;
    void onExit() override;

    void loadSpriteTexture(bool) override { m_textureLog.push_back("load"); }
    void unloadSpriteTexture() override { m_textureLog.push_back("unload"); }
    eng::Size getContentScaleSize() override;
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectInNode() override { return eng::Rect(eng::Vec2::ZERO, getContentSize()); }
    GXBase* clone(bool copyTouch, bool cloneChildren) override;
    void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) override;
    void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) override;

    std::vector<std::string> m_textureLog;  // "+suffix extra", "-suffix"
    std::vector<bool> m_grayLog;            // each program swap

protected:
    void applyGrayProgram(bool gray) override { m_grayLog.push_back(gray); }

private:
    TouchTestNode() = default;
};

}  // namespace touch_test
