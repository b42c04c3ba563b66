/*
 * Builds an interactive scene from shapes drawn in code and wires touches and keys to it. The toys
 * sit on a stage node of their own, so a pinch scales them together while sky, text, ball and
 * fountain keep their size. A touch that lands on a toy is claimed by the first listener and
 * becomes a tap or a drag; other touches feed the pinch listener. Both report through the same
 * status line. The tone file is written during init, played on taps and removed with the scene.
 */
#include "host/ShowcaseScene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <new>
#include <unistd.h>

#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "host/ShowcaseArt.h"
#include "host/ToneWriter.h"

namespace host {

namespace {

using Shape = ShowcaseArt::Shape;

constexpr float kDragThreshold = 12.0f;  // points a finger may wander and still tap
constexpr float kMinToyScale = 0.5f;
constexpr float kMaxToyScale = 1.8f;
// Marks the tap animation, so that a new tap can stop the old one without ending the toy's endless
// bobbing or spinning.
constexpr int kJumpTag = 7001;
constexpr int kSparkCount = 10;
const char* const kFont = "DejaVu Sans";

// One toy's looks. The name also appears in the status messages, and the position is in the
// stage's own coordinates, which a pinch does not change.
struct ToyLook {
    const char* name;
    Shape shape;
    int size;
    eng::Vec2 position;
};

// The order matters: addToys gives toy i the tint i, spins the toy at index 1, and toyAt treats
// later entries as lying on top.
const ToyLook kToys[] = {
    {"ball", Shape::Ball, 190, {381, 400}},
    {"star", Shape::Star, 220, {681, 400}},
    {"heart", Shape::Heart, 190, {981, 400}},
};

// Toys are drawn white and tinted, so a tap can recolour them.
const eng::Color3B kTints[] = {
    {255, 120, 80}, {255, 214, 60}, {240, 80, 140}, {110, 200, 120}, {120, 150, 255}, {190, 120, 230},
};
constexpr int kTintCount = sizeof(kTints) / sizeof(kTints[0]);

const eng::Color4B kDayTop(110, 180, 250, 255);
const eng::Color4B kDayBottom(255, 200, 225, 255);
const eng::Color4B kNightTop(20, 24, 70, 255);
const eng::Color4B kNightBottom(110, 60, 130, 255);
const eng::Color4B kDayText(60, 40, 110, 255);
const eng::Color4B kNightText(255, 230, 160, 255);

}  // namespace

// On success the scene is autoreleased, so the caller must hand it on or retain it before the pool
// drains. If init fails, no tone file has been written yet and the destructor has nothing to
// remove.
ShowcaseScene* ShowcaseScene::create() {
    ShowcaseScene* scene = new (std::nothrow) ShowcaseScene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

// Only the base class and the toys can make this fail, as the touch handlers work on the toy stage
// without checking it. The parade, fountain, labels and sound simply leave out what they cannot
// create.
bool ShowcaseScene::init() {
    if (!eng::Scene::init()) return false;
    addBackground();
    if (!addToys()) return false;
    addParade();
    addFountain();
    addLabels();
    prepareSound();
    listenToTouches();
    listenToKeys();
    return true;
}

float ShowcaseScene::getToyScale() const { return m_toyStage ? m_toyStage->getScale() : 1.0f; }

void ShowcaseScene::addBackground() {
    m_sky = eng::LayerGradient::create(kDayTop, kDayBottom);
    // Children of the scene stack by this number: sky -10, parade ball 1, fountain 2, sparks 5,
    // text 10.
    if (m_sky) addChild(m_sky, -10);
}

void ShowcaseScene::addLabels() {
    const eng::Size& size = getContentSize();
    eng::Label* title = eng::Label::createWithSystemFont("Zarvelle engine showcase", kFont, 56);
    if (title) {
        title->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        title->setPosition(size.width / 2, size.height - 70);
        title->setTextColor(eng::Color4B::WHITE);
        title->setOutline(eng::Color4B(60, 40, 110, 255), 3);
        title->setShadow(eng::Color4B(0, 0, 0, 90), eng::Vec2(3, -3));
        addChild(title, 10);
    }
    m_status = eng::Label::createWithSystemFont("Tap a toy", kFont, 32);
    if (m_status) {
        m_status->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        m_status->setPosition(size.width / 2, size.height - 140);
        m_status->setTextColor(kDayText);
        addChild(m_status, 10);
    }
    eng::Label* hint = eng::Label::createWithSystemFont(
        "tap or drag a toy  -  Ctrl+drag on the sky pinches  -  F1 day/night  -  Esc quits", kFont, 24);
    if (hint) {
        hint->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        hint->setPosition(size.width / 2, 36);
        hint->setTextColor(eng::Color4B(255, 255, 255, 230));
        addChild(hint, 10);
    }
}

bool ShowcaseScene::addToys() {
    const eng::Size& size = getContentSize();
    m_toyStage = eng::Node::create();
    // As large as the scene and anchored in its middle, so scaling draws the toys towards the
    // centre. On a scene 1363 wide at scale 0.5, a toy at x 381 appears at 681.5 - 300.5 * 0.5 =
    // 531.25.
    m_toyStage->setContentSize(size);
    m_toyStage->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    m_toyStage->setPosition(size.width / 2, size.height / 2);
    addChild(m_toyStage);

    for (int i = 0; i < 3; ++i) {
        const ToyLook& look = kToys[i];
        eng::Texture2D* texture = ShowcaseArt::texture(look.shape, look.size, eng::Color3B::WHITE);
        eng::Sprite* toy = texture ? eng::Sprite::createWithTexture(texture) : nullptr;
        if (!toy) return false;
        toy->setName(look.name);
        toy->setPosition(look.position);
        toy->setColor(kTints[i]);
        toy->setTag(i);  // its tint index
        m_toyStage->addChild(toy);
        m_toys.push_back(toy);

        // Each toy bobs up and down at its own pace, so they drift out of step.
        float half = 1.0f + 0.2f * static_cast<float>(i);
        // The moves of +22 and -22 cancel out, so the endless loop does not creep. With half at
        // 1.0, 1.2 and 1.4, a full bob takes 2.0, 2.4 and 2.8 seconds.
        toy->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::EaseSineInOut::create(eng::MoveBy::create(half, eng::Vec2(0, 22))),
                                  eng::EaseSineInOut::create(eng::MoveBy::create(half, eng::Vec2(0, -22))))));
    }
    // One turn in 8 seconds. Index 1 exists here because the loop returns early unless all three
    // toys were made.
    m_toys[1]->runAction(eng::RepeatForever::create(eng::RotateBy::create(8.0f, 360.0f)));
    return true;
}

