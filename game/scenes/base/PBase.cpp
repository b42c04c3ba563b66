/*
 * Gives game scenes their common frame: screen measures, a button layer, a centred layout, usage
 * reports, and the handling of shared buttons, photos and the information dialog. init has to
 * succeed first; initSceneJson then supplies the layout from which buttonFromSceneSprite takes its
 * sprites. The end of the entering transition starts the stay counter, the music and the game, and
 * the start of the leaving transition stops the counter and may report the stay. Menu taps are
 * told apart by node tag, photo and information taps by node name. The global free-mode flag
 * decides where gotoBackScene leads.
 */
#include "game/scenes/base/PBase.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/CommonGameNames.h"
#include "game/app/GameApplication.h"
#include "game/app/Loading.h"
#include "game/audio/Common.h"
#include "game/config/CommonTemplate.h"
#include "game/config/ConfigLanguageSetting.h"
#include "game/config/MessageTemplate.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"
#include "game/platform/QNSnapshotLayerJson.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNModalDialog.h"
#include "game/scenes/base/QNToolbar.h"

bool g_isFreeMode = false;
bool g_isFromShow = false;
int g_lastGameId = 0;

namespace {

constexpr float kPurgeDelay = 0.1f;
constexpr float kShortStaySeconds = 20.0f;  // the story and free-mode scenes
constexpr float kStaySeconds = 30.0f;
constexpr float kIconMargin = 20.0f;
constexpr const char* kFromMiniGame = "fromMiniGame";

// A missing record is logged and gives an empty text, so callers carry on with an empty value.
std::string setting(const char* key) {
    const CommonTemplate* record = CommonTemplate::Tem(key);
    if (!record) gxLog("PBase", std::string("no setting ") + key);
    return record ? record->Value : std::string();
}

}  // namespace

// The measures are set before startGame and the photo code read them. A false result means the
// base layer or the button layer could not be made.
bool PBase::init() {
    if (!GXLayer::init()) return false;
    eng::Director* director = eng::Director::getInstance();
    winSize = director->getWinSize();
    visibleSize = director->getVisibleSize();
    visibleOrigin = director->getVisibleOrigin();
    visibleRect = eng::Rect(visibleOrigin, visibleSize);
    buttonLayer = GXLayer::create();
    if (!buttonLayer) return false;
    buttonLayer->saveCurrentPosition();
    addChild(buttonLayer, kButtonLayerZOrder);
    // Only the welcome scene gets a back key that quits the application.
    if (getGameNumber() == kGameWelcome) {
        addChild(QNToolbar::createBackKey([] { GXUtils::callaction_void(GXActionCode::kQuit, ""); }));
    }
    return true;
}

void PBase::initSceneJson(const char* path) {
    // The first layout that loads stays, and later calls do nothing. After a failed load sceneJson
    // is still null, so another call may try again.
    if (sceneJson || !path) return;
    sceneJson = MUtils::createCentredLayout(path);
    if (sceneJson) addChild(sceneJson, 0);
}

std::string PBase::getGameName() { return Common::getGameName(getGameNumber()); }

// Swaps a sprite of the layout for a button with the same picture and properties. Null means that
// the layout, the sprite or the button is missing, and the layout is then unchanged.
GXButton* PBase::buttonFromSceneSprite(const std::string& name, bool copyTouch) {
    GXSprite* sprite = sceneJson ? sceneJson->getSubSprite(name) : nullptr;
    if (!sprite) return nullptr;
    GXButton* button = GXButton::create(sprite->getSpriteFileName());
    if (!button) return nullptr;
    // The properties must be copied before the removal, which may free the sprite.
    GXBase::copyProperties(sprite, button, copyTouch);
    sceneJson->removeSubNode(name, true);
    return button;
}

std::string PBase::shortGameName() {
    const std::string name = getGameName();
    // Drops a four-character prefix: "abcdStory" gives "Story". A name of four characters or fewer
    // gives an empty text, which also avoids substr throwing on a shorter one.
    return name.size() > 4 ? name.substr(4) : std::string();
}

// ---- entering and leaving ----

void PBase::onEnterTransitionDidFinish() {
    GXLayer::onEnterTransitionDidFinish();
    const std::string name = shortGameName();
    // The short name chooses the stay that counts as long, 20 or 30 seconds; sendUMengCount
    // ignores its second argument.
    sendUMengCount(name == "Story" || name == "FreeMode" ? kShortStaySeconds : kStaySeconds, -1.0f);
    playGameBgMusic();
    startGame();
    // The purge is queued after startGame, so that the new game can take hold of its data before
    // unused data is dropped.
    runAction(eng::Sequence::create(eng::DelayTime::create(kPurgeDelay), eng::CallFunc::create([] {
                                        GXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
                                        eng::Director::getInstance()->purgeCachedData();
                                    })));
}

