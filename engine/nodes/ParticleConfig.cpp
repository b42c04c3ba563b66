/*
 * Turns a particle property list, already loaded as a ValueMap, into a ParticleConfig.
 * fromValueMap starts from a default-constructed config and hands its fields by reference to small
 * helpers that overwrite a field when its key is present and not null. The helpers differ by field
 * type: reals and strings share one overloaded name, while integers and colours have their own.
 * The result is a plain value that ParticleSystemQuad::create checks further before building a
 * system from it.
 */
#include "engine/nodes/ParticleConfig.h"

#include <algorithm>

#include "engine/base/NumberCast.h"

namespace eng {

namespace {

// A null entry counts as a missing one, so the field keeps what it held before the call.
void read(const ValueMap& map, const char* key, float& field) {
    auto found = map.find(key);
    if (found != map.end() && !found->second.isNull()) field = found->second.asFloat();
}

// Integers are read as reals (the lists store them either way) and clamped into range.
template <typename Integer>
void readInteger(const ValueMap& map, const char* key, Integer& field) {
    auto found = map.find(key);
    if (found != map.end() && !found->second.isNull()) {
        field = clampedInteger<Integer>(found->second.asDouble(), field);
    }
}

void read(const ValueMap& map, const char* key, std::string& field) {
    auto found = map.find(key);
    if (found != map.end() && !found->second.isNull()) field = found->second.asString();
}

// Builds four keys from the prefix, such as startColorRed and startColorAlpha. Each channel is
// looked up separately, so a list that gives just the alpha keeps the default red, green and blue.
void readColor(const ValueMap& map, const std::string& prefix, Color4F& color) {
    read(map, (prefix + "Red").c_str(), color.r);
    read(map, (prefix + "Green").c_str(), color.g);
    read(map, (prefix + "Blue").c_str(), color.b);
    read(map, (prefix + "Alpha").c_str(), color.a);
}

}  // namespace

ParticleConfig ParticleConfig::fromValueMap(const ValueMap& map) {
    ParticleConfig c;
    readInteger(map, "maxParticles", c.maxParticles);
    // Only the lower bound is applied here. A count above kMaxParticleLimit is left as read,
    // because ParticleSystemQuad::create compares it with the limit to refuse the list.
    c.maxParticles = std::max(0, c.maxParticles);
    read(map, "duration", c.duration);
    // The mode goes through an int so that readInteger can fill it. Just 1 selects Radius; another
    // number, such as 2, gives Gravity.
    int emitterType = static_cast<int>(c.mode);
    readInteger(map, "emitterType", emitterType);
    c.mode = emitterType == 1 ? Mode::Radius : Mode::Gravity;
    read(map, "angle", c.angle);
    read(map, "angleVariance", c.angleVar);
    read(map, "particleLifespan", c.life);
    read(map, "particleLifespanVariance", c.lifeVar);
    readColor(map, "startColor", c.startColor);
    readColor(map, "startColorVariance", c.startColorVar);
    readColor(map, "finishColor", c.endColor);
    readColor(map, "finishColorVariance", c.endColorVar);
    read(map, "startParticleSize", c.startSize);
    read(map, "startParticleSizeVariance", c.startSizeVar);
    read(map, "finishParticleSize", c.endSize);
    read(map, "finishParticleSizeVariance", c.endSizeVar);
    read(map, "rotationStart", c.startSpin);
    read(map, "rotationStartVariance", c.startSpinVar);
    read(map, "rotationEnd", c.endSpin);
    read(map, "rotationEndVariance", c.endSpinVar);
    read(map, "sourcePositionx", c.sourcePosition.x);
    read(map, "sourcePositiony", c.sourcePosition.y);
    read(map, "sourcePositionVariancex", c.posVar.x);
    read(map, "sourcePositionVariancey", c.posVar.y);
    readInteger(map, "blendFuncSource", c.blend.src);
    readInteger(map, "blendFuncDestination", c.blend.dst);

    // The settings of both modes are read whichever mode was chosen; the simulation later uses the
    // set that matches c.mode.
    read(map, "gravityx", c.gravity.x);
    read(map, "gravityy", c.gravity.y);
    read(map, "speed", c.speed);
    read(map, "speedVariance", c.speedVar);
    read(map, "radialAcceleration", c.radialAccel);
    read(map, "radialAccelVariance", c.radialAccelVar);
    read(map, "tangentialAcceleration", c.tangentialAccel);
    read(map, "tangentialAccelVariance", c.tangentialAccelVar);
    // The flag is read as a real, so a number other than 0 turns it on, and a missing key leaves
    // it as it was.
    float isDir = c.rotationIsDir ? 1.0f : 0.0f;
    read(map, "rotationIsDir", isDir);
    c.rotationIsDir = isDir != 0.0f;

    // The list's maximum radius is where a particle starts and its minimum is where it ends, so
    // particles spiral inwards when the first is the larger.
    read(map, "maxRadius", c.startRadius);
    read(map, "maxRadiusVariance", c.startRadiusVar);
    read(map, "minRadius", c.endRadius);
    read(map, "minRadiusVariance", c.endRadiusVar);
    read(map, "rotatePerSecond", c.rotatePerSecond);
    read(map, "rotatePerSecondVariance", c.rotatePerSecondVar);

    read(map, "textureFileName", c.textureFileName);
    // Kept as the text found in the list; decoding waits until ParticleSystemQuad::loadTexture
    // finds no picture file to use.
    read(map, "textureImageData", c.textureImageData);
    return c;
}

}  // namespace eng
