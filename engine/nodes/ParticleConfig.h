#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Value.h"
#include "engine/base/Vec2.h"
#include "engine/render/BlendFunc.h"

namespace eng {

// Everything a particle emitter is configured with, as read from a particle property list.
// Every key is optional: a missing one keeps the default below. Angles are in degrees
// (counter-clockwise from the x axis for the emission angle), times in seconds, sizes in points.
struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };
    static constexpr float kDurationForever = -1.0f;
    static constexpr float kSameAsStart = -1.0f;   // finish size or end radius equal to the start
    static constexpr int kMaxParticleLimit = 10000;  // a list asking for more is refused

    int maxParticles = 100;
    float duration = kDurationForever;
    Mode mode = Mode::Gravity;
    float angle = 90.0f, angleVar = 0.0f;
    float life = 1.0f, lifeVar = 0.0f;
    Color4F startColor{1.0f, 1.0f, 1.0f, 1.0f}, startColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    Color4F endColor{1.0f, 1.0f, 1.0f, 0.0f}, endColorVar{0.0f, 0.0f, 0.0f, 0.0f};
    float startSize = 16.0f, startSizeVar = 0.0f;
    float endSize = kSameAsStart, endSizeVar = 0.0f;
    float startSpin = 0.0f, startSpinVar = 0.0f;
    float endSpin = 0.0f, endSpinVar = 0.0f;
    Vec2 sourcePosition, posVar;
    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;

    // gravity mode
    Vec2 gravity;
    float speed = 0.0f, speedVar = 0.0f;
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
    bool rotationIsDir = false;

    // radius mode
    float startRadius = 0.0f, startRadiusVar = 0.0f;   // "maxRadius"
    float endRadius = kSameAsStart, endRadiusVar = 0.0f;   // "minRadius"
    float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;

    std::string textureFileName;
    std::string textureImageData;   // base64 of a gzip-compressed picture

    static ParticleConfig fromValueMap(const ValueMap& map);
};

}  // namespace eng
