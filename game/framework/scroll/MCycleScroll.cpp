#include "game/framework/scroll/MCycleScroll.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/actions/Actions.h"
#include "game/framework/touch/GXTouchEvent.h"

MCycleScroll* MCycleScroll::create() {
    auto* layer = new (std::nothrow) MCycleScroll();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

float MCycleScroll::getItemScrollPosition(int index) {
    float through = 0.0f;
    for (int i = 0; i <= index && i < getItemCount(); ++i) through += getItem(i)->getWidth() + getItemSpacing();
    return -std::max(getMinPosition(), getScaleX() * through);
}

float MCycleScroll::getWrapDistance() const {
    if (getItemCount() == 0) return 0.0f;
    return (float(getItemCount() / 2) + 0.5f) * getItem(0)->getWidth();
}

void MCycleScroll::updateScroll() {
    schedule([this](float) { wrapStep(); }, kWrapKey);
}

// A range shorter than the wrap distance cannot cycle: the jump would land past the other end
// and bounce back every frame, so the strip stops at that end instead.
void MCycleScroll::wrapStep() {
    const float low = getMinPosition();
    const float high = getMaxPosition();
    float x = getPositionX();
    if (x < low) {
        x = std::min(x + getWrapDistance(), high);
    } else if (x > high) {
        x = std::max(x - getWrapDistance(), low);
    }
    setPositionX(x);
}

bool MCycleScroll::doEventTouchAble(eng::Node* node, GXTouchEvent* event) {
    if (!event || !containsTouchLocation(event->touch)) return false;
    return GXScrollLayer::doEventTouchAble(node, event);
}

bool MCycleScroll::doEventWillMoveTo(eng::Node* node, GXTouchEvent* event) {
    // A finger that leaves the touch rect stops dragging the strip.
    if (!event || !containsTouchLocation(event->touch)) return false;
    return GXScrollLayer::doEventWillMoveTo(node, event);
}

void MCycleScroll::doEventMoveEnded(eng::Node* node, GXTouchEvent* event) {
    GXLayer::doEventMoveEnded(node, event);  // the callback only: the release is handled here
    if (!isEnabled() || isScrollPaused() || !event) return;
    const float c = getPositionX();
    const float low = getMinPosition();
    const float high = getMaxPosition();
    const float window = windowLength();
    const float travel = flickTravel(event->worldOffset.x, event->elapsed);
    const float y = getPositionY();
    float target = c;
    std::vector<eng::FiniteTimeAction*> steps;
    if (isFlick(event->worldOffset.x, event->elapsed)) {
        target = eng::clampf(c + travel, low - window, high + window);
        if (target < low || target > high) {
            // Jump by the wrap distance into the range and finish the travel there.
            const float jumped = target < low ? low + getWrapDistance() : high - getWrapDistance();
            target = eng::clampf(jumped + travel, low - window, high + window);
            steps.push_back(eng::Place::create(eng::Vec2(jumped, y)));
        }
        steps.push_back(eng::EaseSineOut::create(eng::MoveTo::create(0.3f, eng::Vec2(target, y))));
    } else if (c < low || c > high) {
        target = c < low ? low : high;
        steps.push_back(eng::EaseSineOut::create(eng::MoveTo::create(0.2f, eng::Vec2(target, y))));
    }
    if (isLazyLoad()) lazyLoadPage(getPageFromPosition(target), true);
    if (steps.empty()) {
        doEventScrollStoped(this);
        return;
    }
    runScrollAction(steps);
}
