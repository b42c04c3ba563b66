/*
 * Turns a bone's local pose into a world transform: a and c hold its x axis, b and d its y axis.
 * updateWorldTransform reads the parent's stored result without refreshing it, so parents must be
 * updated before their children.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>

#include "engine/base/Geometry.h"

namespace eng::skel {

void Bone::setToSetupPose() {
    x = m_data.x;
    y = m_data.y;
    rotation = m_data.rotation;
    scaleX = m_data.scaleX;
    scaleY = m_data.scaleY;
    shearX = m_data.shearX;
    shearY = m_data.shearY;
}

void Bone::updateWorldTransform() {
    const float rx = degreesToRadians(rotation + shearX);
    const float ry = degreesToRadians(rotation + 90.0f + shearY);
    const float la = std::cos(rx) * scaleX, lb = std::cos(ry) * scaleY;
    const float lc = std::sin(rx) * scaleX, ld = std::sin(ry) * scaleY;
    if (!m_parent) {
        a = la, b = lb, c = lc, d = ld;
        worldX = x;
        worldY = y;
        return;
    }
    float pa = m_parent->a, pb = m_parent->b, pc = m_parent->c, pd = m_parent->d;
    // The origin uses the parent's full matrix, before the inherit flags change pa to pd below.
    worldX = pa * x + pb * y + m_parent->worldX;
    worldY = pc * x + pd * y + m_parent->worldY;
    const float psx = std::sqrt(pa * pa + pc * pc), psy = std::sqrt(pb * pb + pd * pd);
    // A parent axis of length 0 cannot be normalized, so its matrix is then kept.
    if (!m_data.inheritScale && psx > 0.0f && psy > 0.0f) {
        // Keep the parent's rotation and shear, drop its scale.
        pa /= psx, pc /= psx, pb /= psy, pd /= psy;
    }
    if (!m_data.inheritRotation) {
        // Keep the parent's scale (when inherited), drop its rotation and shear.
        const bool scaled = m_data.inheritScale;
        const float det = pa * pd - pb * pc;
        pa = scaled ? psx : 1.0f;
        // The sign of det keeps a mirrored parent mirrored: scaled by 2, -3 it gives pd = -3, or
        // -1 without scale.
        pd = scaled ? (det < 0.0f ? -psy : psy) : (det < 0.0f ? -1.0f : 1.0f);
        pb = pc = 0.0f;
    }
    a = pa * la + pb * lc;
    b = pa * lb + pb * ld;
    c = pc * la + pd * lc;
    d = pc * lb + pd * ld;
}

float Bone::getWorldRotationX() const { return radiansToDegrees(std::atan2(c, a)); }
// A length is never negative, so mirroring does not show here.
float Bone::getWorldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::getWorldScaleY() const { return std::sqrt(b * b + d * d); }

Vec2 Bone::localToWorld(const Vec2& local) const {
    return Vec2(a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY);
}

}  // namespace eng::skel
