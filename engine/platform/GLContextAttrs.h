#pragma once

namespace eng {

// The bits per channel, depth and stencil an application asks of its drawing surface.
struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

}  // namespace eng
