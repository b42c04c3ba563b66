#pragma once

#include <string>

#include "engine/base/Color.h"

namespace eng::skel {

// How a slot's picture is mixed with what is drawn below it (pictures are premultiplied).
enum class BlendMode { Normal, Additive, Multiply, Screen };

// The setup pose of one slot: the bone it hangs on, its tint and the attachment it shows.
struct SlotData {
    int index = 0;
    std::string name;
    int bone = 0;
    Color4F color;
    std::string attachmentName;  // "" = nothing shown
    BlendMode blendMode = BlendMode::Normal;
};

}  // namespace eng::skel
