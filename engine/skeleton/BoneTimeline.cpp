/*
 * Poses one property of one bone: apply() takes the interpolated key values, blendTowardSetup()
 * takes neutral ones, and both pass them to blend(), which moves the local pose towards setup plus
 * values. Blending starts from the pose that earlier calls left, so their order matters when alpha
 * is below 1. World transforms have to be updated afterwards.
 */
#include "engine/skeleton/BoneTimeline.h"

#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace eng::skel {

namespace {

// The turn from `from` to `to` the short way round, in -180..180.
float shortestTurn(float from, float to) {
    // fmod keeps the sign of the difference, so one correction is enough: 350 to 10 gives -340,
    // then 20.
    float turn = std::fmod(to - from, 360.0f);
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    return turn;
}

}  // namespace

void BoneTimeline::apply(Skeleton& skeleton, float, float time, std::vector<Event>*, float alpha) const {
    float values[2] = {0.0f, 0.0f};
    if (valuesAt(time, values)) blend(skeleton, values, alpha);
}

void BoneTimeline::blendTowardSetup(Skeleton& skeleton, float alpha) const {
    // Scale keys multiply the setup value, so 1 changes nothing; the other properties add, so
    // theirs is 0.
    const float unit = m_property == Property::Scale ? 1.0f : 0.0f;
    const float values[2] = {unit, unit};
    blend(skeleton, values, alpha);
}

void BoneTimeline::blend(Skeleton& skeleton, const float* values, float alpha) const {
    Bone& bone = *skeleton.getBones()[static_cast<size_t>(m_boneIndex)];
    const BoneData& setup = bone.getData();
    switch (m_property) {
        case Property::Rotate:
            // The sum is not wrapped: from 350 towards 10 at alpha 0.5 it becomes 360.
            bone.rotation += shortestTurn(bone.rotation, setup.rotation + values[0]) * alpha;
            break;
        case Property::Translate:
            bone.x += (setup.x + values[0] - bone.x) * alpha;
            bone.y += (setup.y + values[1] - bone.y) * alpha;
            break;
        case Property::Scale:
            bone.scaleX += (setup.scaleX * values[0] - bone.scaleX) * alpha;
            bone.scaleY += (setup.scaleY * values[1] - bone.scaleY) * alpha;
            break;
        case Property::Shear:
            bone.shearX += (setup.shearX + values[0] - bone.shearX) * alpha;
            bone.shearY += (setup.shearY + values[1] - bone.shearY) * alpha;
            break;
    }
}

}  // namespace eng::skel
