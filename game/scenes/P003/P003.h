#pragma once

#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "game/painting/MDrawing.h"
#include "game/scenes/base/PBase.h"

class GXButton;
class GXLayer;
class GXLayerJson;
class GXScrollLayer;
class GXSprite;

namespace eng {
class Node;
class Touch;
}  // namespace eng

// Width of the strip at the right edge where the scenes' pickers open.
extern float g_sideBarWidth;

// One box of the make-up shelf: its tool number, the node name (its brush is the name followed by
// "Brush"), the category of its picker, and for the painted ones the layer they paint, how the
// brush is held (grip offset from the finger, rotation taken off while painting), the pen size and
// the sound at the end of a stroke.
struct MakeupTool {
    int number;
    const char* box;
    const char* category;
    bool twoState;
    RenderType render;  // RenderNone: not painted (eye colour, comb)
    eng::Vec2 grip;
    float rotation;
    float penSize;
    const char* strokeSound;
};

// The make-up scene: eight boxes on a shelf open a picker panel that slides in from the right with
// their colours or styles; the six painted categories bring up their brush and the cotton pad, and
// paint on the current girl's face through the make-up drawing layer (with the brush or a finger
// anywhere on the screen). Eye colour and hair style swap a picture of the model and go into her
// record. Next saves the made-up face to the temporary folder for the later scenes.
class P003 : public PBase {
public:
    static constexpr const char* kLayout = "game/json/p003_01.json";
    static constexpr const char* kModelLayoutPrefix = "game/json/p003_model_";
    static constexpr const char* kAttention = "particles/p001_005.plist";
    static constexpr const char* kPen = "pen/solid_32.png";
    static constexpr const char* kCotton = "cottonBrush";
    static constexpr const char* kTwoState = "haveTwoState";
    static constexpr int kToolCount = 8;
    static constexpr int kToolEye = 1;
    static constexpr int kToolLip = 7;
    static constexpr int kToolComb = 8;
    static constexpr float kBrushRise = 350.0f;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kCottonPenSize = 2.0f;
    static constexpr float kSavedFaceScale = 0.6f;
    static constexpr int kCloneZOrder = 1000;
    static constexpr int kParticleZOrder = 900;
    static constexpr int kVoiceThreshold = 4;

    static const MakeupTool kTools[kToolCount];
    static const MakeupTool* toolByNumber(int number);
    static const MakeupTool* toolByBox(const std::string& box);

    // Counts the picks, clicks and strokes that lead to the voice line, for the whole run.
    static int touchCounter;

    static eng::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();
    // Where the make-up scene keeps model n's painted face ("" without a temporary folder).
    static std::string makeupPicturePath(int modelNumber);

    // ---- the scene base's hooks ----
    GameNumber getGameNumber() override { return kGameMakeUp; }
    bool init() override;
    void initSceneJson(const char* path) override;
    void onEnterTransitionDidFinish() override;
    void startGame() override;
    void resetGame() override;
    void onSnapshotBefore() override;
    void onSnapshotAfter() override;

    // ---- wiring ----
    void initToolProperties(const std::string& name, bool haveTwoState);
    void initBrushProperties(const std::string& name);
    void initButtons();
    GXButton* initButtonByKey(const std::string& name);

    // ---- boxes, brushes and the picker ----
    void restoreTool();
    void moveInThumbMenu(int toolNumber);
    void saveMakeup();
    void checkTouchTimes();

    bool onToolTouchAble(eng::Node* node, GXTouchEvent* event);
    bool onCommonTouchAble(eng::Node* node, GXTouchEvent* event);
    void onCommonTouchEnded(eng::Node* node, GXTouchEvent* event);
    void onToolClick(eng::Node* node, GXTouchEvent* event);
    bool onBrushTouchAble(eng::Node* node, GXTouchEvent* event);
    bool onBrushWillMoveTo(eng::Node* node, GXTouchEvent* event);
    void onBrushTouchEnded(eng::Node* node, GXTouchEvent* event);
    bool onScrollItemTouchAble(eng::Node* node, GXTouchEvent* event);
    void onScrollItemClick(eng::Node* node, GXTouchEvent* event);
    bool onLayerTouchAble(eng::Node* node, GXTouchEvent* event);
    bool onLayerWillMoveTo(eng::Node* node, GXTouchEvent* event);
    void onLayerTouchEnded(eng::Node* node, GXTouchEvent* event);
    void onNextButtonClick(eng::Node* node, GXTouchEvent* event);

