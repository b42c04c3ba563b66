#pragma once

#include <string>

namespace eng::skel {

// The setup pose of one bone. Angles in degrees, counter-clockwise; lengths in skeleton units.
struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index of the parent bone (always lower than index), -1 for the root
    float length = 0.0f;
    float x = 0.0f, y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float shearX = 0.0f, shearY = 0.0f;
    bool inheritRotation = true;  // false: the bone keeps its own rotation whatever its parent does
    bool inheritScale = true;     // false: the parent's scale does not reach this bone
};

}  // namespace eng::skel
