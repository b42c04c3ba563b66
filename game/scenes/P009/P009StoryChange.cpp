// The three story buttons: a yes/no dialog, then the girls start over and the other setting's
// story comes in, sliding over the old story or dropping in over the map.
#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/P009/P009.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNModalDialog.h"

namespace {

// A setting's id is its index here plus one, so "party" is 2. The order has to match the ids
// MUtils uses: 1 school, 2 party, 3 outing.
constexpr const char* kStoryNames[] = {"school", "party", "outing"};
constexpr float kPressedScale = 1.05f;
constexpr float kSlideSeconds = 0.5f;  // from the story
constexpr float kDropSeconds = 0.3f;   // from the map

// Returns 0 for a name outside the table, which onStoryModeClick takes as "not a story button".
// The loop bound has to grow together with kStoryNames.
int storyIdOf(const std::string& name) {
    for (int i = 0; i < 3; ++i) {
        if (name == kStoryNames[i]) return i + 1;
    }
    return 0;
}

}  // namespace

void P009::initStoryButtons() {
    GXLayer* buttons = getStoryModeLayer();
    if (!buttons) return;
    // The origin is added to the current position, so a second call would shift the layer again.
    buttons->setPosition(buttons->getPosition() + visibleOrigin);
    buttons->setClickEffect(false);
    buttons->setMoveEffect(false);
    buttons->setClickAble(true);
    for (eng::Node* child : buttons->getChildren()) {
        auto* button = dynamic_cast<GXSprite*>(child);
        if (!button) continue;
        // Records the resting scale that the touch handlers enlarge from and return to.
        button->saveCurrentProperties();
        button->setClickEffect(false);
        button->setMoveEffect(false);
        button->setOnTouchAble([this](eng::Node* node, GXTouchEvent* event) { return onCommonTouchAble(node, event); });
        button->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onStoryModeClick(node, event); });
        button->setOnTouchEnded([this](eng::Node* node, GXTouchEvent* event) { onCommonTouchEnded(node, event); });
    }
    markStoryButton(storyId);
}

// Grey is more than a look: onCommonTouchAble refuses a grey button, so the story being shown
// cannot be chosen again. With id 2, "party" turns grey and "school" and "outing" turn white.
void P009::markStoryButton(int id) {
    GXLayer* buttons = getStoryModeLayer();
    if (!buttons) return;
    for (eng::Node* child : buttons->getChildren()) {
        if (!dynamic_cast<GXSprite*>(child)) continue;
        child->setColor(storyIdOf(child->getName()) == id ? eng::Color3B::GRAY : eng::Color3B::WHITE);
    }
}

// Besides answering whether the touch counts, this enlarges the button as press feedback. A
// disabled parent layer refuses every button at once, which is how changeStory blocks presses
// during a transition. The size is computed from the saved scale, so repeated presses do not add
// up.
bool P009::onCommonTouchAble(eng::Node* node, GXTouchEvent*) {
    auto* button = dynamic_cast<GXSprite*>(node);
    if (!button) return false;
    GXBase* parent = GXBase::convertToGXBase(node->getParent());
    if ((parent && !parent->isEnabled()) || node->getColor() == eng::Color3B::GRAY) return false;
    button->setScale(button->getSavedScale() * kPressedScale);
    return true;
}

void P009::onCommonTouchEnded(eng::Node* node, GXTouchEvent*) {
    if (auto* button = dynamic_cast<GXSprite*>(node)) button->setScale(button->getSavedScale());
}

void P009::onStoryModeClick(eng::Node* node, GXTouchEvent*) {
    const int id = node ? storyIdOf(node->getName()) : 0;
    if (id == 0) return;
    // Both dialog buttons share this callback, and answerStoryDialog tells them apart by node
    // name. The id is captured by value because the answer comes after this method has returned.
    QNModalDialog* dialog = MUtils::showDialogTwoButton(
        this, kDialogLayout, "no", "yes", [this, id](eng::Node* button, GXTouchEvent*) { answerStoryDialog(button, id); },
        0.0f);
    auto* layout = dialog ? dynamic_cast<GXLayerJson*>(dialog->getContentNode()) : nullptr;
    if (GXSprite* tips = layout ? layout->getSubSprite("tips") : nullptr) {
        tips->loadSpriteTexture(GXUtils::createFileName(kTipsPrefix, id, 3), false, true);
    }
}

void P009::answerStoryDialog(eng::Node* button, int id) {
    QNModalDialog* dialog = QNModalDialog::around(button);
    // The dialog's content is disabled once it closes: a second press answers nothing.
    if (!dialog || !dialog->getContentNode()->isEnabled()) return;
    // Anything but "yes" only closes the dialog and leaves the progress untouched.
    if (button->getName() == "yes") changeStory(id);
    Common::sound.play("Common:close");
    dialog->close(-1);
}

