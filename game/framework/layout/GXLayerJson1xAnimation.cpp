// The animations of GXLayerJson1x: per node a sequence of eased spawns, one per frame.

#include <algorithm>
#include <vector>

#include "engine/actions/ActionColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionTransform.h"
#include "game/framework/layout/GXLayerJson1x.h"
#include "game/platform/GXLog.h"

namespace {

// The easing of each "tweenType"; 0 and values outside the table ease with nothing.
constexpr eng::EaseType kTweenEasing[] = {
    eng::EaseType::SineIn,    eng::EaseType::SineOut,    eng::EaseType::SineInOut,   // 1-3
    eng::EaseType::QuadIn,    eng::EaseType::QuadOut,    eng::EaseType::QuadInOut,   // 4-6
    eng::EaseType::CubicIn,   eng::EaseType::CubicOut,   eng::EaseType::CubicInOut,  // 7-9
    eng::EaseType::QuartIn,   eng::EaseType::QuartOut,   eng::EaseType::QuartInOut,  // 10-12
    eng::EaseType::QuintIn,   eng::EaseType::QuintOut,   eng::EaseType::QuintInOut,  // 13-15
    eng::EaseType::ExpoIn,    eng::EaseType::ExpoOut,    eng::EaseType::ExpoInOut,   // 16-18
    eng::EaseType::CircIn,    eng::EaseType::CircOut,    eng::EaseType::CircInOut,   // 19-21
    eng::EaseType::ElasticIn, eng::EaseType::BackOut,    eng::EaseType::BackInOut,   // 22-24
    eng::EaseType::BounceIn,  eng::EaseType::BounceOut,  eng::EaseType::BounceInOut, // 25-27
};
// One more than the 27 table entries, because type 0 has none: types 1 to 27 are valid.
constexpr int kTweenTypes = static_cast<int>(sizeof(kTweenEasing) / sizeof(kTweenEasing[0])) + 1;

// Wraps the action in the curve at index type - 1: type 4 gives QuadIn, while 0, 28 or a negative
// type returns the action unchanged.
eng::FiniteTimeAction* eased(eng::ActionInterval* action, int tweenType) {
    if (!action || tweenType < 1 || tweenType >= kTweenTypes) return action;
    eng::EaseType type = kTweenEasing[tweenType - 1];
    return eng::ActionEase::create(type, action, eng::easeTakesPeriod(type) ? eng::kDefaultElasticPeriod : 0.0f);
}

}  // namespace

// ---- reading ----

void GXLayerJson1x::readAllJsonAnimation(const eng::JsonValue& object) {
    eng::JsonValue list = object.getChild("actionlist");
    for (size_t i = 0; i < list.size(); ++i) readJsonAnimation(list.getItemAt(i));
}

// Nodes are found by registered name, so the tree must have been read first. An element naming an
// unknown node is passed over and the others still count.
void GXLayerJson1x::readJsonAnimation(const eng::JsonValue& object) {
    eng::JsonValue name = object.getItem("name");
    eng::JsonValue nodes = object.getChild("actionnodelist");
    if (!name.isString() || !nodes.isArray() || nodes.size() == 0) {
        gxLog("GXLayerJson1x::readJsonAnimation", "animation without a name or nodes skipped in " + getJsonFileName());
        return;
    }
    bool loop = object.getBool("loop", false);
    float unitTime = object.getFloat("unittime", kDefaultUnitTime);
    eng::RefPtr<GXJsonAnimation> animation = GXJsonAnimation::create(name.asString(), loop);
    if (!animation) return;
    float duration = 0.0f;
    for (size_t i = 0; i < nodes.size(); ++i) {
        eng::JsonValue element = nodes.getItemAt(i);
        eng::Node* node = getSubNode(element.getString("name"));
        if (!node) continue;
        animation->addNodeAction(node, readJsonNodeAnimation(node, element, loop, unitTime, &duration));
    }
    animation->setDuration(duration);
    // A later animation with the same name replaces the earlier one.
    m_animations[animation->getName()] = animation;
}