void ShowcaseScene::addParade() {
    eng::Texture2D* texture = ShowcaseArt::texture(Shape::Ball, 72, eng::Color3B::WHITE);
    eng::Sprite* ball = texture ? eng::Sprite::createWithTexture(texture) : nullptr;
    if (!ball) return;
    const float y = 130.0f;
    ball->setColor(eng::Color3B(90, 130, 255));
    ball->setPosition(150, y);
    addChild(ball, 1);

    // Across the bottom in three hops, a spin on the spot, then back at once: a sequence of most
    // kinds of action.
    eng::BezierConfig hop;
    // Points are relative to where each hop starts. With both control points at height 160 the arc
    // peaks at three quarters of that, 120, and three hops of 354 carry the ball from x 150 to
    // 1212.
    hop.controlPoint1 = eng::Vec2(80, 160);
    hop.controlPoint2 = eng::Vec2(270, 160);
    hop.endPosition = eng::Vec2(354, 0);
    // Each lap must end as it began or the repeat would jump: the scale returns to 1.0, the
    // absolute MoveTo brings the ball back to x 150, and the last tint restores its first colour.
    // The two scalings of 0.4 seconds fill the 0.8 second spin.
    auto* trip = eng::Sequence::create(
        eng::BezierBy::create(0.9f, hop), eng::BezierBy::create(0.9f, hop), eng::BezierBy::create(0.9f, hop),
        eng::Spawn::create(eng::RotateBy::create(0.8f, 360.0f),
                           eng::Sequence::create(eng::ScaleTo::create(0.4f, 1.4f), eng::ScaleTo::create(0.4f, 1.0f))),
        eng::TintTo::create(0.5f, 255, 140, 60), eng::EaseQuadInOut::create(eng::MoveTo::create(1.6f, eng::Vec2(150, y))),
        eng::TintTo::create(0.5f, 90, 130, 255));
    ball->runAction(eng::RepeatForever::create(trip));
}