void PBase::onExitTransitionDidStart() {
    GXLayer::onExitTransitionDidStart();
    unschedule(kStayCounterKey);
    // The threshold is sent, not the measured time: with a threshold of 30, a stay of 47 seconds
    // reports 30 and one of 12 reports nothing.
    if (playSeconds >= reportSeconds) sendUMengMessage(int(reportSeconds));
}

void PBase::sendUMengCount(float seconds, float) {
    // The value 0 marks the entry, so a long stay produces two events: 0 now and the threshold on
    // leaving.
    sendUMengMessage(0);
    playSeconds = 0.0f;
    reportSeconds = seconds;
    // Adds up the frame times under a fixed key, which onExitTransitionDidStart needs to stop the
    // counter.
    schedule([this](float dt) { playSeconds += dt; }, kStayCounterKey);
}

void PBase::sendUMengMessage(int value) {
    const std::string name = shortGameName();
    // The welcome and show scenes are left out of the reports; a story scene, for example, sends
    // "recStory".
    if (name == "Welcome" || name == "Show") return;
    GXUtils::umengEvent1("rec" + name, std::to_string(value));
}

void PBase::gotoBackScene() {
    // The const_cast only fits the parameter's type; the text is a literal and must not be written
    // to.
    Loading::gotoScene(g_isFreeMode ? kGameFreeMode : kGameStory, const_cast<char*>(kFromMiniGame));
}

// ---- buttons ----

void PBase::askYesNo(const char* messageKey, int id, std::function<void()> onYes) {
    const MessageTemplate* message = MessageTemplate::Tem(messageKey);
    // Without a message record the key itself is shown, so the question still appears.
    const std::string text = message ? message->Text : std::string(messageKey);
    // The reference also covers the bare `this` that onYes may capture, as the reset question
    // does: the scene lives at least as long as the stored callback.
    eng::RefPtr<PBase> keep(this);  // the answer comes on a later frame
    GXUtils::showMessageYesNo(text.c_str(), id, [keep, onYes](int, const std::string& answer) {
        Common::sound.play("Common:button");
        // An answer starting with "Y" counts as consent; any other answer only plays the sound.
        if (GXUtils::startWith(answer, "Y")) onYes();
    });
}

void PBase::onPopupMenuClick(eng::Node* node, GXTouchEvent*) {
    if (!node) return;
    switch (node->getTag()) {
        case kTagReset:
            Common::sound.play("Common:button");
            askYesNo("message:reset", kTagReset, [this] { resetGame(); });
            break;
        case kTagCamera:
            // Taps that follow too quickly are dropped, so one press does not take several photos.
            if (GXUtils::canClick("camera", kPhotoIntervalMs)) showSnapshot(nullptr);
            break;
        case kTagInformation:
            showInfoDialog();
            break;
        case kTagButtonSound:
            Common::sound.play("Common:button");
            break;
        case kTagGoHome:
            Common::sound.play("Common:button");
            askYesNo("message:gohome", kTagGoHome, [] {
                // The progress is cleared before the scene change, so the mode selection starts
                // from the defaults.
                MUtils::clearAllData();
                Loading::gotoScene(kGameModeSelect, nullptr);
            });
            break;
        default:
            break;
    }
}

// ---- photos ----

void PBase::showSnapshot(const char*) {
    // The hooks surround taking the photo and opening its dialog: onSnapshotAfter runs as soon as
    // the dialog has been set up, even if none was made, while onSnapshotClosed waits for the
    // close button.
    onSnapshotBefore();
    Common::sound.play("Common:camera");
    eng::Sprite* icon = eng::Sprite::create(kAppIcon);
    if (icon) {
        icon->setScale(TO_SCALE_HEIGHT);
        // With the anchor at the lower right corner, the position puts the icon 20 units in from
        // the right and bottom of the visible area at any icon size.
        icon->setAnchorPoint(eng::Vec2(1.0f, 0.0f));
        icon->setPosition(visibleRect.getMaxX() - kIconMargin, visibleOrigin.y + kIconMargin);
        addChild(icon, kPhotoZOrder);
    }
    eng::Texture2D* photo = GXUtils::captureScreen(this, true);
    // The icon is there for the capture only and must go afterwards, or it would stay on the game
    // screen.
    if (icon) icon->removeFromParent();
    QNSnapshotLayerJson* dialog = QNSnapshotLayerJson::snapShow(kSnapshotLayout, photo, this, kPhotoZOrder);
    if (dialog) dialog->setOnButtonClick([this](eng::Node* node, GXTouchEvent* event) { onSnapshotClick(node, event); });
    onSnapshotAfter();
}

