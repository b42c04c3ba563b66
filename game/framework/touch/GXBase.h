#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"

namespace eng {
class Event;
class EventDispatcher;
class EventListener;
class EventListenerTouchAllAtOnce;
class EventListenerTouchOneByOne;
class Node;
class Sprite;
class Touch;
}  // namespace eng

class GXTouchEvent;

// The touch and effect mixin of every interactive node. A node class derives from an engine node
// and from GXBase, returns itself from nodeInstance(), calls doOnEnter() before the engine's own
// onEnter work and doOnExit() before its onExit work. GXBase then registers the touch listeners,
// turns a finger's life into events (touch-able, click, double click, will-move-to, moving, move
// ended, touch ended, touch cancelled, selected), drags the node, pinches it with a second finger
// and shows a pressed look. Every event goes to a virtual doEvent… first; the default forwards to
// the callback set with the matching setOn…. Coordinates are engine points. Main thread only.
class GXBase {
public:
    using TouchAbleCallback = std::function<bool(eng::Node*, GXTouchEvent*)>;
    using TouchCallback = std::function<void(eng::Node*, GXTouchEvent*)>;
    using SelectedCallback = std::function<void(eng::Node*, bool selected)>;
    using Callback = std::function<void()>;

    static constexpr float kClickBox = 15.0f;          // points a click may drift on either axis
    static constexpr float kDirectionThreshold = 20.0f;  // points of move that set a drag direction
    static constexpr int kZOrderOfSource = -99999;     // cloneToNode: keep this node's local z order

    // Id of the touch some node tracks, -1 when none; shared by every node.
    static int globalMovingTouchId;

    GXBase(const GXBase&) = delete;
    GXBase& operator=(const GXBase&) = delete;

    // ======== identity ========================================================================
    virtual eng::Node* nodeInstance() const = 0;       // the engine node carrying this GXBase
    virtual int getGXInstanceType() const { return 0; }  // 1 sprite, 2 layer, 3 skeleton, 4 3D sprite
    static GXBase* convertToGXBase(eng::Node* node);   // null for null or a plain node
    static int nodeGXInstanceType(eng::Node* node);    // 0 for null or a plain node

    // ======== events (override in framework classes; defaults call the callbacks) =============
    virtual bool doEventTouchAble(eng::Node* node, GXTouchEvent* event);  // true when no callback
    virtual void doEventClick(eng::Node* node, GXTouchEvent* event);
    virtual void doEventDblClick(eng::Node* node, GXTouchEvent* event);
    virtual bool doEventWillMoveTo(eng::Node* node, GXTouchEvent* event);  // true when no callback
    virtual void doEventMoving(eng::Node* node, GXTouchEvent* event);
    virtual void doEventMoveEnded(eng::Node* node, GXTouchEvent* event);
    virtual void doEventSelected(eng::Node* node, bool selected);
    virtual void doEventTouchEnded(eng::Node* node, GXTouchEvent* event);
    virtual void doEventTouchCancelled(eng::Node* node, GXTouchEvent* event);
    virtual void doOnEnter();  // registers the listeners the node needs now
    virtual void doOnExit();   // with auto register: forgets the touch and removes the listeners

    virtual ~GXBase();

