#pragma once

#include "engine/base/Vec2.h"
#include "engine/skeleton/BoneData.h"

namespace eng::skel {

// A bone of a skeleton instance: its local pose (set by animations) and the world transform
// computed from it and its parent. World space is the skeleton's own, y up, angles
// counter-clockwise. The world transform maps bone space: (x, y) -> (a x + b y + worldX, c x + d y + worldY).
class Bone {
public:
    Bone(const BoneData& data, Bone* parent) : m_data(data), m_parent(parent) { setToSetupPose(); }

    const BoneData& getData() const { return m_data; }
    Bone* getParent() const { return m_parent; }

    float x = 0.0f, y = 0.0f, rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f, shearX = 0.0f, shearY = 0.0f;
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, worldX = 0.0f, worldY = 0.0f;

    void setToSetupPose();
    void updateWorldTransform();  // the parent's must be current

    float getWorldRotationX() const;  // degrees
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    Vec2 localToWorld(const Vec2& local) const;

private:
    const BoneData& m_data;
    Bone* m_parent;
};

}  // namespace eng::skel