    // ---- what tests and tours look at ----
    int getActiveTool() const { return activeTool; }
    int getModelNumber() const { return modelNumber; }
    bool isOpenedFromShow() const { return openedFromShow; }
    GXLayerJson* getModelLayout() const { return modelLayout; }
    MDrawing* getDrawing() const { return drawing; }
    GXLayer* getTouchLayer() const { return touchLayer; }
    eng::Node* getAttentionNode() const { return attentionNode; }
    GXButton* getNextButton() const { return nextButton; }
    GXButton* getCameraButton() const { return cameraButton; }
    GXButton* getHomeButton() const { return homeButton; }
    GXButton* getResetButton() const { return resetButton; }
    GXSprite* getSceneSprite(const std::string& name) const;
    GXSprite* getModelSprite(const std::string& name) const;
    GXScrollLayer* getThumbScroll(int toolNumber) const;
    eng::Node* getThumbLayer() const;
    eng::Vec2 getThumbOpenPosition() const;

protected:
    GXButton* homeButton = nullptr;    // in the button layer
    GXButton* nextButton = nullptr;
    GXButton* cameraButton = nullptr;
    GXButton* resetButton = nullptr;
    bool openedFromShow = false;
    GXLayer* touchLayer = nullptr;     // in the scene layout; its user object is the current brush
    int activeTool = 0;
    int modelNumber = 1;
    GXLayerJson* modelLayout = nullptr;  // in the scene layout
    MDrawing* drawing = nullptr;         // a child
    eng::Node* attentionNode = nullptr;  // a box in the scene layout

private:
    // ---- the model and the panel ----
    void initModel();
    void showModelChoices();
    void initThumbLayer();
    void initTouchLayer();
    void showBoxPicture(GXSprite* box, bool open) const;
    void prepareThumbScroll(GXScrollLayer* scroll, int toolNumber);
    void showThumbScroll(int toolNumber);
    void slideThumbLayer(bool open);
    void chooseEye(const std::string& item);
    void chooseHair(const std::string& item);
    void chooseColour(const MakeupTool& tool, const std::string& item);
    void revealButtons();
    void setButtonsVisible(bool visible);
    std::vector<GXBase*> keptOutOfPhotos() const;

    // ---- brushes ----
    GXSprite* brushOf(const MakeupTool& tool) const;
    GXSprite* cottonBrush() const;
    const MakeupTool* toolOfBrush(eng::Node* brush) const;  // the active tool's for the cotton pad
    void raiseBrush(GXSprite* brush, bool jumping);
    void lowerBrush(GXSprite* brush);
    void putBrushBack(GXSprite* brush, bool enabled);  // at its place at once, without its clone
    void removeClone(GXSprite* brush);
    void makeClone(GXSprite* brush);
    void holdBrush(GXSprite* brush, const eng::Vec2& touchInLayout, bool glide);
    void beginStroke(GXSprite* brush, eng::Touch* touch);
    bool paintMove(GXSprite* brush, eng::Touch* touch);
    void endStroke(GXSprite* brush, eng::Touch* touch);
    void trailParticle(GXSprite* brush, const eng::Vec2& tip);
    eng::Vec2 touchInLayout(eng::Touch* touch) const;
    eng::Vec2 tipInLayout(GXSprite* brush) const;
    bool isInside(const eng::Vec2& pointInLayout, const char* modelNode) const;
    void playOnce(const char* key) const;  // unless it is playing
    void goOn();
};
