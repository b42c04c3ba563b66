// Screen capture: a node drawn into a picture that becomes the one last screenshot.
#include <cmath>

#include "engine/base/Mat4.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

constexpr int kMaxCapturePixels = 4096;  // per side; larger pictures are refused

// At most one of the two is set: image after a drawn capture, file after captureScreenFromFile.
// Both empty means there is no last screenshot. The texture itself is not held here; it is looked
// up in the cache when asked for.
struct LastScreenshot {
    eng::RefPtr<eng::Image> image;
    std::string file;
};

LastScreenshot& last() {
    static LastScreenshot state;
    return state;
}

// Puts a node back exactly as it was before the capture moved it.
class NodePlacement {
public:
    // The node is kept as a plain pointer, so it must be non-null and outlive this object.
    explicit NodePlacement(eng::Node* node)
        : m_node(node), m_scaleX(node->getScaleX()), m_scaleY(node->getScaleY()), m_anchor(node->getAnchorPoint()),
          m_position(node->getPosition()) {}
    ~NodePlacement() {
        m_node->setAnchorPoint(m_anchor);
        m_node->setScaleX(m_scaleX);
        m_node->setScaleY(m_scaleY);
        m_node->setPosition(m_position);
    }
    NodePlacement(const NodePlacement&) = delete;
    NodePlacement& operator=(const NodePlacement&) = delete;

private:
    eng::Node* m_node;
    float m_scaleX;
    float m_scaleY;
    eng::Vec2 m_anchor;
    eng::Vec2 m_position;
};

// The old screenshot goes first because its texture sits in the cache under the same key. A null
// image would leave no last screenshot at all, so callers return before this when their picture
// failed, which keeps the old one.
eng::Texture2D* becomeLastScreenshot(eng::Image* image) {
    GXUtils::releaseLastScreenShot();
    if (!image) return nullptr;
    last().image = image;
    return eng::TextureCache::getInstance()->addImage(image, GXUtils::kScreenshotTextureKey);
}

// Draws node into a fresh picture of width x height pixels; null when that cannot be done.
eng::RefPtr<eng::Image> drawIntoPicture(eng::Node* node, int width, int height, bool atFrameSize) {
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    if (!renderer) {
        gxLog("captureScreen", "no renderer");
        return nullptr;
    }
    eng::RefPtr<eng::RenderTexture> target(eng::RenderTexture::create(width, height, true));
    // Leaving here, before beginCapture, keeps beginCapture and endCapture paired.
    if (!target) return nullptr;
    // Scissor boxes and other screen-pixel drawing read where the node was moved to.
    eng::ScreenCapture::beginCapture(node->getPosition(), atFrameSize);
    target->setImmediateMode(true);
    // Transparent black, so pixels the node does not cover keep alpha 0.
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    // The identity matrix leaves the parents' transforms out, so the node's position counts
    // directly in picture pixels. The dirty flag makes the transforms be worked out again after
    // the move.
    node->visit(renderer, eng::Mat4::IDENTITY, eng::Node::FLAGS_TRANSFORM_DIRTY);
    target->end();
    eng::ScreenCapture::endCapture();
    return eng::RefPtr<eng::Image>(target->newImage(true));
}

// The rectangle is in design points and is compared with the window in points; width and height
// are the scaled pixel sizes. Negative sizes fail the first test too.
bool rectangleUsable(const eng::Rect& rect, int width, int height) {
    if (width < 1 || height < 1) {
        gxLog("captureScreen", "empty rectangle");
        return false;
    }
    if (width > kMaxCapturePixels || height > kMaxCapturePixels) {
        gxLog("captureScreen", "rectangle larger than the largest picture");
        return false;
    }
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    if (!rect.intersectsRect(eng::Rect(eng::Vec2::ZERO, window))) {
        gxLog("captureScreen", "rectangle off the screen");
        return false;
    }
    return true;
}

}  // namespace

