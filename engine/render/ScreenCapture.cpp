/*
 * Draws the running scene once more into a frame-sized render texture and reads the pixels back
 * into an image. The static flags and offset are shared state: they are set before the first node
 * is visited and reset once the texture's end() has returned. The callback form postpones the same
 * work to the director's next-frame callback.
 */
#include "engine/render/ScreenCapture.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {

bool ScreenCapture::s_capturing = false;
bool ScreenCapture::s_atFrameSize = false;
Vec2 ScreenCapture::s_offset;

void ScreenCapture::beginCapture(const Vec2& offset, bool atFrameSize) {
    s_capturing = true;
    s_atFrameSize = atFrameSize;
    s_offset = offset;
}

void ScreenCapture::endCapture() {
    // Resets instead of restoring an earlier state, so begin/end pairs do not nest.
    s_capturing = false;
    s_atFrameSize = false;
    s_offset = Vec2::ZERO;
}

bool ScreenCapture::captureScreen(Image& image) {
    Director* director = Director::getInstance();
    Scene* scene = director->getRunningScene();
    Renderer* renderer = director->getRenderer();
    if (!scene || !renderer) {
        engineLog("ScreenCapture", "nothing to capture: no running scene or no renderer");
        return false;
    }
    const Size& frame = director->getFrameSize();
    RefPtr<RenderTexture> target(RenderTexture::create(static_cast<int>(std::lround(frame.width)),
                                                       static_cast<int>(std::lround(frame.height))));
    // Leaving before beginCapture() keeps a failed creation from switching the capture state on.
    if (!target) return false;
    // The screen's mapping of design points to pixels, with the picture's corner at the frame's.
    Rect viewport = director->getViewportPixels();
    // The shift is in pixels and is not scaled: with the viewport's corner at (0, 60) and a scale
    // of 2, point (100, 50) lands on (200, 160).
    Mat4 toPixels = Mat4::translation(viewport.getMinX(), viewport.getMinY()) *
                    Mat4::scale(director->getScaleX(), director->getScaleY());
    beginCapture(Vec2::ZERO, true);
    // Immediate mode has the drawing executed by end(), so the pixels exist when readPixels()
    // runs.
    target->setImmediateMode(true);
    target->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
    scene->visit(renderer, toPixels, Node::FLAGS_TRANSFORM_DIRTY);
    if (Node* overlay = director->getNotificationNode()) overlay->visit(renderer, toPixels, Node::FLAGS_TRANSFORM_DIRTY);
    target->end();
    endCapture();
    return target->readPixels(image, true);
}

void ScreenCapture::captureScreen(std::function<void(Image* image)> callback) {
    Director::getInstance()->setNextFrameCallback([callback] {
        RefPtr<Image> image(Image::create());
        callback(captureScreen(*image) ? image.get() : nullptr);
    });
}

}  // namespace eng
