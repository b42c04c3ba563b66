#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/P004/P004.h"
#include "game/scenes/base/MUtils.h"

// Putting items on the girl and taking them off. Every category has three sprites in her layout:
// c (the worn item), c + "_001" (her own look while nothing of c is worn) and, made when first
// needed, c + "Back" (the part of the item behind her body, at z 0).

namespace {

constexpr const char* kBike = "prop_bike";
constexpr const char* kEmptyPicture = "base/none.png";
constexpr const char* kBackSuffix = "_001.png";
constexpr int kTagFade = 4001;
constexpr int kBackZOrder = 0;

// The sparkles of the categories whose effects follow paths around the girl.
struct PathEffect {
    const char* category;
    const char* sound;
    const char* starPath;
    const char* heartPath;
};
constexpr PathEffect kPathEffects[] = {
    {"dress", "DressUp:dressUp_004", "game/bezier/p004_005.plist", "game/bezier/p004_006.plist"},
    {"shoes", "DressUp:dressUp_005", "game/bezier/p004_007.plist", "game/bezier/p004_008.plist"},
    {"stockings", "DressUp:dressUp_005", "game/bezier/p004_007.plist", "game/bezier/p004_008.plist"},
    {"hair", "DressUp:dressUp_005", "game/bezier/p004_009.plist", "game/bezier/p004_010.plist"},
};
constexpr const char* kStars = "particles/p004_003.plist";
constexpr const char* kHearts = "particles/p004_004.plist";
constexpr const char* kBurst = "particles/p004_002.plist";

}  // namespace

void P004::onScrollItemClick(eng::Node* node, GXTouchEvent*) {
    checkTouchTimes();
    auto* item = dynamic_cast<GXSprite*>(node);
    if (!item) return;
    MUtils::takeNewTag(item, MUtils::getLastKey(item->getUserString()));
    const std::string id = item->getName();
    if (id.empty()) {
        gxLog("onScrollItemClick", "------------------------ [error] -> name empty");
        return;
    }
    const std::string category = MUtils::getLastKey(item->getUserString());
    const std::string worn = MUtils::getModelInfo(modelNumber, category);
    if (category == "prop") {
        for (const char* name : {"prop", kBike}) fadeVisible(modelSprite(name), false, 0.0f);
    }
    GXSprite* target = targetSprite(category, id);
    const float fade = crossFadeSeconds(category);
    if (id == worn) {
        takeOffItem(category, target, fade);
        MUtils::setModelInfo(modelNumber, category, "");
    } else {
        wearItem(category, target, id, fade);
        MUtils::setModelInfo(modelNumber, category, id);
    }
    playWearEffects(category, target);
}

// The look her record gives, with no animation.
void P004::restoreWornItem(const std::string& category) {
    const std::string worn = MUtils::getModelInfo(modelNumber, category);
    if (category == "prop") fadeVisible(modelSprite(kBike), false, 0.0f);
    if (worn.empty()) {
        takeOffItem(category, modelSprite(category), 0.0f);
        return;
    }
    if (category == "prop") fadeVisible(modelSprite(category), false, 0.0f);
    wearItem(category, targetSprite(category, worn), worn, 0.0f);
}

GXSprite* P004::targetSprite(const std::string& category, const std::string& id) const {
    return modelSprite(category == "prop" && id == kBikeProp ? kBike : category);
}

void P004::wearItem(const std::string& category, GXSprite* target, const std::string& id, float fade) {
    fadeVisible(modelSprite(category + "_001"), false, fade);
    if (!target) return;
    if (fade > 0.0f && target->isVisible()) {
        fadeOutCopy(target, fade);  // the item she wore fades out while the new one fades in
        target->setVisible(false);
    }
    target->loadSpriteTexture(MUtils::newImageFilePath(target->getSpriteFileName(), id), false, true);
    fadeVisible(target, true, fade);
    wearBackPiece(category, target, id, fade);
}

void P004::takeOffItem(const std::string& category, GXSprite* target, float fade) {
    fadeVisible(modelSprite(category + "_001"), true, fade);
    fadeVisible(target, false, fade);
    fadeVisible(modelSprite(category + "Back"), false, fade);
}

// The picture beside the item's named id + "_001.png" is its back piece; an item without one
// hides the back piece of the item worn before.
void P004::wearBackPiece(const std::string& category, GXSprite* target, const std::string& id, float fade) {
    const std::string name = category + "Back";
    GXSprite* back = modelSprite(name);
    const std::string file = GXUtils::getFilePath(target->getSpriteFileName()) + id + kBackSuffix;
    if (!GXUtils::fileExists(file)) {
        fadeVisible(back, false, fade);
        return;
    }
    if (!back) {
        back = GXSprite::create(kEmptyPicture, true);
        if (!back) return;
        GXBase::copyProperties(target, back, false);
        back->setVisible(false);
        modelLayout->addChild(back, kBackZOrder, name);
        modelLayout->addSubNode(name, back);
    }
    back->loadSpriteTexture(file, false, true);
    fadeVisible(back, true, fade);
}

void P004::playWearEffects(const std::string& category, GXSprite* target) {
    if (!target) return;
    const eng::Vec2 at = MUtils::getNodePosition(target, sceneJson);
    for (const PathEffect& effect : kPathEffects) {
        if (category != effect.category) continue;
        const float seconds = 2.0f * crossFadeSeconds(category);
        Common::sound.play(effect.sound, seconds, 0.0f, false, nullptr, 1.0f);
        MUtils::runActionParticle(sceneJson, kStars, at, kEffectZOrder, effect.starPath, seconds);
        MUtils::runActionParticle(sceneJson, kHearts, at, kEffectZOrder, effect.heartPath, seconds);
        return;
    }
    Common::sound.play("DressUp:dressUp_001");
    MUtils::runActionParticle(sceneJson, kBurst, at, kEffectZOrder);
}

// Shown or hidden at once, or by fading in or out over `fade` seconds: the state is reached
// when the fade ends. A fade still running is dropped first.
void P004::fadeVisible(eng::Sprite* sprite, bool visible, float fade) {
    if (!sprite) return;
    sprite->stopActionByTag(kTagFade);
    if (fade <= 0.0f) {
        sprite->setOpacity(255);
        sprite->setVisible(visible);
        return;
    }
    eng::Action* action = nullptr;
    if (visible) {
        if (!sprite->isVisible()) sprite->setOpacity(0);
        sprite->setVisible(true);
        action = eng::FadeTo::create(fade, 255);
    } else {
        if (!sprite->isVisible()) return;
        action = eng::Sequence::create(eng::FadeTo::create(fade, 0), eng::Hide::create(),
                                       eng::CallFuncN::create([](eng::Node* node) { node->setOpacity(255); }));
    }
    action->setTag(kTagFade);
    sprite->runAction(action);
}

// A copy of the sprite's current picture, in its place, fading out and then removed.
void P004::fadeOutCopy(eng::Sprite* sprite, float fade) {
    eng::Sprite* copy = eng::Sprite::createWithTexture(sprite->getTexture());
    if (!copy || !sprite->getParent()) return;
    copy->setAnchorPoint(sprite->getAnchorPoint());
    copy->setPosition(sprite->getPosition());
    copy->setScale(sprite->getScaleX(), sprite->getScaleY());
    copy->setRotation(sprite->getRotation());
    copy->setOpacity(sprite->getOpacity());
    sprite->getParent()->addChild(copy, sprite->getLocalZOrder());
    copy->runAction(eng::Sequence::create(eng::FadeOut::create(fade), eng::RemoveSelf::create()));
}
