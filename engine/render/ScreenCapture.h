#pragma once

#include <functional>

#include "engine/base/Vec2.h"

namespace eng {

class Image;

// Pictures of the running scene, and the capture state that drawing code may read.
//
// While a capture draws, isCapturing() is true and getCaptureOffset() says where the captured
// node's origin was moved to; nodes that work in screen pixels (scissor boxes, parallax layers)
// use these to place themselves in the picture instead of on the screen. The engine's own
// captures set them, and code that draws its own captures through a RenderTexture brackets the
// drawing with beginCapture()/endCapture(). Main (GL) thread only.
class ScreenCapture {
public:
    // Draws the running scene and the notification node over it, as the screen shows them, into
    // `image`: the frame size in pixels, rows top first, premultiplied alpha. False + log without
    // a scene or renderer.
    static bool captureScreen(Image& image);
    // The same once the next frame has been drawn; the callback gets the image, or null.
    static void captureScreen(std::function<void(Image* image)> callback);

    static void beginCapture(const Vec2& offset, bool atFrameSize);
    static void endCapture();
    static bool isCapturing() { return s_capturing; }
    static const Vec2& getCaptureOffset() { return s_offset; }
    static bool isCaptureAtFrameSize() { return s_atFrameSize; }

private:
    static bool s_capturing;
    static bool s_atFrameSize;
    static Vec2 s_offset;
};

}  // namespace eng