eng::Texture2D* GXUtils::captureScreen(eng::Node* node, const eng::Rect& requested, bool atFrameSize) {
    if (!node) {
        gxLog("captureScreen", "no node");
        return nullptr;
    }
    eng::Director* director = eng::Director::getInstance();
    // Only the width is tested: a rectangle of width 0 is replaced whole, whatever its origin and
    // height.
    const eng::Rect rect = requested.size.width == 0.0f ? eng::Rect(director->getVisibleOrigin(), director->getVisibleSize())
                                                        : requested;
    const float sx = atFrameSize ? director->getScaleX() : 1.0f;
    const float sy = atFrameSize ? director->getScaleY() : 1.0f;
    // Fractions are cut off: 100.5 points at scale 1.5 give 150 pixels, and anything below one
    // pixel becomes 0 and is refused.
    const int width = int(rect.size.width * sx);
    const int height = int(rect.size.height * sy);
    if (!rectangleUsable(rect, width, height)) return nullptr;

    eng::RefPtr<eng::Image> picture;
    {
        // The inner block puts the node back as soon as drawing ends, also when no picture came
        // out.
        NodePlacement placement(node);
        node->setScaleX(node->getScaleX() * sx);
        node->setScaleY(node->getScaleY() * sy);
        node->setAnchorPoint(eng::Vec2::ZERO);
        // With the anchor at zero, the node's own origin lands here: a rectangle origin of (100,
        // 50) at scale 2 gives (-200, -100). The node's earlier position does not enter into it.
        node->setPosition(-rect.origin.x * sx, -rect.origin.y * sy);  // the rectangle's corner on the picture's
        picture = drawIntoPicture(node, width, height, atFrameSize);
    }
    if (!picture) return nullptr;
    return becomeLastScreenshot(picture.get());
}

eng::Texture2D* GXUtils::captureScreen(eng::Node* node, bool atFrameSize) {
    return captureScreen(node, eng::Rect(), atFrameSize);
}

eng::Texture2D* GXUtils::captureScreenFromRender(eng::RenderTexture* render) {
    if (!render) {
        gxLog("captureScreenFromRender", "no render texture");
        return nullptr;
    }
    // What is queued for the render texture must reach it before its pixels are read.
    if (eng::Renderer* renderer = eng::Director::getInstance()->getRenderer()) renderer->render();
    eng::RefPtr<eng::Image> picture(render->newImage(true));
    if (!picture) return nullptr;
    return becomeLastScreenshot(picture.get());
}

eng::Texture2D* GXUtils::captureScreenFromFile(const std::string& file) {
    // Released before loading, since releasing afterwards would drop the new texture if the path
    // is the same. So, unlike the drawn captures, a failed load leaves no last screenshot.
    releaseLastScreenShot();
    eng::Texture2D* texture = eng::TextureCache::getInstance()->addImage(file);
    if (!texture) {
        gxLog("captureScreenFromFile", "cannot load " + file);
        return nullptr;
    }
    last().file = file;
    return texture;
}

eng::Texture2D* GXUtils::getLastScreenShotTexture() {
    eng::TextureCache* cache = eng::TextureCache::getInstanceIfExists();
    if (!cache) return nullptr;
    // A drawn picture is found under the fixed key, a loaded file under its own path. The result
    // can be null although a screenshot is recorded, if the cache has dropped the texture.
    if (eng::Texture2D* texture = cache->getTextureForKey(kScreenshotTextureKey)) return texture;
    return last().file.empty() ? nullptr : cache->getTextureForKey(last().file);
}

// Borrowed: the next capture or release lets go of it, so a caller keeping it longer must hold its
// own reference.
eng::Image* GXUtils::getLastScreenShotImage() { return last().image.get(); }

const std::string& GXUtils::getLastScreenShotFile() { return last().file; }

// Can be called with nothing captured, and does not create a texture cache just to empty it.
void GXUtils::releaseLastScreenShot() {
    last().image.reset();
    eng::TextureCache* cache = eng::TextureCache::getInstanceIfExists();
    if (cache) cache->removeTextureForKey(kScreenshotTextureKey);
    if (!last().file.empty()) {
        // This removes the cache entry for that path even if other code loaded the same file. The
        // path is the key, so it is cleared only afterwards.
        if (cache) cache->removeTextureForKey(last().file);
        last().file.clear();
    }
}
