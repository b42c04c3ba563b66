#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "game/painting/MDrawing.h"
#include "game/scenes/base/PBase.h"

class GXButton;
class GXLayerJson;
class GXSprite;

namespace eng {
class Touch;
}

// The tool brought out of the shelf. The shower has no value: it is always on screen.
enum class SpaTool { None = 0, Soap = 1, Cucumber = 2, Mask = 3, Cream = 4, Towel = 5 };

// The spa: the current model's facial. Her half-length portrait stands in the middle, the tools
// on the shelves around her. Each shelf item brings its tool up from below; the tool is dragged
// over the face: the soap lathers foam bubbles, the shower and the towel wash off foam, dirt and
// the face mask, cucumber slices go on her closed eyes, the mask brush paints the green mask and
// the cream brush a cream that is absorbed when the stroke ends. Painting and washing go through
// the spa drawing layer. The mask waits for a clean face, the cream for a rinsed one; a refused
// box makes the shower hop. Opened from the show it returns there with its "done" button.
class P001 : public PBase {
public:
    static constexpr const char* kLayout = "game/json/p001_01.json";
    static constexpr const char* kModelLayoutPrefix = "game/json/model_halfLength";
    static constexpr const char* kBubblePrefix = "game/p001/soap/bubble";
    static constexpr int kBubbleNumber = 3;
    static constexpr const char* kWaterDrop = "game/p001/wash/water.png";
    static constexpr const char* kDonePicture = "button/done.png";
    static constexpr int kMaxBubbles = 300;
    static constexpr float kRestY = 150.0f;   // the move-in items and tools when brought out
    static constexpr float kAwayY = -150.0f;  // below the screen when put away
    static constexpr float kRevealDelay = 5.0f;
    static constexpr int kWashedBubbleTag = 7001;  // a bubble shrinking away under the water

    // Tool picks, tool clicks and drag starts since the last voice line; for the whole run.
    static int32_t touchCounter;

    static eng::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();

    GameNumber getGameNumber() override { return kGameSpa; }
    bool init() override;
    void initSceneJson(const char* path) override;
    void onEnterTransitionDidFinish() override;
    void startGame() override;
    void onSnapshotBefore() override;
    void onSnapshotAfter() override;
    void resetGame() override {}

    void initButtons();
    GXButton* initButtonByKey(const std::string& name);  // the layout's sprite as a button, or null
    void restoreTool();
    void checkTouchTimes();

