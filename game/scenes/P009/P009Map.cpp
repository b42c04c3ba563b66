// The story map: one window per girl, each clipping the picture of her mini-game and the girl
// in her current look; a tap on a window starts that mini-game with that girl.
#include <algorithm>

#include "engine/events/Touch.h"
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/P009/P009.h"
#include "game/scenes/base/MUtils.h"

namespace {

// Base of the window keys: "frame002" is the window sprite, and "frame002Clipping",
// "frame002Sprite" and "frame002Model" are the nodes initClippingArea adds for it.
constexpr const char* kFrame = "frame";
constexpr const char* kDoneParticle = "particles/done_004.plist";
constexpr const char* kTapParticle = "particles/p009_004.plist";
constexpr const char* kUnbuiltSound = "Common:ui";  // soft: this window leads nowhere yet
constexpr float kStencilAlphaThreshold = 0.05f;

std::string windowName(int n) { return GXUtils::stringAddInt(kFrame, n, 3); }

// Without an event or a touch the point is the origin, so the tap effect still has a place to
// play.
eng::Vec2 touchPoint(GXTouchEvent* event) {
    return event && event->touch ? event->touch->getLocation() : eng::Vec2::ZERO;
}

// Names the layout lacks are skipped, and nodes not listed keep their state. A caller therefore
// lists every alternative an earlier look may have left visible.
void showOne(GXLayerJson* layout, const char* visible, std::initializer_list<const char*> hidden) {
    if (eng::Node* node = layout->getSubNode(visible)) node->setVisible(true);
    for (const char* name : hidden) {
        if (eng::Node* node = layout->getSubNode(name)) node->setVisible(false);
    }
}

// `chosen` empty: the layout's own `plain` picture; else `worn` reloaded with the chosen item.
void showPart(GXLayerJson* layout, const char* plain, const char* worn, const std::string& chosen) {
    if (chosen.empty()) {
        showOne(layout, plain, {worn});
        return;
    }
    showOne(layout, worn, {plain});
    if (GXSprite* sprite = layout->getSubSprite(worn)) {
        sprite->loadSpriteTexture(MUtils::newImageFilePath(sprite->getSpriteFileName(), chosen), false, true);
    }
}

}  // namespace

void P009::initWindows(GXLayerJson* map) {
    for (int n = 1; n <= kWindowCount; ++n) {
        const std::string number = GXUtils::stringAddInt("", n, 3);
        GXSprite* window = initClippingArea(map, windowName(n));
        GXLayer* touchLayer = map->getSubLayer("touchLayer" + number);
        // A window lacking either node gets no click handler, so it cannot start a game.
        if (!window || !touchLayer) continue;
        // Changes the node's name, not its key in the layout: onMiniGameClick reads "002" here and
        // finds the sprite again as "frame002".
        window->setName(number);
        window->setClickEffect(false);
        window->setMoveEffect(false);
        // The handler is kept by the window it captures. Without an event the touch is refused.
        window->setOnTouchAble(
            [window](eng::Node*, GXTouchEvent* event) { return event && MUtils::isTouchInPixel(window, event->touch); });
        window->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onMiniGameClick(node, event); });
        touchLayer->setName(number);
        touchLayer->setUserString("model:girl");
    }
}