// ---- the change ----

void P009::changeStory(int id) {
    // This also puts the shared story id back to 1, so both ways out of this method have to call
    // setStoryID afterwards.
    MUtils::clearAllData();
    markStoryButton(id);
    GXLayer* buttons = getStoryModeLayer();
    // The buttons stay off while the new story moves in, so a second change cannot start on top of
    // it; finishStoryChange turns them on again.
    if (buttons) buttons->setEnabled(false, true);
    if (nextButton) {
        // Earlier movement is stopped first so that it does not compete with the return to the
        // saved position.
        nextButton->stopAllActions();
        nextButton->setVisible(false);
        nextButton->setEnabled(false, true);
        nextButton->restoreSavedPosition(kNextSlideSeconds);
    }
    if (storyId == id) {
        // Nothing comes in, so nothing would give the buttons back or keep the setting.
        if (buttons) buttons->setEnabled(true, true);
        MUtils::setStoryID(id);
        return;
    }
    GXLayerJson* story = createStory(id);
    if (story) {
        // Saved while the story is still at its resting place, before either transition shifts it;
        // dropStoryIn moves back to this position.
        story->saveCurrentProperties();
        if (mapShown) {
            dropStoryIn(story, id);
        } else {
            slideStoryIn(story, id);
        }
    }
    MUtils::setStoryID(id);
    storyId = id;
}

// The old story leaves as a flat picture while the new layout takes its place in the scene. Both
// travel one screen width to the left in the same time, so they stay edge to edge: at width 1000
// the picture's centre goes from 500 to -500 and the new story from x + 1000 to x.
void P009::slideStoryIn(GXLayerJson* story, int id) {
    stopStorySounds();
    GXLayerJson* old = getStoryLayout();
    if (old) {
        old->stopAllActions();
        old->setPosition(old->getSavedPosition());
        eng::Texture2D* picture = GXUtils::captureScreen(old, eng::Rect(0, 0, winSize.width, winSize.height), false);
        eng::Sprite* snapshot = picture ? eng::Sprite::createWithTexture(picture) : nullptr;
        if (snapshot && old->getParent()) {
            snapshot->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
            // Uses the old story's parent and z order, so it has to happen before replaceSubNode
            // swaps the old layout out.
            old->getParent()->addChild(snapshot, old->getLocalZOrder());
            snapshot->runAction(eng::Sequence::create(eng::MoveBy::create(kSlideSeconds, eng::Vec2(-winSize.width, 0)),
                                                      eng::RemoveSelf::create()));
        }
    }
    if (GXSprite* target = prepareTapTarget(story, id)) target->setEnabled(true, true);
    sceneJson->replaceSubNode(kStory, story, false);
    story->setPositionX(story->getPositionX() + winSize.width);
    // The callback runs as an action of the story itself, so the raw pointer is used only while
    // that node is running it.
    story->runAction(eng::Sequence::create(eng::MoveBy::create(kSlideSeconds, eng::Vec2(-winSize.width, 0)),
                                           eng::CallFunc::create([this, story, id] { finishStoryChange(story, id); })));
    scheduleStoryStart(story, id, kSlideSeconds, kSlideSeconds + kNextDelay);
}

void P009::dropStoryIn(GXLayerJson* story, int id) {
    mapShown = false;
    GXLayerJson* map = getMapLayout();
    // The map stops taking input now but stays visible, so that the story falls over it; it is
    // hidden once the drop ends.
    if (map) map->setEnabled(false, true);
    if (GXLayerJson* old = getStoryLayout()) {
        old->stopAllActions();
        old->setVisible(true);
        old->setPosition(old->getSavedPosition());
    }
    if (GXSprite* target = prepareTapTarget(story, id)) target->setEnabled(true, true);
    sceneJson->replaceSubNode(kStory, story, false);
    story->setVisible(true);
    // Starts one screen height above the resting place. With a resting y of 0 and a height of 640,
    // it falls from 640 to 0 in 0.3 s.
    story->setPositionY(story->getPositionY() + winSize.height);
    story->runAction(eng::Sequence::create(eng::MoveTo::create(kDropSeconds, story->getSavedPosition()),
                                           eng::CallFunc::create([this, story, id, map] {
                                               if (map) map->setVisible(false);
                                               finishStoryChange(story, id);
                                           })));
    scheduleStoryStart(story, id, kDropSeconds, kDropSeconds + kNextDelay);
}

// The new story is in place: the story buttons answer again and the story plays.
void P009::finishStoryChange(GXLayerJson* story, int id) {
    if (GXLayer* buttons = getStoryModeLayer()) buttons->setEnabled(true, true);
    playStoryShow(story, id);
}