eng::Action* GXLayerJson1x::readJsonNodeAnimation(eng::Node* node, const eng::JsonValue& object, bool loop,
                                                  float unitTime, float* duration) {
    eng::JsonValue frames = object.getChild("actionframelist");
    if (!frames.isArray() || frames.size() == 0) return nullptr;
    std::vector<eng::FiniteTimeAction*> steps;
    int previous = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        eng::JsonValue frame = frames.getItemAt(i);
        int id = frame.getInt("frameid", 0);
        // With a unit time of 0.1, frame ids 0, 10 and 25 give steps of 0, 1.0 and 1.5 seconds. A
        // first id of 0 puts the node at that frame's values without a transition.
        float step = std::max(0, id - previous) * unitTime;  // a frame listed out of order takes no time
        // Keeps the highest id so far: after ids 10 and 5, frame 20 still takes 10 units, so the
        // steps add up to the highest id.
        previous = std::max(previous, id);
        if (eng::FiniteTimeAction* action = readJsonNodeAnimationFrame(node, frame, step)) steps.push_back(action);
    }
    // Without steps the duration is left alone. Otherwise it is raised to the end of this node's
    // frames, 25 * 0.1 = 2.5 seconds for the ids above.
    if (steps.empty()) return nullptr;
    *duration = std::max(*duration, previous * unitTime);
    eng::Action* action = eng::Sequence::create(steps);
    if (action && loop) action = eng::RepeatForever::create(static_cast<eng::Sequence*>(action));
    // The tag goes on the outermost action, which is the repeat when the animation loops.
    if (action) action->setTag(object.getInt("ActionTag", 0));
    return action;
}

eng::FiniteTimeAction* GXLayerJson1x::readJsonNodeAnimationFrame(eng::Node* node, const eng::JsonValue& frame,
                                                                 float duration) {
    // Frame positions count from the parent's anchor point, as in readChildren. The offset is
    // fixed while reading, so resizing the parent later does not move the targets.
    eng::Vec2 origin;
    if (eng::Node* parent = node->getParent()) {
        origin = eng::Vec2(parent->getAnchorPoint().x * parent->getContentSize().width,
                           parent->getAnchorPoint().y * parent->getContentSize().height);
    }
    eng::Vec2 position(frame.getFloat("positionx", 0.0f), frame.getFloat("positiony", 0.0f));
    // Clamped before the cast to 8 bits, where 300 would wrap to 44. A missing value means 255, as
    // missing scales mean 1 and a missing position or rotation 0; none keeps the node's current
    // value.
    int opacity = std::clamp(frame.getInt("opacity", 255), 0, 255);
    // The four changes run side by side over the same time, and the easing wraps the whole spawn,
    // so they share one curve.
    eng::Spawn* spawn = eng::Spawn::create(
        eng::MoveTo::create(duration, position + origin), eng::RotateTo::create(duration, frame.getFloat("rotation", 0.0f)),
        eng::ScaleTo::create(duration, frame.getFloat("scalex", 1.0f), frame.getFloat("scaley", 1.0f)),
        eng::FadeTo::create(duration, static_cast<uint8_t>(opacity)));
    return eased(spawn, frame.getInt("tweenType", 0));
}

// ---- playing ----

GXJsonAnimation* GXLayerJson1x::findAnimation(const char* name) const {
    // A std::string key cannot be built from null, so null is answered first. The returned pointer
    // is borrowed from the map, which initFromJson clears.
    if (!name) return nullptr;
    auto found = m_animations.find(name);
    return found == m_animations.end() ? nullptr : found->second.get();
}

GXActionTimeline* GXLayerJson1x::playAllAnimation(bool stopOthers, bool, eng::Node*, TimelineCallback) {
    for (auto& entry : m_animations) entry.second->playAnimation(stopOthers);
    return nullptr;
}

GXActionTimeline* GXLayerJson1x::playAnimation(const char* name, bool stopOthers, bool, eng::Node*,
                                               TimelineCallback) {
    // An unknown or null name starts nothing. The return value is null either way, so it does not
    // tell whether an animation was found.
    if (GXJsonAnimation* animation = findAnimation(name)) animation->playAnimation(stopOthers);
    return nullptr;
}

void GXLayerJson1x::stopAllAnimation() {
    for (auto& entry : m_animations) entry.second->stopAnimation();
}

void GXLayerJson1x::stopAnimation(const char* name) {
    if (GXJsonAnimation* animation = findAnimation(name)) animation->stopAnimation();
}

float GXLayerJson1x::getAnimationDuration(const char* name) {
    GXJsonAnimation* animation = findAnimation(name);
    // Seconds for one pass, even when the animation loops, as worked out from the frame ids while
    // reading.
    return animation ? animation->getDuration() : 0.0f;
}

bool GXLayerJson1x::isAnimationLoop(const char* name) {
    GXJsonAnimation* animation = findAnimation(name);
    return animation && animation->isLoop();
}

bool GXLayerJson1x::isAnimationPlaying(const char* name) {
    GXJsonAnimation* animation = findAnimation(name);
    return animation && animation->isAnimationPlaying();
}