void PBase::onSnapshotClick(eng::Node* node, GXTouchEvent*) {
    if (!node) return;
    const std::string& name = node->getName();
    if (name == "button1") {
        Common::sound.play("Common:button");
        const std::string file = GXUtils::saveLastScreenShot(false, true);
        // An empty file name means the photo could not be saved, and nothing is shared.
        if (!file.empty()) GXUtils::sharePhoto(file, "", setting("Google:SHARE_APP_ID"));
    } else if (name == "button2") {
        Common::sound.play("Common:button");
        // The store address replaces each "%s" in the mail text, and the photo's path is then
        // appended, as the action takes a single string.
        const std::string text =
            GXUtils::replaceAll(setting("Google:EMAIL_SHARE"), "%s", setting("Google:THIS_APP_STORE_URL_LONG"));
        const std::string file = GXUtils::saveLastScreenShot(false, true);
        if (!file.empty()) GXUtils::callaction_void(GXActionCode::kSendEMail, text + file);
    } else if (name == "button3") {
        // The check comes before the sound, so a tap that is ignored is also silent.
        if (!GXUtils::canClick("photos", kPhotoIntervalMs)) return;
        Common::sound.play("Common:button");
        GXUtils::saveLastScreenShotToSystemAlbum(kAlbumName, false, true);
    } else if (name == QNSnapshotLayerJson::kCloseNode) {
        Common::sound.play("Common:close");
        onSnapshotClosed();
    }
}

// ---- information dialog ----

void PBase::showInfoDialog() {
    Common::sound.play("Common:popup");
    GXLayerJson* layout = MUtils::createCentredLayout(kInfoLayout);
    if (!layout) return;
    // A missing button is only logged and the dialog still opens, unlike MUtils::showDialog, which
    // gives up.
    for (const char* name : {"close", "like_us", "contact_us", "rate_us"}) {
        GXBase* button = layout->getSubBase(name);
        if (!button) {
            gxLog("showInfoDialog", std::string("no button ") + name);
            continue;
        }
        button->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onInfoDialogClick(node, event); });
    }
    // The tag lets the back key press the close button.
    if (eng::Node* close = layout->getSubNode("close")) close->setTag(QNToolbar::kTagClose);
    QNModalDialog* dialog = QNModalDialog::create(layout, true);
    // The dialog goes into the running scene rather than this layer, so its z order counts among
    // the scene's children. Without a running scene it is not shown.
    eng::Node* scene = eng::Director::getInstance()->getRunningScene();
    if (!dialog || !scene) return;
    scene->addChild(dialog, MUtils::kDialogZOrder);
    dialog->show(kQNModalDialogBounce);
}

void PBase::onInfoDialogClick(eng::Node* node, GXTouchEvent*) {
    const std::string& name = node->getName();
    if (name == "close") {
        Common::sound.play("Common:close");
        // The dialog is found from the tapped node, so no pointer to it has to be kept. The early
        // return keeps the general button sound from playing as well.
        if (QNModalDialog* dialog = QNModalDialog::around(node)) dialog->close(-1);
        return;
    }
    Common::sound.play("Common:button");
    if (name == "like_us") {
        const bool chinese = ConfigLanguageSetting::instance()->getCurLanguage() == LanguageType::Chinese;
        GXUtils::openURL(setting(chinese ? "Google:SOCIAL_PAGE_URL_CN" : "Google:SOCIAL_PAGE_URL"));
    } else if (name == "contact_us") {
        const std::string version = GXUtils::callaction_retstr(GXActionCode::kAppVersion, "");
        // The application's version is appended to the feedback setting, so the mail shows which
        // one it concerns.
        GXUtils::callaction_void(GXActionCode::kSendEMail, setting("Google:EMAIL_FEEDBACK") + version);
    } else if (name == "rate_us") {
        GXUtils::promptForRating(nullptr, "", setting("Google:THIS_APP_STORE_URL"), false);
    }
}
