/*
 * Simulates an emitter: particles are born at a steady rate, move according to the configured mode
 * and are dropped when their time is up. update drives it, first emit, which calls addParticle for
 * the births now due, then advance for the particles still alive. addParticle draws the random
 * variations and turns start and end values into changes per second, so advance needs no knowledge
 * of a particle's age. Positions are kept relative to the emitter, and drawPosition corrects them
 * for emitter movement according to the position type. initWithConfig must run before particles
 * can appear, since it sets the count, the rate and the active flag.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

Color4F clampColor(const Color4F& c) {
    return Color4F(clampf(c.r, 0.0f, 1.0f), clampf(c.g, 0.0f, 1.0f), clampf(c.b, 0.0f, 1.0f), clampf(c.a, 0.0f, 1.0f));
}

}  // namespace

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
    m_config = config;
    // Clamped again because a config can also come from code that did not go through the property
    // list.
    m_config.maxParticles = std::clamp(config.maxParticles, 0, ParticleConfig::kMaxParticleLimit);
    m_particles.clear();
    m_particles.reserve(static_cast<size_t>(m_config.maxParticles));
    // The rate fills the system in about one lifetime: 100 particles living 2 seconds give 50
    // births per second. A life of 0 or less gives rate 0, which emit treats as no emission.
    m_emissionRate = config.life > 0.0f ? static_cast<float>(m_config.maxParticles) / config.life : 0.0f;
    m_active = m_config.maxParticles > 0;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    return true;
}

// Lowering the count drops the particles at the end of the array at once. The emission rate and
// the active flag stay as they are.
void ParticleSystem::setTotalParticles(int count) {
    m_config.maxParticles = std::clamp(count, 0, ParticleConfig::kMaxParticleLimit);
    if (m_particles.size() > static_cast<size_t>(m_config.maxParticles)) m_particles.resize(m_config.maxParticles);
}

void ParticleSystem::resetSystem() {
    m_active = m_config.maxParticles > 0;
    m_elapsed = 0.0f;
    m_emitCounter = 0.0f;
    m_particles.clear();
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0.0f;
}

// The base class enters first and leaves last, with the update scheduled in between.
void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// The value stored at birth must be in the same space that drawPosition subtracts in: world space
// for Free, the parent's space for Relative. Grouped particles need no record, so they get zero.
Vec2 ParticleSystem::emitterStart() const {
    switch (m_positionType) {
        case PositionType::Free: return convertToWorldSpace(Vec2());
        case PositionType::Relative: return m_position;
        case PositionType::Grouped: break;
    }
    return Vec2();
}

// For example, with an unrotated, unscaled Relative emitter, a particle born at (10, 0) with pos
// (2, 0) is drawn at (-3, 0) once the emitter is at (15, 0), which is still 12 in the parent.
Vec2 ParticleSystem::drawPosition(const Particle& p) const {
    // Free and relative particles stay put while the emitter moves away from where they were born.
    Vec2 moved;
    if (m_positionType == PositionType::Free) moved = convertToWorldSpace(Vec2()) - p.startPos;
    if (m_positionType == PositionType::Relative) moved = m_position - p.startPos;
    return p.pos - moved;
}

// The order and number of random draws decide what a seed produces, so adding, removing or moving
// one changes the look of seeded effects.
void ParticleSystem::addParticle() {
    const ParticleConfig& c = m_config;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * random11());
    p.pos = Vec2(c.posVar.x * random11(), c.posVar.y * random11());
    p.startPos = emitterStart();

    Color4F start = clampColor(Color4F(c.startColor.r + c.startColorVar.r * random11(),
                                       c.startColor.g + c.startColorVar.g * random11(),
                                       c.startColor.b + c.startColorVar.b * random11(),
                                       c.startColor.a + c.startColorVar.a * random11()));
    Color4F end = clampColor(Color4F(c.endColor.r + c.endColorVar.r * random11(), c.endColor.g + c.endColorVar.g * random11(),
                                     c.endColor.b + c.endColorVar.b * random11(),
                                     c.endColor.a + c.endColorVar.a * random11()));
    // Stands in as a divisor for a zero lifetime. Such a particle is removed by the same update
    // that created it, so its rates do not matter.
    float life = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.color = start;
    p.deltaColor = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                           (end.a - start.a) / life);

    p.size = std::max(0.0f, c.startSize + c.startSizeVar * random11());
    // With kSameAsStart deltaSize stays 0 and the size is constant. Otherwise the change is per
    // second: from 16 to 4 over 2 seconds is -6.
    if (c.endSize != ParticleConfig::kSameAsStart) {
        p.deltaSize = (std::max(0.0f, c.endSize + c.endSizeVar * random11()) - p.size) / life;
    }
    p.rotation = c.startSpin + c.startSpinVar * random11();
    p.deltaRotation = (c.endSpin + c.endSpinVar * random11() - p.rotation) / life;

    float angle = degreesToRadians(c.angle + c.angleVar * random11());
    if (c.mode == ParticleConfig::Mode::Gravity) {
        p.dir = Vec2::forAngle(angle) * (c.speed + c.speedVar * random11());
        p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
        // Directions count counter-clockwise but rotation is clockwise, hence the minus: a
        // particle leaving straight up, at 90 degrees, gets rotation -90.
        if (c.rotationIsDir) p.rotation = -radiansToDegrees(p.dir.getAngle());
    } else {
        p.radius = c.startRadius + c.startRadiusVar * random11();
        if (c.endRadius != ParticleConfig::kSameAsStart) {
            p.deltaRadius = (c.endRadius + c.endRadiusVar * random11() - p.radius) / life;
        }
        p.angle = angle;
        // Despite its name the field holds radians per second, which is what advance adds to
        // p.angle.
        p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVar * random11());
    }
    m_particles.push_back(p);
}

void ParticleSystem::emit(float dt) {
    if (!m_active || m_emissionRate <= 0.0f) return;
    float interval = 1.0f / m_emissionRate;
    // Time spent full is not counted, so a long full spell does not end in a burst of births.
    if (!isFull()) m_emitCounter += dt;
    // The remainder is carried to the next frame, which keeps the rate independent of frame
    // length. At 50 per second the interval is 0.02, so a frame of 0.05 gives two particles and
    // leaves 0.01.
    while (!isFull() && m_emitCounter > interval) {
        addParticle();
        m_emitCounter -= interval;
    }
    m_elapsed += dt;
    // Checked after the births, so the frame that passes the duration still emits.
    if (m_config.duration != ParticleConfig::kDurationForever && m_config.duration < m_elapsed) stopSystem();
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (m_config.mode == ParticleConfig::Mode::Gravity) {
        Vec2 radial = p.pos.getNormalized();
        // The radial direction turned a quarter counter-clockwise: for a particle to the right,
        // (1, 0), a positive tangential acceleration pushes up, (0, 1).
        Vec2 tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        Vec2 acceleration = radial * p.radialAccel + tangential + m_config.gravity;
        // Velocity changes before position, so the new speed already counts in this step: from
        // rest, gravity (0, -10) and dt 0.1 give dir (0, -1) and a move of -0.1.
        p.dir += acceleration * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is recomputed from angle and radius, which replaces the random offset given
        // at birth. Angle 0 lies to the left of the emitter, at (-radius, 0).
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                      p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    emit(dt);
    // The index moves on only past a survivor. After a removal the same slot holds a particle that
    // has not had its step yet.
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f) {
            advance(p, dt);
            ++i;
        } else {
            // The last particle takes the dead one's place: no shifting, and still deterministic.
            m_particles[i] = m_particles.back();
            m_particles.pop_back();
        }
    }
    // Stays the last statement, so no member is touched after the parent lets go of the node. A
    // system set up with no particles meets the first two conditions on its first update.
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && m_parent) removeFromParentAndCleanup(true);
}

}  // namespace eng