void ShowcaseScene::addFountain() {
    eng::Texture2D* texture = ShowcaseArt::texture(Shape::Spark, 48, eng::Color3B::WHITE);
    if (!texture) return;
    // Confetti of light thrown up from the bottom, falling back under gravity.
    eng::ParticleConfig config;
    config.maxParticles = 160;
    config.angle = 90.0f;
    config.angleVar = 22.0f;
    config.speed = 420.0f;
    config.speedVar = 80.0f;
    // Equal in size to the mean speed, so a particle thrown straight up at 420 climbs for one
    // second and peaks 210 above the emitter. After its 1.6 seconds it is still about 134 above
    // it.
    config.gravity = eng::Vec2(0.0f, -420.0f);
    config.life = 1.6f;
    config.lifeVar = 0.3f;
    config.startSize = 26.0f;
    config.startSizeVar = 8.0f;
    config.endSize = 10.0f;
    config.startColor = eng::Color4F(1.0f, 0.55f, 0.2f, 1.0f);
    config.startColorVar = eng::Color4F(0.0f, 0.3f, 0.6f, 0.0f);
    config.endColor = eng::Color4F(0.85f, 0.2f, 0.75f, 0.0f);
    config.posVar = eng::Vec2(30.0f, 0.0f);
    config.blend = eng::BlendFunc::ALPHA_PREMULTIPLIED;
    eng::ParticleSystemQuad* fountain = eng::ParticleSystemQuad::createWithConfig(config, texture);
    if (!fountain) return;
    // Dividing by the longest life keeps the emitter from running out of particles and stuttering:
    // 160 / 1.9 is about 84 a second, so even if each lived 1.9 seconds no more than about 160
    // would be alive.
    fountain->setEmissionRate(config.maxParticles / (config.life + config.lifeVar));
    fountain->setPosition(getContentSize().width / 2, 70.0f);
    addChild(fountain, 2);
}

ShowcaseScene::~ShowcaseScene() {
    if (m_tonePath.empty()) return;
    // The overload with an error code reports failure without throwing, which matters in a
    // destructor; a file already gone is no problem.
    std::error_code ignored;
    std::filesystem::remove(m_tonePath, ignored);
}

void ShowcaseScene::prepareSound() {
    // One file per process, so runs side by side never write the same file.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    std::string path = (folder / ("zarvelle-tap-" + std::to_string(getpid()) + ".wav")).string();
    if (error || !ToneWriter::write(path, 660.0f, 0.25f)) {
        eng::engineLog("showcase", "no tone to play");
        return;
    }
    // Set only once the file is written, because a non-empty path is what tells tapToy to play it
    // and the destructor to delete it.
    m_tonePath = path;
    eng::AudioEngine::getInstance()->preload(m_tonePath);
}