    // ======== settings with virtual accessors =================================================
    virtual int64_t getDoubleClickSpeed() const { return m_doubleClickSpeed; }  // ms
    virtual void setDoubleClickSpeed(int64_t ms) { m_doubleClickSpeed = ms; }
    virtual bool getClickEffect() const { return m_clickEffect; }
    virtual void setClickEffect(bool on) { m_clickEffect = on; }
    virtual bool getHorizontalMove() const { return m_horizontalMove; }
    virtual void setHorizontalMove(bool on) { m_horizontalMove = on; }
    virtual bool getVerticalMove() const { return m_verticalMove; }
    virtual void setVerticalMove(bool on) { m_verticalMove = on; }
    virtual bool getMoveEffect() const { return m_moveEffect; }
    virtual void setMoveEffect(bool on) { m_moveEffect = on; }
    // Bounds of the position (parent space) while dragged; zero width and height: no bounds.
    virtual const eng::Rect& getMoveAbleRect() const { return m_moveAbleRect; }
    virtual void setMoveAbleRect(const eng::Rect& rect) { m_moveAbleRect = rect; }
    virtual float getZoomMinScale() const { return m_zoomMinScale; }
    virtual void setZoomMinScale(float scale) { m_zoomMinScale = scale; }
    virtual float getZoomMaxScale() const { return m_zoomMaxScale; }
    virtual void setZoomMaxScale(float scale) { m_zoomMaxScale = scale; }
    virtual bool getEffectOpacityEnabled() const { return m_effectOpacityEnabled; }
    virtual void setEffectOpacityEnabled(bool on) { m_effectOpacityEnabled = on; }
    virtual uint8_t getEffectOpacity() const { return m_effectOpacity; }
    virtual void setEffectOpacity(uint8_t opacity) { m_effectOpacity = opacity; }
    virtual bool getEffectColorEnabled() const { return m_effectColorEnabled; }
    virtual void setEffectColorEnabled(bool on) { m_effectColorEnabled = on; }
    virtual const eng::Color3B& getEffectColor() const { return m_effectColor; }
    virtual void setEffectColor(const eng::Color3B& color) { m_effectColor = color; }
    // While any node tracks a finger, every other finger is refused.
    virtual bool getTouchOneNodeOnce() const { return m_touchOneNodeOnce; }
    virtual void setTouchOneNodeOnce(bool on) { m_touchOneNodeOnce = on; }

