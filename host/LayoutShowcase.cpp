/*
 * Plays the animations of a stage layout and shows the events they raise. init() loads the stage,
 * adds the status label and starts "aniShow", whose last frame starts "aniIdle"; the play button
 * goes back to "aniShow". Each play receives its timeline in a callback, which attaches the event
 * listener, and listen() records the events and rewrites the label.
 */
#include "host/LayoutShowcase.h"

#include <new>

#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/timeline/Frames.h"
#include "game/framework/layout/GXActionTimeline.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXButton.h"

namespace host {

namespace {

const char* const kFont = "DejaVu Sans";

}  // namespace

LayoutShowcase* LayoutShowcase::create() {
    auto* scene = new (std::nothrow) LayoutShowcase();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool LayoutShowcase::init() {
    if (!eng::Scene::init()) return false;
    m_stage = GXLayerJson::create(kStageFile);
    // The rest of the page uses m_stage without a check, so a failed load has to end init() here.
    if (!m_stage) return false;
    addChild(m_stage);
    m_status = eng::Label::createWithSystemFont("events:", kFont, 22);
    m_status->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
    m_status->setPosition(20.0f, eng::Director::getInstance()->getVisibleSize().height - 12.0f);
    m_status->setTextColor(eng::Color4B(60, 30, 90, 255));
    addChild(m_status, 100);
    if (GXButton* play = m_stage->getSubButton("play")) {
        play->setOnClick([this](eng::Node*, GXTouchEvent*) { playShow(); });
    }
    // Comes last because an event raised during the play writes to m_status, which must exist by
    // then.
    playShow();
    return true;
}

void LayoutShowcase::playShow() {
    m_stage->playAnimation("aniShow", true, false, nullptr, [this](GXActionTimeline* timeline) {
        listenTo(timeline);
        timeline->setLastFrameCallback([this] { playIdle(); });
    });
}

void LayoutShowcase::playIdle() {
    m_stage->playAnimationOnly("aniIdle", false, true, nullptr, [this](GXActionTimeline* timeline) { listenTo(timeline); });
}

void LayoutShowcase::listenTo(GXActionTimeline* timeline) {
    // The cast relies on the timeline passing only EventFrame objects to this callback.
    timeline->setFrameEventCallback([this](eng::Frame* frame) { listen(static_cast<eng::EventFrame*>(frame)->getEvent()); });
}

void LayoutShowcase::listen(const std::string& event) {
    m_events.push_back(event);
    std::string text = "events:";
    // Shows the newest six: with 8 events, entries 2 to 7. The size test keeps the unsigned
    // subtraction from wrapping round when there are fewer.
    size_t first = m_events.size() > 6 ? m_events.size() - 6 : 0;
    for (size_t i = first; i < m_events.size(); ++i) text += " " + m_events[i];
    m_status->setString(text);
}

}  // namespace host
