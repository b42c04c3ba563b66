#pragma once

#include "engine/render/Image.h"

// Keeps the engine's image loader from premultiplying alpha while it lives, when the picture is
// wanted straight; the previous setting comes back afterwards.
class GXPremultiplySwitch {
public:
    explicit GXPremultiplySwitch(bool premultiplied)
        : m_previous(eng::Image::isPNGPremultipliedAlphaEnabled()) {
        if (!premultiplied) eng::Image::setPNGPremultipliedAlphaEnabled(false);
    }
    ~GXPremultiplySwitch() { eng::Image::setPNGPremultipliedAlphaEnabled(m_previous); }
    GXPremultiplySwitch(const GXPremultiplySwitch&) = delete;
    GXPremultiplySwitch& operator=(const GXPremultiplySwitch&) = delete;

private:
    bool m_previous;
};
