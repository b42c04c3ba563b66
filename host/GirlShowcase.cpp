/*
 * Sets up a scene of animated girls under a title and reacts to taps on the middle one. init adds
 * the backdrop and status line, then the title, then the girls, and stops at the first rig that
 * does not load. After that two callbacks drive the page: a repeating action makes the girl blink,
 * and a tap runs cheer, which plays "happy", goes back to "idle" and updates the status line.
 */
#include "host/GirlShowcase.h"

#include <new>

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "game/effects/GXSkeletonAnimation.h"

namespace host {

namespace {

const char* const kFont = "DejaVu Sans";
constexpr float kBlinkEvery = 2.6f;  // seconds between blinks

struct Stand {
    const char* rig;
    float x, scale;
    const char* animation;
};
// The three girls beside the middle one: name, place, size, what they play.
const Stand kOthers[] = {{"game/spine/girl002", 250.0f, 0.8f, "idle"},
                         {"game/spine/girl003", 1110.0f, 0.8f, "talk"},
                         {"game/spine/girl004", 1290.0f, 0.7f, "idle"}};

}  // namespace

// The scene is autoreleased only once init has succeeded; a half-built one is deleted here, so the
// caller gets a complete scene or null.
GirlShowcase* GirlShowcase::create() {
    auto* scene = new (std::nothrow) GirlShowcase();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool GirlShowcase::init() {
    if (!eng::Scene::init()) return false;
    addBackground();
    return addTitle() && addGirls();
}

void GirlShowcase::addBackground() {
    addChild(eng::LayerColor::create(eng::Color4B(255, 240, 246, 255)), -10);
    // The strip covers the lowest 150 units, where the girls stand. The drawing order runs from
    // -10 for the backdrop over 0 and 1 for the girls and 5 for the title to 10 for the status
    // line.
    addChild(eng::LayerColor::create(eng::Color4B(248, 214, 230, 255), 1363.0f, 150.0f), -9);
    m_status = eng::Label::createWithSystemFont("Tap the girl in the middle", kFont, 30);
    m_status->setTextColor(eng::Color4B(173, 20, 87, 255));
    m_status->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // 681.5 is half the strip's width of 1363, so the text is centred on it.
    m_status->setPosition(681.5f, 40.0f);
    addChild(m_status, 10);
}

// The title comes in once, then breathes.
bool GirlShowcase::addTitle() {
    GXSkeletonAnimation* title = GXSkeletonAnimation::createWithFile("game/spine/ani_title");
    if (!title) return false;
    title->setPosition(681.5f, 695.0f);
    title->setScale(0.5f);
    addChild(title, 5);
    title->playAnimation("aniIn", false);
    // Queued behind "aniIn", so the loop takes over when the entrance has finished.
    title->addAnimation("aniIdle", true, 0, 0.0f);
    return true;
}

bool GirlShowcase::addGirls() {
    for (const Stand& stand : kOthers) {
        GXSkeletonAnimation* other = GXSkeletonAnimation::createWithFile(stand.rig);
        if (!other) return false;
        other->setPosition(stand.x, 110.0f);
        other->setScale(stand.scale);
        other->playAnimation(stand.animation, true);
        addChild(other);
    }
    m_girl = GXSkeletonAnimation::createWithFile("game/spine/girl001");
    if (!m_girl) return false;
    m_girl->setPosition(681.5f, 80.0f);
    m_girl->setScale(0.95f);
    // Blends between the two poses so that the body does not jump; the way back to "idle" takes a
    // little longer.
    m_girl->setAnimationMix("idle", "happy", 0.15f);
    m_girl->setAnimationMix("happy", "idle", 0.25f);
    m_girl->playAnimation("idle", true);
    // This callback and the blink action hold a bare this, so the girl must not outlive the scene.
    m_girl->setOnClick([this](eng::Node*, GXTouchEvent*) { cheer(); });
    m_girl->noClickMoveEffect();
    addChild(m_girl, 1);
    // Blinks on a track of their own, over whatever the body plays.
    m_girl->runActionRepeatForever(kBlinkEvery, [this] { blinkNow(); });
    return true;
}

// Track 1 leaves track 0, where "idle" and "happy" play, undisturbed.
void GirlShowcase::blinkNow() { m_girl->playAnimation("blink", false, 1); }

void GirlShowcase::cheer() {
    // Each tap counts, also one that comes while "happy" is still playing.
    ++m_happyCount;
    m_girl->playAnimation("happy", false);
    m_girl->addAnimation("idle", true, 0, 0.0f);
    setStatus("Happy! (" + std::to_string(m_happyCount) + ")");
}

void GirlShowcase::setStatus(const std::string& text) { m_status->setString(text); }

}  // namespace host