    // ======== listeners and the raw touch handlers ============================================
    virtual void autoAddTouchEventListener();          // the listeners the settings call for
    virtual void addTouchEventListener(bool single, bool multi);  // never replaces one
    virtual void removeTouchEventListener();
    virtual bool containsTouchLocation(eng::Touch* touch);  // hit test
    virtual bool touchBegan(eng::Touch* touch, eng::Event* event);  // true claims the touch
    virtual void touchMoved(eng::Touch* touch, eng::Event* event);
    virtual void touchEnded(eng::Touch* touch, eng::Event* event);
    virtual void touchCancelled(eng::Touch* touch, eng::Event* event);
    virtual void touchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);  // pinch
    virtual void touchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void touchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void touchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event);

    virtual int getAnimationActionTag() const { return m_animationActionTag; }
    virtual void setAnimationActionTag(int tag) { m_animationActionTag = tag; }

    // ======== implemented by every node kind ==================================================
    virtual void loadSpriteTexture(bool async) = 0;
    virtual void unloadSpriteTexture() = 0;
    virtual eng::Size getContentScaleSize() = 0;
    virtual eng::Rect getContentRectInWorld() = 0;
    virtual eng::Rect getContentRectInNode() = 0;

    // ======== opacity, colour, animations =====================================================
    // Stop at a node that cascades opacity (the engine passes the value on); else go down.
    virtual void setOpacityAndChildren(uint8_t opacity);
    virtual void setColorAndChildren(const eng::Color3B& color);
    virtual void runActionFadeIn(float duration, float delay, bool show, int depth, bool stopAll);
    virtual void runActionFadeInCurrentOpacity(float duration, float delay, bool show, int depth, bool stopAll);
    virtual void runActionFadeInSavedOpacity(float duration, float delay, bool show, int depth, bool stopAll);
    virtual void runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopAll);
    // target 0..255 fades from the current opacity; -1 from 0 to the current one; -2 from 0 to
    // the saved one; any other negative value from 0 to its low 8 bits.
    virtual void runActionFadeTo(float duration, int target, float delay, bool show, int depth, bool stopAll);
    virtual void runActionMoveIn(float duration, const eng::Vec2& offset, float delay);
    virtual void runActionMoveOut(float duration, const eng::Vec2& offset, float delay);  // ends hidden at home
    virtual void runActionMoveTo(float duration, const eng::Vec2& position, float delay);
    virtual void runActionDelayRemoveSelf(float delay);
    virtual void runActionDelay(float delay, Callback callback);
    virtual void runActionRepeat(float interval, unsigned times, Callback callback);
    virtual void runActionRepeatForever(float interval, Callback callback);

    // A copy of this node with the same properties (and callbacks with copyTouch); its GXBase.
    virtual GXBase* clone(bool copyTouch, bool cloneChildren) = 0;

    virtual void setEnabled(bool enabled, bool recursive);
    virtual bool isEnabled() const { return m_enabled; }
    virtual void setGrayEnabled(bool gray, bool recursive);
    virtual bool isGrayEnabled() const { return m_grayEnabled; }

    // Texture variants by suffix before the extension; "|" swaps in the whole file name `extra`.
    virtual void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) = 0;
    virtual void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) = 0;

    // ======== plain settings ==================================================================
    bool isClickAble() const { return m_clickAble; }
    void setClickAble(bool on);                        // true on a running node registers at once
    bool isMoveAble() const { return m_moveAble; }
    void setMoveAble(bool on);
    bool isZoomAble() const { return m_zoomAble; }
    void setZoomAble(bool on, bool pinchAroundCentre);  // true also makes the node click able
    bool isRotateAble() const { return m_rotateAble; }
    void setRotateAble(bool on, bool pinchAroundCentre);
    bool isPinchAroundCentre() const { return m_pinchAroundCentre; }
    bool isTouchSwallowsTouches() const { return m_touchSwallowsTouches; }
    void setTouchSwallowsTouches(bool swallow);
    int getTouchPriority() const { return m_touchPriority; }  // 0: scene-graph order
    void setTouchPriority(int priority);               // ignored once registered in scene-graph order
    bool isAutoRegisterTouchEventListener() const { return m_autoRegister; }
    void setAutoRegisterTouchEventListener(bool on, bool recursive);
    bool isInvisibleTouchAble() const { return m_invisibleTouchAble; }
    void setInvisibleTouchAble(bool on) { m_invisibleTouchAble = on; }
    bool isRelativeMove() const { return m_relativeMove; }
    void setRelativeMove(bool on) { m_relativeMove = on; }  // off: start position + whole finger offset

    // Hit area instead of the content rectangle: in node space, or world space when !inNodeSpace.
    void setCustomizeTouchRect(const eng::Rect& rect, bool inNodeSpace);
    const eng::Rect& getCustomizeTouchRect() const { return m_customizeTouchRect; }
    bool isCustomizeTouchRectEnabled() const { return m_customizeTouchRectEnabled; }
    bool isCustomizeTouchRectInNode() const { return m_customizeTouchRectInNode; }
    void cancelCustomizeTouchRect() { m_customizeTouchRectEnabled = false; }

    // Texture variant while pressed or selected; a null suffix clears it.
    void setSelectedSpriteSuffix(const char* suffix, const std::string& extra, bool async);
    void setSelectedFileName(const std::string& file) { setSelectedSpriteSuffix("|", file, false); }
    bool hasSelectedSuffix() const { return m_hasSelectedSuffix; }
    const std::string& getSelectedSuffix() const { return currentVariants().selectedSuffix; }
    const std::string& getSelectedSuffixExtra() const { return currentVariants().selectedExtra; }
    // Texture variant while disabled, applied by the node kinds; a null suffix clears it.
    void setDisabledSpriteSuffix(const char* suffix, const std::string& extra);
    void setDisabledFileName(const std::string& file) { setDisabledSpriteSuffix("|", file); }
    bool hasDisabledSuffix() const { return m_hasDisabledSuffix; }
    const std::string& getDisabledSuffix() const { return currentVariants().disabledSuffix; }
    const std::string& getDisabledSuffixExtra() const { return currentVariants().disabledExtra; }
    void setNormalFileName(const std::string& file) { m_normalFileName = file; }
    const std::string& getNormalFileName() const { return m_normalFileName; }

    float getUserTag() const { return m_userTag; }
    void setUserTag(float tag) { m_userTag = tag; }
    const std::string& getUserString() const { return m_userString; }
    void setUserString(const std::string& text) { m_userString = text; }
    eng::Ref* getUserRef() const { return m_userRef.get(); }
    void setUserRef(eng::Ref* ref) { m_userRef.reset(ref); }  // retained

    // ======== callbacks =======================================================================
    void setOnTouchAble(TouchAbleCallback callback) { callbacks().touchAble = std::move(callback); }
    void setOnClick(TouchCallback callback);           // click able = a click or double-click callback
    bool hasOnClick() const { return bool(currentCallbacks().click); }
    void setOnDoubleClick(TouchCallback callback);
    void setOnWillMoveTo(TouchAbleCallback callback);  // move able = any of the three move callbacks
    void setOnMoving(TouchCallback callback);
    void setOnMoveEnded(TouchCallback callback);
    void setOnTouchEnded(TouchCallback callback) { callbacks().touchEnded = std::move(callback); }
    void setOnTouchCancelled(TouchCallback callback) { callbacks().touchCancelled = std::move(callback); }
    void setOnSelected(SelectedCallback callback) { callbacks().selected = std::move(callback); }

    // ======== touch control ===================================================================
    // Ends the gesture now; its click / move-ended / touch-ended events play on the next frame.
    void endThisTouch(eng::Touch* touch);
    void cancelThisTouch(eng::Touch* touch);           // drops the gesture with no event
    void resetVariable();                              // forgets the tracked touch and any pinch
    bool isClick() const { return m_isClick; }
    void setIsClick(bool click) { m_isClick = click; }
    bool isTracking() const { return m_tracking; }
    bool isPinching() const { return m_pinching; }
    int getTouchId() const { return m_touchId; }
    void setIsSelected(bool selected);                 // a selected node keeps the pressed look
    bool isSelected() const { return m_selected; }

    // ======== pressed look ====================================================================
    void setEffect(bool on);
    GXBase* noClickMoveEffect();
    GXBase* defaultClickMoveEffect();

    // ======== saved properties ================================================================
    void saveCurrentPosition();
    void restoreSavedPosition(float duration);
    // Flies home while enabledDuring, then enabledAfter, then calls callback.
    void restoreSavedPosition(float duration, bool enabledDuring, bool enabledAfter, bool recursive, float delay,
                              Callback callback);
    void saveCurrentScale();
    void restoreSavedScale(float duration);
    void saveCurrentZOrder();
    void restoreSavedZOrder();
    void saveCurrentGlobalZOrder();
    void restoreSavedGlobalZOrder();
    void saveCurrentRotation();
    void restoreSavedRotation(float duration);
    void saveCurrentVisible();
    void restoreSavedVisible();
    void saveCurrentOpacity();
    void restoreSavedOpacity(float duration);
    void saveCurrentEnabled(bool recursive);
    void restoreSavedEnabled(bool recursive);
    void saveCurrentProperties();  // position, rotation, scale, z orders, visible, enabled, opacity

    const eng::Vec2& getSavedPosition() const { return m_savedPosition; }
    void setSavedPosition(const eng::Vec2& position) { m_savedPosition = position; }
    float getSavedScale() const { return m_savedScaleX; }
    float getSavedScaleX() const { return m_savedScaleX; }
    float getSavedScaleY() const { return m_savedScaleY; }
    void setSavedScaleX(float scale) { m_savedScaleX = scale; }
    void setSavedScaleY(float scale) { m_savedScaleY = scale; }
    int getSavedZOrder() const { return m_savedZOrder; }
    void setSavedZOrder(int z) { m_savedZOrder = z; }
    int getSavedGlobalZOrder() const { return m_savedGlobalZOrder; }
    void setSavedGlobalZOrder(int z) { m_savedGlobalZOrder = z; }
    float getSavedRotation() const { return m_savedRotation; }
    void setSavedRotation(float rotation) { m_savedRotation = rotation; }
    bool getSavedVisible() const { return m_savedVisible; }
    void setSavedVisible(bool visible) { m_savedVisible = visible; }
    uint8_t getSavedOpacity() const { return m_savedOpacity; }
    void setSavedOpacity(uint8_t opacity) { m_savedOpacity = opacity; }
    bool getSavedEnabled() const { return m_savedEnabled; }
    void setSavedEnabled(bool enabled, bool recursive);  // recursive: direct GXBase children only

    // ======== coordinates =====================================================================
    eng::Vec2 getPositionWorld() const;                // the position itself without a parent
    void setPositionWorld(const eng::Vec2& world);     // nothing without a parent
    eng::Vec2 getPositionInNode(const eng::Node* node) const;
    eng::Vec2 getPositionFromNode(const eng::Node* node) const;  // node's position in our parent
    void setPositionFromNode(const eng::Node* node);
    eng::Vec2 getScaleFromNode(const eng::Node* node) const;  // local scale that looks as large as node
    eng::Vec2 getScaleInNode(const eng::Node* node) const;
    float getRotationFromNode(const eng::Node* node) const;
    float getRotationInNode(const eng::Node* node) const;
    eng::Vec2 getRotationFromNodeXY(const eng::Node* node) const;
    eng::Vec2 getRotationInNodeXY(const eng::Node* node) const;

    // ======== following =======================================================================
    // Each frame puts this node where `node` is (plus offset), optionally with its scale and
    // rotation. `node` is not retained: end the link (null) before it is destroyed.
    void followNode(eng::Node* node, const eng::Vec2& offset, bool followScale, bool followRotation);
    eng::Node* getFollowingNode() const { return m_followNode; }
    void update(float dt);  // the per-frame step of the follow link

    // ======== cloning =========================================================================
    // A clone shown exactly where this node is, added to parent (kZOrderOfSource: our z order).
    GXBase* cloneToNode(eng::Node* parent, int zOrder, bool copyTouch, bool cloneChildren);
    static void copyProperties(GXBase* source, GXBase* target, bool copyTouch);
    static void cloneSubNodes(eng::Node* sourceNode, eng::Node* targetNode, bool copyTouch, bool cloneChildren);

