#pragma once

#include "engine/skeleton/CurveTimeline.h"

namespace eng::skel {

// Keys of one bone property, relative to the setup pose: rotate adds an angle (one value),
// translate and shear add (x, y), scale multiplies the setup scale by (x, y).
class BoneTimeline : public CurveTimeline {
public:
    enum class Property { Rotate, Translate, Scale, Shear };

    BoneTimeline(Property property, int boneIndex)
        : CurveTimeline(property == Property::Rotate ? 1 : 2), m_property(property), m_boneIndex(boneIndex) {}

    Property getProperty() const { return m_property; }
    int getBoneIndex() const { return m_boneIndex; }
    void apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               float alpha) const override;
    // Moves the keyed property back towards the setup pose by alpha: how an animation being
    // mixed out lets go of what the animation mixed in does not key.
    void blendTowardSetup(Skeleton& skeleton, float alpha) const;
    bool keysSameProperty(const BoneTimeline& other) const {
        return m_property == other.m_property && m_boneIndex == other.m_boneIndex;
    }

private:
    void blend(Skeleton& skeleton, const float* values, float alpha) const;  // towards setup + values

    Property m_property;
    int m_boneIndex;
};

}  // namespace eng::skel