void ShowcaseScene::listenToTouches() {
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();

    auto* toys = eng::EventListenerTouchOneByOne::create();
    // A claimed touch goes no further, so a finger holding a toy is not also counted as half of a
    // pinch.
    toys->setSwallowTouches(true);
    toys->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        if (m_held) return false;  // one toy at a time; other fingers go to the sky
        m_held = toyAt(touch->getLocation());
        m_heldMoved = false;
        return m_held != nullptr;
    };
    toys->onTouchMoved = [this](eng::Touch* touch, eng::Event*) {
        if (!m_held) return;
        // Below the threshold it may still be a tap; once past it the toy catches up with the finger.
        eng::Vec2 last = touch->getPreviousLocation();
        if (!m_heldMoved) {
            if (touch->getLocation().distance(touch->getStartLocation()) <= kDragThreshold) return;
            m_heldMoved = true;
            last = touch->getStartLocation();
        }
        // Both points are converted to stage space so the toy keeps pace with the finger while the
        // stage is scaled: at scale 0.5, a finger move of 10 shifts the toy's position by 20.
        eng::Vec2 from = m_toyStage->convertToNodeSpace(last);
        eng::Vec2 to = m_toyStage->convertToNodeSpace(touch->getLocation());
        m_held->setPosition(m_held->getPosition() + (to - from));
    };
    toys->onTouchEnded = [this](eng::Touch*, eng::Event*) {
        if (m_held && !m_heldMoved) tapToy(m_held);
        if (m_held && m_heldMoved) setStatus("Dragged the " + m_held->getName());
        m_held = nullptr;
    };
    // A cancelled touch is neither tap nor drag, but the toy must still be let go: while m_held is
    // set, onTouchBegan turns down every new touch.
    toys->onTouchCancelled = [this](eng::Touch*, eng::Event*) { m_held = nullptr; };
    dispatcher->addEventListenerWithSceneGraphPriority(toys, this);

    auto* pinch = eng::EventListenerTouchAllAtOnce::create();
    pinch->onTouchesBegan = [this](const std::vector<eng::Touch*>& touches, eng::Event*) {
        for (eng::Touch* touch : touches) m_pinchTouches[touch->getId()] = touch->getLocation();
        // The moment there are exactly two fingers fixes the distance and scale that pinchMoved
        // measures against. With three down, pinchMoved does nothing.
        if (m_pinchTouches.size() != 2) return;
        m_pinchStartDistance = m_pinchTouches.begin()->second.distance(std::next(m_pinchTouches.begin())->second);
        m_pinchStartScale = m_toyStage->getScale();
    };
    pinch->onTouchesMoved = [this](const std::vector<eng::Touch*>& touches, eng::Event*) { pinchMoved(touches); };
    auto lift = [this](const std::vector<eng::Touch*>& touches, eng::Event*) {
        for (eng::Touch* touch : touches) m_pinchTouches.erase(touch->getId());
        // Zero means no pinch is under way; pinchMoved checks for it before dividing by this
        // distance.
        if (m_pinchTouches.size() < 2) m_pinchStartDistance = 0.0f;
    };
    pinch->onTouchesEnded = lift;
    pinch->onTouchesCancelled = lift;
    dispatcher->addEventListenerWithSceneGraphPriority(pinch, this);
}

void ShowcaseScene::pinchMoved(const std::vector<eng::Touch*>& touches) {
    for (eng::Touch* touch : touches) {
        auto found = m_pinchTouches.find(touch->getId());
        if (found != m_pinchTouches.end()) found->second = touch->getLocation();
    }
    if (m_pinchTouches.size() != 2 || m_pinchStartDistance <= 0.0f) return;
    float distance = m_pinchTouches.begin()->second.distance(std::next(m_pinchTouches.begin())->second);
    // Scaling from the values at the start, not from the previous move, keeps rounding from adding
    // up. Starting at scale 1.0 with fingers 200 apart, 300 gives 1.5, while 400 gives 2.0 and is
    // held to 1.8.
    float scale = std::clamp(m_pinchStartScale * distance / m_pinchStartDistance, kMinToyScale, kMaxToyScale);
    m_toyStage->setScale(scale);
    char text[48];
    std::snprintf(text, sizeof(text), "Pinched the toys to %.0f%%", scale * 100.0f);
    setStatus(text);
}