protected:
    GXBase();

    // Gives the node the gray program or back the standard one. The default handles engine
    // sprites with the engine's grey program; shader sprites override it with their own.
    virtual void applyGrayProgram(bool gray);
    static void applySpriteGrayProgram(eng::Sprite* sprite, bool gray);

private:
    // The callbacks and the texture variants, made when first set: most nodes never get any.
    struct Callbacks {
        TouchAbleCallback touchAble;
        TouchCallback click;
        TouchCallback doubleClick;
        TouchAbleCallback willMoveTo;
        TouchCallback moving;
        TouchCallback moveEnded;
        TouchCallback touchEnded;
        TouchCallback touchCancelled;
        SelectedCallback selected;
    };
    struct TextureVariants {
        std::string selectedSuffix;
        std::string selectedExtra;
        std::string disabledSuffix;
        std::string disabledExtra;
    };
    Callbacks& callbacks();                        // made on first use
    const Callbacks& currentCallbacks() const;     // all empty while none were set
    TextureVariants& variants();                   // made on first use
    const TextureVariants& currentVariants() const;  // all empty while none were set
    bool hasClickCallback() const;
    bool hasMoveCallback() const;

    bool pressedEffectApplies() const;
    bool canTakeTouch(eng::Touch* touch);
    void startTracking(eng::Touch* touch);
    void stopTracking();
    bool isTrackedTouch(const eng::Touch* touch) const;
    GXTouchEvent makeEvent(eng::Touch* touch);
    eng::Vec2 locationInParent(const eng::Touch* touch) const;
    void updateDirection(const eng::Vec2& world);
    eng::Vec2 proposedPosition(const eng::Vec2& parentLocation) const;
    void dragWithFinger(eng::Touch* touch, const eng::Vec2& parentLocation);
    void clickAtEnd(GXTouchEvent* event);
    void pinchStep(const eng::Touch* second);
    void zoomStep(double distance);
    void rotateStep(double dx, double dy);
    void reanchorAtFingers(const eng::Touch* second);
    float clampZoom(float scale, float factor) const;
    void registerListener(eng::EventListener* listener);
    bool hasSingleListener() const;
    bool hasMultiListener() const;
    void removeListenersOnDestruction();
    static eng::EventDispatcher* dispatcher();

    // settings
    bool m_clickAble = false;
    bool m_moveAble = false;
    bool m_zoomAble = false;
    bool m_rotateAble = false;
    bool m_pinchAroundCentre = false;
    bool m_touchSwallowsTouches = true;
    int m_touchPriority = 0;
    bool m_autoRegister = true;
    bool m_enabled = true;
    bool m_grayEnabled = false;
    bool m_invisibleTouchAble = false;
    bool m_relativeMove = true;
    bool m_horizontalMove = true;
    bool m_verticalMove = true;
    eng::Rect m_moveAbleRect;
    float m_zoomMinScale = 0.5f;
    float m_zoomMaxScale = 2.0f;
    int64_t m_doubleClickSpeed = 250;
    bool m_clickEffect = true;
    bool m_moveEffect = true;
    bool m_effectOpacityEnabled = true;
    uint8_t m_effectOpacity = 200;
    bool m_effectColorEnabled = true;
    eng::Color3B m_effectColor = eng::Color3B::GRAY;
    bool m_touchOneNodeOnce = true;
    eng::Rect m_customizeTouchRect;
    bool m_customizeTouchRectInNode = true;
    bool m_customizeTouchRectEnabled = false;
    bool m_hasSelectedSuffix = false;
    bool m_selectedAsync = false;
    bool m_hasDisabledSuffix = false;
    std::unique_ptr<TextureVariants> m_variants;
    std::string m_normalFileName;
    bool m_selected = false;
    float m_userTag = -1.0f;
    std::string m_userString;
    eng::RefPtr<eng::Ref> m_userRef;
    int m_animationActionTag = 0;

    // per-touch state
    bool m_tracking = false;
    int m_touchId = -1;
    int m_secondTouchId = -1;
    bool m_pinching = false;
    bool m_multiTouched = false;
    bool m_isClick = false;
    bool m_touchEndedByCode = false;
    eng::Vec2 m_nodeStartPosition;
    eng::Vec2 m_touchStartInParent;
    eng::Vec2 m_touchStartInWorld;
    eng::Vec2 m_lastTouchInParent;
    eng::Vec2 m_lastTouchInWorld;
    eng::Vec2 m_turnPoint;
    eng::Vec2 m_maxWorldOffset;
    bool m_movingRight = false;
    bool m_movingUp = false;
    bool m_firstMove = true;
    int64_t m_touchStartTime = 0;
    int64_t m_lastClickTime = 0;
    double m_pinchDistance = 0.0;
    double m_pinchAngle = 0.0;

    // saved properties
    eng::Vec2 m_savedPosition;
    float m_savedScaleX = 1.0f;
    float m_savedScaleY = 1.0f;
    int m_savedZOrder = 0;
    int m_savedGlobalZOrder = 0;
    float m_savedRotation = 0.0f;
    bool m_savedEnabled = true;
    bool m_savedVisible = true;
    uint8_t m_savedOpacity = 255;

    // following
    eng::Node* m_followNode = nullptr;  // not retained
    eng::Vec2 m_followOffset;
    bool m_followScale = false;
    bool m_followRotation = false;

    std::unique_ptr<Callbacks> m_callbacks;

    eng::RefPtr<eng::EventListenerTouchOneByOne> m_singleListener;
    eng::RefPtr<eng::EventListenerTouchAllAtOnce> m_multiListener;
    static uint64_t s_endTouchCounter;
};
