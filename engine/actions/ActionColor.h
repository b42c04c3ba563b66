#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Color.h"

namespace eng {

// ---- opacity ----

// Changes the node's opacity from its current value to the given one over the duration.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    FadeTo* reverse() const override;              // null: the start is not known

    void startWithTarget(Node* target) override;
    void update(float t) override;                 // rounds to the nearest step; clamps overshoot

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), m_to(opacity) {}

private:
    uint8_t m_to;
    uint8_t m_from = 255;
};

// Fades to full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;              // a FadeOut

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;              // a FadeIn

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// ---- colour ----

// Changes the node's colour from its current one to the given one over the duration.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);

    TintTo* clone() const override;
    TintTo* reverse() const override;              // null: the start is not known

    void startWithTarget(Node* target) override;
    void update(float t) override;                 // each channel rounded and clamped to 0..255

protected:
    TintTo(float duration, float red, float green, float blue);

    float m_arg[3];                                // the end colour here, the deltas in TintBy
    float m_from[3] = {255.0f, 255.0f, 255.0f};
    float m_to[3] = {255.0f, 255.0f, 255.0f};
};

// Adds signed amounts to the node's colour channels over the duration; the result is clamped.
class TintBy : public TintTo {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;              // subtracts the same amounts

    void startWithTarget(Node* target) override;

private:
    TintBy(float duration, float red, float green, float blue) : TintTo(duration, red, green, blue) {}
};

}  // namespace eng
