#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/nodes/ParticleConfig.h"
#include "engine/scene/Node.h"

namespace eng {

// A particle emitter and its particles, simulated each frame in update(dt).
//   Gravity mode  particles leave at angle +- variance with a speed, pulled by gravity and by
//                 radial and tangential accelerations about the emitter.
//   Radius mode   particles circle the emitter at rotatePerSecond while their radius goes from
//                 the start radius to the end radius over their life.
// Position types: Free particles stay where they were born in the world when the emitter moves;
// Relative ones follow the emitter's parent but not the emitter; Grouped ones move with it.
// Randomness comes from the system's own generator, so a seed makes every run the same.
class ParticleSystem : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };
    static constexpr uint32_t kDefaultSeed = 0x5EED1234u;

    bool initWithConfig(const ParticleConfig& config);  // counts are held to 0..kMaxParticleLimit

    // ---- life ----
    void resetSystem();                 // restarts emission from nothing, keeping the seed's sequence going
    void stopSystem();                  // no more particles are born; live ones finish their lives
    bool isActive() const { return m_active; }
    bool isFull() const { return m_particles.size() >= static_cast<size_t>(m_config.maxParticles); }
    size_t getParticleCount() const { return m_particles.size(); }
    void setAutoRemoveOnFinish(bool remove) { m_autoRemoveOnFinish = remove; }  // leaves its parent when done
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    void setRandomSeed(uint32_t seed) { m_random.seed(seed); }

    // ---- settings ----
    const ParticleConfig& getConfig() const { return m_config; }
    void setPositionType(PositionType type) { m_positionType = type; }
    PositionType getPositionType() const { return m_positionType; }
    void setDuration(float seconds) { m_config.duration = seconds; }
    void setTotalParticles(int count);  // held to 0..kMaxParticleLimit
    int getTotalParticles() const { return m_config.maxParticles; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    float getEmissionRate() const { return m_emissionRate; }
    void setGravity(const Vec2& gravity) { m_config.gravity = gravity; }
    void setPosVar(const Vec2& variance) { m_config.posVar = variance; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

protected:
    struct Particle {
        Vec2 pos;                 // from the emitter, in its space
        Vec2 startPos;            // where the emitter was at birth (see the position types)
        Color4F color, deltaColor;
        float size = 0.0f, deltaSize = 0.0f;
        float rotation = 0.0f, deltaRotation = 0.0f;
        float timeToLive = 0.0f;
        // gravity mode
        Vec2 dir;
        float radialAccel = 0.0f, tangentialAccel = 0.0f;
        // radius mode
        float angle = 0.0f, degreesPerSecond = 0.0f, radius = 0.0f, deltaRadius = 0.0f;
    };

    ParticleSystem() = default;
    // Where particle `p` is drawn, in this node's space.
    Vec2 drawPosition(const Particle& p) const;
    const std::vector<Particle>& particles() const { return m_particles; }

    ParticleConfig m_config;

private:
    float random11() { return m_distribution(m_random); }   // uniform in -1..1
    void addParticle();
    void emit(float dt);
    void advance(Particle& p, float dt) const;
    Vec2 emitterStart() const;

    std::vector<Particle> m_particles;
    PositionType m_positionType = PositionType::Free;
    float m_emissionRate = 0.0f;
    float m_emitCounter = 0.0f;
    float m_elapsed = 0.0f;
    bool m_active = false;
    bool m_autoRemoveOnFinish = false;
    std::mt19937 m_random{kDefaultSeed};
    std::uniform_real_distribution<float> m_distribution{-1.0f, 1.0f};
};

}  // namespace eng