    // ======== the touch handlers of the nodes ===================================================
    using Event = GXTouchEvent;
    bool onSoapOriginTouchAble(eng::Node* n, Event* e) { return onToolTouchAble(n, e); }
    void onSoapOriginClick(eng::Node*, Event*) { onOriginClick(SpaTool::Soap); }
    bool onSoapMoveInTouchAble(eng::Node* n, Event* e) { return onToolTouchAble(n, e); }
    void onSoapMoveInTouchEnded(eng::Node*, Event*) { onMoveInTouchEnded(SpaTool::Soap); }
    bool onSoapToolTouchAble(eng::Node* n, Event* e) { return onToolTouchAble(n, e); }
    bool onSoapToolWillMoveTo(eng::Node* n, Event* e) { return onDraggedWillMoveTo(n, e); }
    void onSoapToolTouchEnded(eng::Node* n, Event* e) { onDraggedTouchEnded(n, e); }
    bool onShowerTouchAble(eng::Node* n, Event* e) { return onToolTouchAble(n, e); }
    bool onShowerWillMoveTo(eng::Node* n, Event* e) { return onDraggedWillMoveTo(n, e); }
    void onShowerTouchEnded(eng::Node* n, Event* e) { onDraggedTouchEnded(n, e); }
    bool onTowelOriginTouchAble(eng::Node* n, Event* e) { return onToolTouchAble(n, e); }
    void onTowelOriginClick(eng::Node*, Event*) { onOriginClick(SpaTool::Towel); }
    bool onTowelMoveInTouchAble(eng::Node* n, Event* e) { return onToolTouchAble(n, e); }
    bool onTowelMoveInWillMoveTo(eng::Node* n, Event* e) { return onDraggedWillMoveTo(n, e); }
    void onTowelMoveInTouchEnded(eng::Node* n, Event* e) { onDraggedTouchEnded(n, e); }
    bool onCukeTouchAble(eng::Node* node, Event* event);
    bool onCukeWillMoveTo(eng::Node* n, Event* e) { return onDraggedWillMoveTo(n, e); }
    void onCukeTouchEnded(eng::Node* n, Event* e) { onDraggedTouchEnded(n, e); }
    bool onPlateOriginTouchAble(eng::Node* n, Event* e) { return onToolTouchAble(n, e); }
    void onPlateOriginClick(eng::Node*, Event*) { onOriginClick(SpaTool::Cucumber); }
    bool onMaskOriginTouchAble(eng::Node* node, Event* event);
    void onMaskOriginClick(eng::Node*, Event*) { onOriginClick(SpaTool::Mask); }
    bool onMaskMoveInTouchAble(eng::Node* n, Event* e) { return onToolTouchAble(n, e); }
    void onMaskMoveInTouchEnded(eng::Node*, Event*) { onMoveInTouchEnded(SpaTool::Mask); }
    bool onMaskToolTouchAble(eng::Node* n, Event* e) { return onBrushTouchAble(n, e); }
    bool onMaskToolWillMoveTo(eng::Node* n, Event* e) { return onDraggedWillMoveTo(n, e); }
    void onMaskToolTouchEnded(eng::Node* n, Event* e) { onDraggedTouchEnded(n, e); }
    bool onCreamOriginTouchAble(eng::Node* node, Event* event);
    void onCreamOriginClick(eng::Node*, Event*) { onOriginClick(SpaTool::Cream); }
    bool onCreamMoveInTouchAble(eng::Node* n, Event* e) { return onToolTouchAble(n, e); }
    void onCreamMoveInTouchEnded(eng::Node*, Event*) { onMoveInTouchEnded(SpaTool::Cream); }
    bool onCreamToolTouchAble(eng::Node* node, Event* event);
    bool onCreamToolWillMoveTo(eng::Node* n, Event* e) { return onDraggedWillMoveTo(n, e); }
    void onCreamToolTouchEnded(eng::Node* n, Event* e) { onDraggedTouchEnded(n, e); }
    // The shared touch-begin test: enabled, put back at once, and hit on an opaque pixel.
    bool onToolTouchAble(eng::Node* node, GXTouchEvent* event);

    // ======== what the tests and the tour look at =============================================
    bool isSoapDone() const { return soapDone; }
    bool isCucumberDone() const { return cucumberDone; }
    bool isMaskDone() const { return maskDone; }
    bool isCreamDone() const { return creamDone; }
    bool isOpenedFromShow() const { return openedFromShow; }
    SpaTool getActiveTool() const { return activeTool; }
    int getModelNumber() const { return modelNumber; }
    GXLayerJson* getModelLayout() const { return modelLayout; }
    MDrawing* getDrawing() const { return drawing; }
    GXButton* getHomeButton() const { return homeButton; }
    GXButton* getNextButton() const { return nextButton; }
    GXButton* getCameraButton() const { return cameraButton; }
    GXSprite* getToolSprite(const std::string& name) const;  // one of the scene layout's tools
    int getFoamCount() const;  // the bubbles on the face that are not being washed off
    // Whether some pixel of the painting layer has alpha above 50.
    bool hasPaintLeft(RenderType type) const;

protected:
    P001() = default;
    friend class PBase;

private:
    // The three roles of a tool: the shelf item, the item that slides up, the node dragged.
    struct ToolNodes {
        GXSprite* origin = nullptr;
        GXSprite* moveIn = nullptr;
        GXSprite* working = nullptr;
    };
    ToolNodes nodesOf(SpaTool tool) const;
    // Whether the working node slides with the move-in item (it stands beside it).
    static bool workingSlides(SpaTool tool);