// Nests a clipping node in the window, and the game's picture and the girl in that node. The
// result is null only when the window sprite is missing; if the clipping node cannot be made, the
// bare window is returned. populateMap later finds the parts by the keys registered here.
GXSprite* P009::initClippingArea(GXLayerJson* layout, const std::string& name) {
    GXSprite* window = layout ? layout->getSubSprite(name) : nullptr;
    if (!window) return nullptr;
    const eng::Size size = window->getContentSize();
    // Made from the window's own picture, so the contents are cut to the window's shape.
    eng::Sprite* stencil = eng::Sprite::create(window->getSpriteFileName());
    if (stencil) {
        if (eng::Texture2D* texture = stencil->getTexture()) texture->setAntiAliasTexParameters();
        stencil->setScaleX(window->getScaleX());
        stencil->setScaleY(window->getScaleY());
    }
    eng::ClippingNode* clipping = eng::ClippingNode::create(stencil);
    if (!clipping) return window;
    // Contents are drawn where the stencil's alpha is above 0.05, so its nearly transparent pixels
    // do not count as part of the window.
    clipping->setAlphaThreshold(kStencilAlphaThreshold);
    clipping->setContentSize(size);
    // Puts the node's origin at the window's centre; the positions of the picture and the girl are
    // measured from there.
    clipping->setPosition(size.width * 0.5f, size.height * 0.5f);
    window->addChild(clipping, kClippingZOrder);
    layout->addSubNode(name + "Clipping", clipping);

    if (GXSprite* picture = GXSprite::create(kWindowPicture, true)) {
        const eng::Size pictureSize = picture->getContentSize();
        if (pictureSize.width > 0.0f && pictureSize.height > 0.0f) {
            // The larger ratio makes the picture cover the whole window. A 200 by 200 picture in a
            // 300 by 400 window gives 1.5 and 2, so it is scaled by 2 and the extra width is
            // clipped. The check above avoids a division by zero.
            picture->setScale(std::max(size.width / pictureSize.width, size.height / pictureSize.height));
        }
        picture->setPosition(eng::Vec2::ZERO);
        clipping->addChild(picture);
        layout->addSubNode(name + "Sprite", picture);
    }
    // "frame002" turns into "game/json/p009_model_002.json", so the name passed in has to contain
    // kFrame.
    const std::string girlFile = GXUtils::replaceAll(name, kFrame, kModelLayoutPrefix) + ".json";
    if (GXLayerJson* girl = GXLayerJson::create(girlFile)) {
        // A layer may ignore its anchor point when placed. With that off, the middle of the girl's
        // lower edge lands on the position: in a window 400 high that is y -200, its lower edge.
        girl->setIgnoreAnchorPointForPosition(false);
        girl->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
        girl->setPosition(0.0f, -size.height * 0.5f);
        girl->setScale(kModelScale);
        clipping->addChild(girl);
        layout->addSubNode(name + "Model", girl);
    }
    return window;
}

// ---- populating ----

void P009::populateMap(bool onEntry) {
    GXLayerJson* map = getMapLayout();
    const std::vector<std::string> games = getFourMiniGames(MUtils::getStoryKey(storyId));
    // A story key without four games leaves the windows as they are.
    if (!map || games.size() != size_t(kWindowCount)) return;
    // Windows count from 1 and the list from 0. Cutting the "p" turns "p002" into "002".
    for (int n = 1; n <= kWindowCount; ++n) showWindow(map, n, games[n - 1].substr(1), onEntry);
}

void P009::showWindow(GXLayerJson* map, int n, const std::string& game, bool onEntry) {
    const std::string number = GXUtils::stringAddInt("", n, 3);
    const std::string window = windowName(n);
    const MModelInfo* model = MUtils::getModelInfo(n);
    const bool hintShown = model && model->hintShown != 0;
    // Kept on the frame because onMiniGameClick reads the game number back from there.
    if (GXSprite* frame = map->getSubSprite(window)) frame->setUserString(game);
    if (GXSprite* picture = map->getSubSprite(window + "Sprite")) {
        picture->loadSpriteTexture(MUtils::newImageFilePath(picture->getSpriteFileName(), game), false, true);
    }
    if (GXSprite* hint = map->getSubSprite("gameHint_" + number)) {
        // Story 2 with game "008" gives the key "002_p008", so the same game has its own hint
        // picture in each setting.
        const std::string key = GXUtils::stringAddInt("", storyId, 3) + "_p" + game;
        hint->loadSpriteTexture(MUtils::newImageFilePath(hint->getSpriteFileName(), key), false, true);
        // Hint and bubble show together until the girl's record says her hint was shown; a girl
        // without a record still gets both.
        hint->setVisible(!hintShown);
    }
    if (eng::Node* bubble = map->getSubNode("bubble" + number)) bubble->setVisible(!hintShown);
    // At most one window qualifies, that of the girl chosen last, and only when the scene opens on
    // the map and not after the show.
    if (onEntry && n == MUtils::getModelID() && hintShown && !fromShow) prepareDoneEffect(map, window);
    refreshModel(map->getSubLayerJson(window + "Model"), n);
    // atoi reads decimal despite the leading zeros, so "008" is game 8. A game without a loader
    // makes the window grey.
    setWindowGray(map, window, !PLoader::getLoader(GameNumber(std::atoi(game.c_str()))));
}

// Made now, stopped at once and kept: it plays when the scene has been entered.
void P009::prepareDoneEffect(GXLayerJson* map, const std::string& window) {
    eng::Vec2 at = MUtils::getNodePosition(map->getSubNode(window + "Model"), map);
    at.y += kDoneEffectHeight;
    eng::ParticleSystemQuad* particle = GXUtils::playParticle(kDoneParticle, map, kEffectZOrder, false, false, at);
    if (!particle) return;
    particle->stopSystem();
    doneParticle = particle;
}