void ShowcaseScene::listenToKeys() {
    auto* keys = eng::EventListenerKeyboard::create();
    // Acting on release gives one switch per key press, however long the key is held. The hint
    // line calls these two keys F1 and Esc.
    keys->onKeyReleased = [this](eng::EventKeyboard::KeyCode key, eng::Event*) {
        if (key == eng::EventKeyboard::KeyCode::Menu) toggleNight();
        if (key == eng::EventKeyboard::KeyCode::Back) eng::Director::getInstance()->end();
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Bounding boxes are in the coordinates of the toys' parent, so the point is converted to stage
// space first. The box includes the empty corners around a shape, so a touch just outside the
// ball's curve can still take it. Null means no toy was hit.
eng::Sprite* ShowcaseScene::toyAt(const eng::Vec2& worldPoint) const {
    eng::Vec2 point = m_toyStage->convertToNodeSpace(worldPoint);
    // The last toy is drawn on top, so it is asked first.
    for (auto it = m_toys.rbegin(); it != m_toys.rend(); ++it) {
        if ((*it)->getBoundingBox().containsPoint(point)) return *it;
    }
    return nullptr;
}

void ShowcaseScene::tapToy(eng::Sprite* toy) {
    ++m_taps;
    // The tag holds the current tint index and wraps at the end of the table: the heart starts at
    // 2, and its fourth tap takes it from 5 to 0.
    int tint = (toy->getTag() + 1) % kTintCount;
    toy->setTag(tint);
    // Without stopping the earlier jump, quick taps would leave two animations pulling at the same
    // scale and colour. Resetting the scale makes each jump start from the resting size.
    toy->stopActionByTag(kJumpTag);
    toy->setScale(1.0f);
    eng::Action* jump = eng::Spawn::create(
        eng::Sequence::create(eng::EaseBackOut::create(eng::ScaleTo::create(0.18f, 1.35f)),
                              eng::EaseSineOut::create(eng::ScaleTo::create(0.3f, 1.0f))),
        eng::TintTo::create(0.25f, kTints[tint]));
    jump->setTag(kJumpTag);
    toy->runAction(jump);
    // The sparks become children of the scene, not of the stage, so the toy's position has to
    // leave stage space first.
    throwSparks(toy->getParent()->convertToWorldSpace(toy->getPosition()));
    if (!m_tonePath.empty()) eng::AudioEngine::getInstance()->play2d(m_tonePath);
    setStatus("Tapped the " + toy->getName() + "  (taps: " + std::to_string(m_taps) + ")");
}

void ShowcaseScene::throwSparks(const eng::Vec2& worldPoint) {
    eng::Texture2D* texture = ShowcaseArt::texture(Shape::Spark, 48, eng::Color3B(255, 250, 200));
    if (!texture) return;
    for (int i = 0; i < kSparkCount; ++i) {
        eng::Sprite* spark = eng::Sprite::createWithTexture(texture);
        if (!spark) return;
        // Spreads the sparks evenly over a full circle, 36 degrees apart for ten of them.
        float angle = 6.2831853f * static_cast<float>(i) / kSparkCount;
        spark->setPosition(worldPoint);
        spark->setBlendFunc(eng::BlendFunc::ADDITIVE);
        addChild(spark, 5);
        eng::Vec2 flight = eng::Vec2::forAngle(angle) * 170.0f;
        // Each spark flies 170 outwards in 0.6 seconds while it fades and shrinks, then removes
        // itself, so repeated taps do not pile up nodes.
        spark->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::EaseQuadOut::create(eng::MoveBy::create(0.6f, flight)), eng::FadeOut::create(0.6f),
                               eng::ScaleTo::create(0.6f, 0.3f)),
            eng::RemoveSelf::create()));
    }
}

void ShowcaseScene::toggleNight() {
    m_night = !m_night;
    m_sky->setStartColor(eng::Color3B(m_night ? kNightTop : kDayTop));
    m_sky->setEndColor(eng::Color3B(m_night ? kNightBottom : kDayBottom));
    // The status line is the one label recoloured with the sky; title and hint stay white.
    if (m_status) m_status->setTextColor(m_night ? kNightText : kDayText);
    setStatus(m_night ? "Good night" : "Good morning");
}

void ShowcaseScene::setStatus(const std::string& text) {
    if (m_status) m_status->setString(text);
}

}  // namespace host
