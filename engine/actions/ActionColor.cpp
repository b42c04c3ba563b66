/*
 * Animates a node's opacity or colour by blending from a start value to an end value in floats and
 * writing rounded bytes. The start values are read from the node in startWithTarget(), so that
 * call has to come before update(). The colour actions share one update(): the absolute and
 * relative variants differ in how they fill m_to at the start.
 */
#include "engine/actions/ActionColor.h"

#include <cmath>
#include <new>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// Clamping comes before the cast because converting an out-of-range float to uint8_t is undefined;
// 255.6 rounds to 256 and is stored as 255, and -3.2 becomes 0.
uint8_t toChannel(float value) { return static_cast<uint8_t>(clampf(std::round(value), 0.0f, 255.0f)); }

}  // namespace

// ---- FadeTo ----

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    if (!checkDuration(duration, "FadeTo::create")) return nullptr;
    return autoreleased(new (std::nothrow) FadeTo(duration, opacity));
}

FadeTo* FadeTo::clone() const { return autoreleased(new (std::nothrow) FadeTo(m_duration, m_to)); }

FadeTo* FadeTo::reverse() const { return nullptr; }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeated fade begins from the opacity the node has by then.
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(toChannel(blend(float(m_from), float(m_to), t)));
}

// ---- FadeIn, FadeOut ----

FadeIn* FadeIn::create(float duration) {
    if (!checkDuration(duration, "FadeIn::create")) return nullptr;
    return autoreleased(new (std::nothrow) FadeIn(duration));
}

FadeIn* FadeIn::clone() const { return autoreleased(new (std::nothrow) FadeIn(m_duration)); }

// Goes to opacity 0, not back to the value the node had before this fade.
FadeTo* FadeIn::reverse() const { return FadeOut::create(m_duration); }

FadeOut* FadeOut::create(float duration) {
    if (!checkDuration(duration, "FadeOut::create")) return nullptr;
    return autoreleased(new (std::nothrow) FadeOut(duration));
}

FadeOut* FadeOut::clone() const { return autoreleased(new (std::nothrow) FadeOut(m_duration)); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(m_duration); }

// ---- TintTo ----

TintTo::TintTo(float duration, float red, float green, float blue) : ActionInterval(duration) {
    m_arg[0] = red;
    m_arg[1] = green;
    m_arg[2] = blue;
}

TintTo* TintTo::create(float duration, const Color3B& color) { return create(duration, color.r, color.g, color.b); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    if (!checkDuration(duration, "TintTo::create")) return nullptr;
    return autoreleased(new (std::nothrow) TintTo(duration, red, green, blue));
}

TintTo* TintTo::clone() const {
    return autoreleased(new (std::nothrow) TintTo(m_duration, m_arg[0], m_arg[1], m_arg[2]));
}

TintTo* TintTo::reverse() const { return nullptr; }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    const Color3B& color = target->getColor();
    m_from[0] = color.r;
    m_from[1] = color.g;
    m_from[2] = color.b;
    // m_arg is left untouched, so clones and restarts work from the values given at creation.
    for (int i = 0; i < 3; ++i) m_to[i] = m_arg[i];
}

void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor(Color3B(toChannel(blend(m_from[0], m_to[0], t)), toChannel(blend(m_from[1], m_to[1], t)),
                               toChannel(blend(m_from[2], m_to[2], t))));
}

// ---- TintBy ----

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    if (!checkDuration(duration, "TintBy::create")) return nullptr;
    return autoreleased(new (std::nothrow) TintBy(duration, deltaRed, deltaGreen, deltaBlue));
}

TintBy* TintBy::clone() const {
    return autoreleased(new (std::nothrow) TintBy(m_duration, m_arg[0], m_arg[1], m_arg[2]));
}

// Undoes the tint only where no channel was clamped: 200 plus 100 stops at 255, and taking 100
// away again gives 155.
TintBy* TintBy::reverse() const {
    return autoreleased(new (std::nothrow) TintBy(m_duration, -m_arg[0], -m_arg[1], -m_arg[2]));
}

void TintBy::startWithTarget(Node* target) {
    TintTo::startWithTarget(target);
    // The end may lie outside 0..255 and is clamped only when written. From 200 with a delta of
    // 100 the end is 300, so the channel shows 250 at t = 0.5 and stays at 255 from t = 0.55 on.
    for (int i = 0; i < 3; ++i) m_to[i] = m_from[i] + m_arg[i];
}

}  // namespace eng
