#include "engine/nodes/ParticleConfig.h"

namespace eng {

namespace {

void read(const ValueMap& map, const char* key, float& field) {
    auto found = map.find(key);
    if (found != map.end() && !found->second.isNull()) field = found->second.asFloat();
}

void read(const ValueMap& map, const char* key, std::string& field) {
    auto found = map.find(key);
    if (found != map.end() && !found->second.isNull()) field = found->second.asString();
}

void readColor(const ValueMap& map, const std::string& prefix, Color4F& color) {
    read(map, (prefix + "Red").c_str(), color.r);
    read(map, (prefix + "Green").c_str(), color.g);
    read(map, (prefix + "Blue").c_str(), color.b);
    read(map, (prefix + "Alpha").c_str(), color.a);
}

}  // namespace

ParticleConfig ParticleConfig::fromValueMap(const ValueMap& map) {
    ParticleConfig c;
    float number = static_cast<float>(c.maxParticles);
    read(map, "maxParticles", number);
    c.maxParticles = number < 0.0f ? 0 : static_cast<int>(number);
    read(map, "duration", c.duration);
    number = static_cast<float>(c.mode);
    read(map, "emitterType", number);
    c.mode = static_cast<int>(number) == 1 ? Mode::Radius : Mode::Gravity;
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
    float src = static_cast<float>(c.blend.src), dst = static_cast<float>(c.blend.dst);
    read(map, "blendFuncSource", src);
    read(map, "blendFuncDestination", dst);
    c.blend = BlendFunc{static_cast<GLenum>(src), static_cast<GLenum>(dst)};

    read(map, "gravityx", c.gravity.x);
    read(map, "gravityy", c.gravity.y);
    read(map, "speed", c.speed);
    read(map, "speedVariance", c.speedVar);
    read(map, "radialAcceleration", c.radialAccel);
    read(map, "radialAccelVariance", c.radialAccelVar);
    read(map, "tangentialAcceleration", c.tangentialAccel);
    read(map, "tangentialAccelVariance", c.tangentialAccelVar);
    float isDir = c.rotationIsDir ? 1.0f : 0.0f;
    read(map, "rotationIsDir", isDir);
    c.rotationIsDir = isDir != 0.0f;

    read(map, "maxRadius", c.startRadius);
    read(map, "maxRadiusVariance", c.startRadiusVar);
    read(map, "minRadius", c.endRadius);
    read(map, "minRadiusVariance", c.endRadiusVar);
    read(map, "rotatePerSecond", c.rotatePerSecond);
    read(map, "rotatePerSecondVariance", c.rotatePerSecondVar);

    read(map, "textureFileName", c.textureFileName);
    read(map, "textureImageData", c.textureImageData);
    return c;
}

}  // namespace eng
