/*
 * Declares an action that plays another interval action along a chosen curve, and a short name for
 * each curve. The names are aliases of three small templates, which differ in whether the caller
 * passes a rate, a period or nothing. Their create() calls all end in ActionEase::create(), where
 * the parameter is checked, so the result is a plain ActionEase whatever name was used.
 */
#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Easing.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Runs an interval action along an easing curve: update(t) updates the inner action at
// ease(t). Made through the named creators below, e.g. EaseSineOut::create(MoveTo::create(...)).
class ActionEase : public ActionInterval {
public:
    // Null and one log line for a null action, a rate or period that is not positive.
    static ActionEase* create(EaseType type, ActionInterval* action, float param = 0.0f);

    ActionEase* clone() const override;
    // Null, with one log line, when the inner action cannot reverse.
    ActionEase* reverse() const override;          // reversed inner action on the reversed curve

    // Starts the inner action too and takes over its duration.
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    EaseType getType() const { return m_type; }
    float getParam() const { return m_param; }     // the rate or the period
    // The ease keeps owning the returned action and drives it, so it should not be run separately.
    ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
    // Needs a non-null action and does not check the parameter; create() does both checks first.
    ActionEase(EaseType type, ActionInterval* action, float param);

    EaseType m_type;
    // Stays 0 for curves that take no parameter when they are made through EaseCurve.
    float m_param;
    RefPtr<ActionInterval> m_inner;
};

// Named creators, one per curve.
template <EaseType kType>
struct EaseWithRate {
    // The rate has no default here, because create()'s own default of 0 would be refused for these
    // curves.
    static ActionEase* create(ActionInterval* action, float rate) { return ActionEase::create(kType, action, rate); }
};

// For the elastic curves; leaving the period out uses kDefaultElasticPeriod, while an explicit 0
// gives null.
template <EaseType kType>
struct EaseWithPeriod {
    static ActionEase* create(ActionInterval* action, float period = kDefaultElasticPeriod) {
        return ActionEase::create(kType, action, period);
    }
};

// For curves of fixed shape; the parameter keeps its default of 0, which create() accepts when the
// curve takes neither rate nor period.
template <EaseType kType>
struct EaseCurve {
    static ActionEase* create(ActionInterval* action) { return ActionEase::create(kType, action); }
};

using EaseIn = EaseWithRate<EaseType::In>;
using EaseOut = EaseWithRate<EaseType::Out>;
using EaseInOut = EaseWithRate<EaseType::InOut>;
using EaseSineIn = EaseCurve<EaseType::SineIn>;
using EaseSineOut = EaseCurve<EaseType::SineOut>;
using EaseSineInOut = EaseCurve<EaseType::SineInOut>;
using EaseQuadIn = EaseCurve<EaseType::QuadIn>;
using EaseQuadOut = EaseCurve<EaseType::QuadOut>;
using EaseQuadInOut = EaseCurve<EaseType::QuadInOut>;
using EaseCubicIn = EaseCurve<EaseType::CubicIn>;
using EaseCubicOut = EaseCurve<EaseType::CubicOut>;
using EaseCubicInOut = EaseCurve<EaseType::CubicInOut>;
using EaseQuartIn = EaseCurve<EaseType::QuartIn>;
using EaseQuartOut = EaseCurve<EaseType::QuartOut>;
using EaseQuartInOut = EaseCurve<EaseType::QuartInOut>;
using EaseQuintIn = EaseCurve<EaseType::QuintIn>;
using EaseQuintOut = EaseCurve<EaseType::QuintOut>;
using EaseQuintInOut = EaseCurve<EaseType::QuintInOut>;
using EaseExpoIn = EaseCurve<EaseType::ExpoIn>;
using EaseExpoOut = EaseCurve<EaseType::ExpoOut>;
using EaseExpoInOut = EaseCurve<EaseType::ExpoInOut>;
using EaseCircIn = EaseCurve<EaseType::CircIn>;
using EaseCircOut = EaseCurve<EaseType::CircOut>;
using EaseCircInOut = EaseCurve<EaseType::CircInOut>;
using EaseBackIn = EaseCurve<EaseType::BackIn>;
using EaseBackOut = EaseCurve<EaseType::BackOut>;
using EaseBackInOut = EaseCurve<EaseType::BackInOut>;
using EaseElasticIn = EaseWithPeriod<EaseType::ElasticIn>;
using EaseElasticOut = EaseWithPeriod<EaseType::ElasticOut>;
using EaseElasticInOut = EaseWithPeriod<EaseType::ElasticInOut>;
using EaseBounceIn = EaseCurve<EaseType::BounceIn>;
using EaseBounceOut = EaseCurve<EaseType::BounceOut>;
using EaseBounceInOut = EaseCurve<EaseType::BounceInOut>;

}  // namespace eng