    void findNodes();
    void reskinForModel();
    void placeTools();
    void initShower();
    void initModel();
    void wireTouches();
    void wireOrigin(GXSprite* origin, SpaTool tool);
    void wireMoveIn(GXSprite* moveIn, SpaTool tool);
    void wireDragged(GXSprite* node, SpaTool tool);
    GXButton* addButton(const char* name, const char* fallbackPicture);
    std::vector<GXSprite*> snapshotHidden() const;  // the active tool's nodes kept out of photos
    void revealButtons();
    void revealNextButton();
    void checkAllDone();
    void onNextButtonClick();

    // ---- touches ----
    bool onBrushTouchAble(eng::Node* node, GXTouchEvent* event);  // enabled, put back; no pixel test
    bool onOriginWillMoveTo(eng::Node* node, GXTouchEvent* event);  // a drag counts as a click
    void onOriginClick(SpaTool tool);
    void onMoveInTouchEnded(SpaTool tool);
    bool onDraggedWillMoveTo(eng::Node* node, GXTouchEvent* event);
    void onDraggedTouchEnded(eng::Node* node, GXTouchEvent* event);
    void hintShower(bool repeatWhileFoam);

    // ---- strokes ----
    void startDrag(eng::Node* node, GXTouchEvent* event);
    void startPainting(eng::Node* node, eng::Touch* touch);
    void work(eng::Node* node, eng::Touch* touch);
    void workSoap();
    void workShower(eng::Touch* touch);
    void workTowel(eng::Touch* touch);
    bool workBrush(GXSprite* brush, eng::Touch* touch, const char* sound);  // true on the face
    void wash(const eng::Vec2& world);
    void addBubble(eng::Node* face, const eng::Vec2& position);
    void washBubbles(const eng::Vec2& world);
    void dropWater(const eng::Vec2& world);
    void dropSlices(const eng::Vec2& world);
    void refillPlate();
    void endStroke(eng::Node* node, eng::Touch* touch);
    void onStrokeHome(eng::Node* node);
    void settleWorkingNode(GXSprite* node);
    void returnUnmoved(eng::Node* node);
    void pickCukeTarget(eng::Node* node);
    void endCucumber(eng::Node* node);
    void absorbCream();
    void finishCream();
    bool isDragging(eng::Node* node) const;
    void setCloseEyeVisible(bool visible);
    GXSprite* modelSprite(const char* name) const;
    eng::Vec2 gripOf(eng::Node* node) const;
    const char* throttleKeyOf(eng::Node* node) const;

    GXButton* homeButton = nullptr;
    GXButton* nextButton = nullptr;
    GXButton* cameraButton = nullptr;
    bool soapDone = false;
    bool cucumberDone = false;
    bool maskDone = false;
    bool creamDone = false;
    bool openedFromShow = false;
    int32_t creamStrokes = 0;
    SpaTool activeTool = SpaTool::None;
    int32_t modelNumber = 1;
    GXLayerJson* modelLayout = nullptr;  // in the scene layout
    MDrawing* drawing = nullptr;         // a child
    GXSprite* soap_001 = nullptr;
    GXSprite* soap_002 = nullptr;
    GXSprite* soapTool = nullptr;
    GXSprite* showerNozzle001 = nullptr;
    GXSprite* towel_001 = nullptr;
    GXSprite* towel_002 = nullptr;
    GXSprite* cuke_002 = nullptr;
    GXSprite* cuke_001 = nullptr;
    GXSprite* plate_001 = nullptr;
    GXSprite* plate_002 = nullptr;
    GXSprite* maskBox_001 = nullptr;
    GXSprite* maskBox_002 = nullptr;
    GXSprite* maskBrush = nullptr;
    GXSprite* creamBox_001 = nullptr;
    GXSprite* creamBox_002 = nullptr;
    GXSprite* creamBrush = nullptr;
};
