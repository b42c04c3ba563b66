#pragma once

#include <GLES2/gl2.h>

namespace eng {

// Source and destination factors of GL blending. (GL_ONE, GL_ZERO) means blending off.
// A GL_SRC_ALPHA source factor applies to the colour only: alpha is blended with GL_ONE, so that
// straight-alpha pictures drawn into a render texture leave it premultiplied.
struct BlendFunc {
    GLenum src = GL_ONE;
    GLenum dst = GL_ONE_MINUS_SRC_ALPHA;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }
    bool isDisabled() const { return src == GL_ONE && dst == GL_ZERO; }

    static const BlendFunc DISABLE;                  // ONE, ZERO: replaces what is below
    static const BlendFunc ALPHA_PREMULTIPLIED;      // ONE, ONE_MINUS_SRC_ALPHA: the default
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
    static const BlendFunc ADDITIVE;                 // SRC_ALPHA, ONE
};

// The blend equations a node may ask for (through GLStateCache inside a custom command).
enum class BlendEquation { Add, Subtract, ReverseSubtract };

}  // namespace eng