// A window whose mini-game is not built shows grey, and comes to life as soon as it is built.
void P009::setWindowGray(GXLayerJson* map, const std::string& window, bool gray) {
    // showWindow passes the current answer on each call, so grey is also taken back when the
    // window gets a game that has a loader.
    if (GXSprite* frame = map->getSubSprite(window)) frame->setGrayEnabled(gray, false);
    if (GXSprite* picture = map->getSubSprite(window + "Sprite")) picture->setGrayEnabled(gray, false);
    if (GXLayerJson* girl = map->getSubLayerJson(window + "Model")) girl->setGrayEnabled(gray, true);
}

// ---- the girl's look ----

void P009::refreshModel(GXLayerJson* layout, int modelId) {
    if (!layout) return;
    const MModelInfo* model = MUtils::getModelInfo(modelId);
    // A girl without a record is drawn as look 1, with no hair or dress chosen.
    const int look = model ? model->look : 1;
    const std::string hair = model ? model->hair : std::string();
    const std::string dress = model ? model->dress : std::string();
    switch (look) {
        case 2:
            showOne(layout, "model2", {"model1", "model3"});
            return;
        case 3:
            // Hair and dresses that look 4 uses are hidden here, since the same layout may have
            // shown them before.
            showOne(layout, "model3", {"model1", "model2", "styleHair1", "dress1", "dress2"});
            showPart(layout, "modelHair", "styleHair2", hair);
            showFace(layout, modelId);
            return;
        case 4:
            showOne(layout, "model3", {"model1", "model2", "modelHair"});
            // Her plain hair in this look is "styleHair1", not the "modelHair" of look 3; a chosen
            // hair goes into "styleHair2" in both.
            showPart(layout, "styleHair1", "styleHair2", hair);
            showPart(layout, "dress1", "dress2", dress);
            showFace(layout, modelId);
            return;
        default:
            // Covers look 1 and any value outside 2 to 4.
            showOne(layout, "model1", {"model2", "model3"});
            return;
    }
}

// Her painted face from the make-up scene when one was saved, else her own.
void P009::showFace(GXLayerJson* layout, int modelId) {
    // Girl 2's picture is named "Model002Makeup.png". An empty path, a missing file and a picture
    // that fails to load all lead to her own face.
    const std::string file = MUtils::getTemporaryPicturePath(GXUtils::stringAddInt("Model", modelId, 3) + "Makeup.png");
    GXSprite* face = !file.empty() && GXUtils::fileExists(file) ? GXSprite::create(file, true) : nullptr;
    if (!face) {
        showOne(layout, "face1", {"face2"});
        return;
    }
    if (eng::Node* own = layout->getSubNode("face1")) own->setVisible(false);
    if (eng::Texture2D* texture = face->getTexture()) texture->setAntiAliasTexParameters();
    // This blend takes the colours as already multiplied by their alpha; ordinary blending would
    // multiply them a second time and darken the soft edges.
    face->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    layout->replaceSubNode("face2", face, true);
    // Scale and visibility are set after the replacement, so they hold whatever the new node takes
    // over from the old "face2", which may have been hidden.
    face->setScale(kFaceScale);
    face->setVisible(true);
}

// ---- a tap on a window ----

void P009::onMiniGameClick(eng::Node* node, GXTouchEvent* event) {
    GXLayerJson* map = getMapLayout();
    if (!node || !map) return;
    const std::string number = node->getName();
    const int modelId = std::atoi(number.c_str());
    GXSprite* frame = map->getSubSprite(kFrame + number);
    // A missing frame or an empty user string gives game 0.
    const int game = frame ? std::atoi(frame->getUserString().c_str()) : 0;
    // Checked before anything is recorded, so a tap on a grey window changes neither the chosen
    // girl nor her game.
    if (!PLoader::getLoader(GameNumber(game))) {
        Common::sound.play(kUnbuiltSound);
        gxLog("onMiniGameClick", "window " + number + " leads to a mini-game not built yet", game);
        return;
    }
    s_isFirstRun = false;
    Common::sound.play("Common:button02");
    GXUtils::playParticle(kTapParticle, sceneJson, kEffectZOrder, true, false,
                          sceneJson->convertToNodeSpace(touchPoint(event)));
    // The girl and her game are recorded before the scene changes; on the way back showWindow
    // compares this id to find whose window gets the done effect.
    MUtils::setModelID(modelId);
    MUtils::setModelGameId(modelId, game);
    g_lastGameId = game;
    // Stops further taps during the half second before leaving, when another window could replace
    // the choice just recorded.
    setEnabled(false, true);
    runActionDelay(kLeaveDelay, [game] { Loading::gotoScene(GameNumber(game), nullptr); });
}
