/*
 * Gives a node touch handling, a pressed look, and enabled and gray states through a mixin that
 * reaches its node by nodeInstance(). Settings and callbacks decide which listeners are needed;
 * these are registered when the node enters, or at once if it is running, and dropped on exit
 * while automatic registration is on. Touch events arrive through the listeners, and the doEvent
 * methods hand them to the stored callbacks. Operations on a subtree find the mixin in each child
 * with convertToGXBase. Listeners and scheduled calls hold a bare pointer to the object, so the
 * destructor has to withdraw both.
 */
#include "game/framework/touch/GXBase.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <typeinfo>
#include <unordered_map>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "game/effects/GXSpriteShaderGray.h"
#include "game/framework/touch/GXTouchEvent.h"

// Shared by all GXBase objects; -1 means that no touch is held. The destructor gives it back if
// this object was tracking that touch, or the id would stay taken after its holder is gone.
int GXBase::globalMovingTouchId = -1;
uint64_t GXBase::s_endTouchCounter = 0;

GXBase::GXBase() = default;

GXBase::~GXBase() {
    // The node part may already be gone, so nothing here may reach nodeInstance().
    if (m_tracking && globalMovingTouchId == m_touchId) globalMovingTouchId = -1;
    // Teardown may destroy nodes after the director, so its absence is allowed for. Scheduled
    // calls are keyed by this object and would otherwise run on freed memory.
    if (eng::Director* director = eng::Director::getInstanceIfExists()) {
        director->getScheduler()->unscheduleAllForTarget(this);  // follow link and pending ends
    }
    removeListenersOnDestruction();
}

// ---- identity ----

namespace {

// Where the GXBase part of each complete node type lies from the object's start, or kNoBase.
struct BaseDistances {
    // Zero cannot serve as the mark, because it is a real distance when the GXBase part comes
    // first in the object.
    static constexpr std::ptrdiff_t kNoBase = PTRDIFF_MIN;
    // Guards byType, which all threads share.
    std::mutex mutex;
    std::unordered_map<const std::type_info*, std::ptrdiff_t> byType;
};

}  // namespace

// A cast across from the node to the mixin walks the whole class hierarchy, and layouts ask it
// several times per node. The GXBase part lies at a fixed distance from the start of each complete
// type, so the cast is made once per type and its distance remembered. Each thread keeps the
// distances of the types it asked about lately in a small table of its own, so the common case
// takes no lock: a layout mixes only a handful of node types.
GXBase* GXBase::convertToGXBase(eng::Node* node) {
    // Null gives null, and so does a node without a GXBase part.
    if (!node) return nullptr;
    static BaseDistances* const distances = new BaseDistances();  // kept: nodes are cast until the very end
    struct Recent {
        const std::type_info* type = nullptr;
        std::ptrdiff_t distance = BaseDistances::kNoBase;
    };
    constexpr size_t kRecentSlots = 16;
    thread_local std::array<Recent, kRecentSlots> recent;
    const std::type_info* type = &typeid(*node);
    // type_info objects are aligned, so the lowest address bits hardly differ and are shifted out.
    // Two types that share a slot simply push each other out; the next lookup goes back to the
    // shared map and stays correct.
    Recent& slot = recent[(reinterpret_cast<uintptr_t>(type) >> 4) % kRecentSlots];
    if (slot.type != type) {
        std::lock_guard<std::mutex> lock(distances->mutex);
        // The entry starts as kNoBase, so a type without a GXBase part is remembered too and is
        // not cast again.
        auto [entry, added] = distances->byType.try_emplace(type, BaseDistances::kNoBase);
        if (added) {
            // A cast to void* yields the start of the complete object, which may differ from the
            // node pointer under multiple inheritance. Distances are measured from there: an
            // object at 0x1000 with its GXBase part at 0x1200 stores 512.
            char* start = static_cast<char*>(dynamic_cast<void*>(node));
            if (GXBase* base = dynamic_cast<GXBase*>(node)) entry->second = reinterpret_cast<char*>(base) - start;
        }
        slot.type = type;
        slot.distance = entry->second;
    }
    if (slot.distance == BaseDistances::kNoBase) return nullptr;
    // Must start from the same point as the measurement above, the complete object, and not from
    // node itself.
    return reinterpret_cast<GXBase*>(static_cast<char*>(dynamic_cast<void*>(node)) + slot.distance);
}

int GXBase::nodeGXInstanceType(eng::Node* node) {
    // Type 0 stands for both a null node and a node without the mixin.
    GXBase* base = convertToGXBase(node);
    return base ? base->getGXInstanceType() : 0;
}

// ---- default event handling: the callbacks ----

bool GXBase::doEventTouchAble(eng::Node* node, GXTouchEvent* event) {
    const TouchAbleCallback& callback = currentCallbacks().touchAble;
    // Without a callback the touch is accepted; a callback can refuse it by returning false.
    return callback ? callback(node, event) : true;
}

void GXBase::doEventClick(eng::Node* node, GXTouchEvent* event) {
    if (const TouchCallback& callback = currentCallbacks().click) callback(node, event);
}

void GXBase::doEventDblClick(eng::Node* node, GXTouchEvent* event) {
    if (const TouchCallback& callback = currentCallbacks().doubleClick) callback(node, event);
}

bool GXBase::doEventWillMoveTo(eng::Node* node, GXTouchEvent* event) {
    const TouchAbleCallback& callback = currentCallbacks().willMoveTo;
    // As with touchAble, no callback means consent, so a node can be dragged without any callback
    // set.
    return callback ? callback(node, event) : true;
}

void GXBase::doEventMoving(eng::Node* node, GXTouchEvent* event) {
    if (const TouchCallback& callback = currentCallbacks().moving) callback(node, event);
}

void GXBase::doEventMoveEnded(eng::Node* node, GXTouchEvent* event) {
    if (const TouchCallback& callback = currentCallbacks().moveEnded) callback(node, event);
}

void GXBase::doEventSelected(eng::Node* node, bool selected) {
    if (const SelectedCallback& callback = currentCallbacks().selected) callback(node, selected);
}

void GXBase::doEventTouchEnded(eng::Node* node, GXTouchEvent* event) {
    if (const TouchCallback& callback = currentCallbacks().touchEnded) callback(node, event);
}

void GXBase::doEventTouchCancelled(eng::Node* node, GXTouchEvent* event) {
    if (const TouchCallback& callback = currentCallbacks().touchCancelled) callback(node, event);
}

void GXBase::doOnEnter() { autoAddTouchEventListener(); }

void GXBase::doOnExit() {
    // With automatic registration off, neither the touch state nor the listeners are touched here;
    // whoever added the listeners must remove them.
    if (!m_autoRegister) return;
    resetVariable();
    removeTouchEventListener();
}

// ---- listeners ----

eng::EventDispatcher* GXBase::dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

// A listener the engine dropped (a cleanup removes a node's listeners) counts as absent.
bool GXBase::hasSingleListener() const { return m_singleListener && m_singleListener->isRegistered(); }

bool GXBase::hasMultiListener() const { return m_multiListener && m_multiListener->isRegistered(); }

void GXBase::autoAddTouchEventListener() {
    if (!m_autoRegister) return;
    // Clicks and moves follow one finger and use the single-touch listener; zoom and rotation need
    // several touches together and use the other.
    addTouchEventListener(m_clickAble || m_moveAble, m_zoomAble || m_rotateAble);
}

void GXBase::registerListener(eng::EventListener* listener) {
    // Priority 0 means scene-graph order, where the node's place in the scene decides; any other
    // value is a fixed priority.
    if (m_touchPriority != 0) {
        dispatcher()->addEventListenerWithFixedPriority(listener, m_touchPriority);
    } else {
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, nodeInstance());
    }
}

// May be called again at any time: a listener still registered is kept, while one that the engine
// has dropped is replaced by a new one.
void GXBase::addTouchEventListener(bool single, bool multi) {
    if (single && !hasSingleListener()) {
        m_singleListener = eng::EventListenerTouchOneByOne::create();
        m_singleListener->setSwallowTouches(m_touchSwallowsTouches);
        // The lambdas capture a bare this and do not keep the object alive.
        m_singleListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return touchBegan(t, e); };
        m_singleListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { touchMoved(t, e); };
        m_singleListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { touchEnded(t, e); };
        m_singleListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { touchCancelled(t, e); };
        registerListener(m_singleListener.get());
    }
    if (multi && !hasMultiListener()) {
        using Touches = std::vector<eng::Touch*>;
        m_multiListener = eng::EventListenerTouchAllAtOnce::create();
        m_multiListener->onTouchesBegan = [this](const Touches& t, eng::Event* e) { touchesBegan(t, e); };
        m_multiListener->onTouchesMoved = [this](const Touches& t, eng::Event* e) { touchesMoved(t, e); };
        m_multiListener->onTouchesEnded = [this](const Touches& t, eng::Event* e) { touchesEnded(t, e); };
        m_multiListener->onTouchesCancelled = [this](const Touches& t, eng::Event* e) { touchesCancelled(t, e); };
        registerListener(m_multiListener.get());
    }
}

void GXBase::removeTouchEventListener() {
    if (m_singleListener) dispatcher()->removeEventListener(m_singleListener.get());
    if (m_multiListener) dispatcher()->removeEventListener(m_multiListener.get());
    // Cleared after the removal so that hasSingleListener() and hasMultiListener() report false
    // and a later add builds new listeners.
    m_singleListener.reset();
    m_multiListener.reset();
}

// The listeners' callbacks point at this object, so they must not outlive it.
void GXBase::removeListenersOnDestruction() {
    // Avoids dispatcher(), which relies on getInstance(); with the director gone only the
    // references are released.
    eng::Director* director = eng::Director::getInstanceIfExists();
    if (director) {
        if (m_singleListener) director->getEventDispatcher()->removeEventListener(m_singleListener.get());
        if (m_multiListener) director->getEventDispatcher()->removeEventListener(m_multiListener.get());
    }
    m_singleListener.reset();
    m_multiListener.reset();
}

// ---- plain settings ----

void GXBase::setClickAble(bool on) {
    m_clickAble = on;
    // A node that is not running gets its listener later, in doOnEnter. Switching off changes only
    // the flag and leaves a registered listener in place.
    if (on && nodeInstance()->isRunning()) autoAddTouchEventListener();
}

void GXBase::setMoveAble(bool on) {
    m_moveAble = on;
    if (on && nodeInstance()->isRunning()) autoAddTouchEventListener();
}

void GXBase::setZoomAble(bool on, bool pinchAroundCentre) {
    m_zoomAble = on;
    // Zooming brings click handling along, so both kinds of listener are added. Switching zoom off
    // again does not take the click flag back.
    if (on) m_clickAble = true;
    m_pinchAroundCentre = pinchAroundCentre;
    if (on && nodeInstance()->isRunning()) autoAddTouchEventListener();
}

void GXBase::setRotateAble(bool on, bool pinchAroundCentre) {
    m_rotateAble = on;
    if (on) m_clickAble = true;
    // Shared with setZoomAble, so the later of the two calls decides for both gestures.
    m_pinchAroundCentre = pinchAroundCentre;
    if (on && nodeInstance()->isRunning()) autoAddTouchEventListener();
}

void GXBase::setTouchSwallowsTouches(bool swallow) {
    // A live listener is updated directly; the stored value serves those created later.
    if (swallow != m_touchSwallowsTouches && m_singleListener) m_singleListener->setSwallowTouches(swallow);
    m_touchSwallowsTouches = swallow;
}

// The new priority takes effect in one of three ways: stored for the next registration, set on
// live listeners, or, when returning to 0, by registering them again. Listeners already in
// scene-graph order ignore the call, so a fixed priority has to be chosen before they are added.
void GXBase::setTouchPriority(int priority) {
    const bool registered = hasSingleListener() || hasMultiListener();
    if (m_touchPriority == 0 && registered) return;  // scene-graph order stays
    m_touchPriority = priority;
    if (!registered) return;
    if (priority != 0) {
        if (hasSingleListener()) dispatcher()->setPriority(m_singleListener.get(), priority);
        if (hasMultiListener()) dispatcher()->setPriority(m_multiListener.get(), priority);
        return;
    }
    // Back to scene-graph order: the engine keeps that rank only for listeners added with a node.
    const bool single = hasSingleListener();
    // Both answers must be read before the removal, which clears the two listeners.
    const bool multi = hasMultiListener();
    removeTouchEventListener();
    addTouchEventListener(single, multi);
}

void GXBase::setAutoRegisterTouchEventListener(bool on, bool recursive) {
    m_autoRegister = on;
    if (!recursive) return;
    // An explicit stack walks the whole subtree, passing through nodes without the mixin to reach
    // GXBase nodes below them. Only the flag changes; listeners already registered stay as they
    // are.
    std::vector<eng::Node*> pending(nodeInstance()->getChildren().begin(), nodeInstance()->getChildren().end());
    while (!pending.empty()) {
        eng::Node* node = pending.back();
        pending.pop_back();
        if (GXBase* base = convertToGXBase(node)) base->m_autoRegister = on;
        pending.insert(pending.end(), node->getChildren().begin(), node->getChildren().end());
    }
}

void GXBase::setCustomizeTouchRect(const eng::Rect& rect, bool inNodeSpace) {
    m_customizeTouchRect = rect;
    m_customizeTouchRectInNode = inNodeSpace;
    m_customizeTouchRectEnabled = true;
}

void GXBase::setSelectedSpriteSuffix(const char* suffix, const std::string& extra, bool async) {
    // The flag records whether a suffix was given, because null cannot be stored in the string
    // below.
    m_hasSelectedSuffix = suffix != nullptr;
    TextureVariants& kept = variants();
    kept.selectedSuffix = suffix ? suffix : "";
    kept.selectedExtra = extra;
    m_selectedAsync = async;
}

void GXBase::setDisabledSpriteSuffix(const char* suffix, const std::string& extra) {
    m_hasDisabledSuffix = suffix != nullptr;
    TextureVariants& kept = variants();
    kept.disabledSuffix = suffix ? suffix : "";
    kept.disabledExtra = extra;
}

GXBase::TextureVariants& GXBase::variants() {
    // Allocated on first use, so nodes that never set a suffix carry just an empty pointer.
    if (!m_variants) m_variants = std::make_unique<TextureVariants>();
    return *m_variants;
}

const GXBase::TextureVariants& GXBase::currentVariants() const {
    // Readers share one empty set, so a mere query does not allocate.
    static const TextureVariants none;
    return m_variants ? *m_variants : none;
}

// ---- callbacks that decide click able and move able ----

GXBase::Callbacks& GXBase::callbacks() {
    // Created on the first setter call; readers go through currentCallbacks(), which falls back to
    // a shared empty set.
    if (!m_callbacks) m_callbacks = std::make_unique<Callbacks>();
    return *m_callbacks;
}

const GXBase::Callbacks& GXBase::currentCallbacks() const {
    static const Callbacks none;
    return m_callbacks ? *m_callbacks : none;
}

bool GXBase::hasClickCallback() const { return currentCallbacks().click || currentCallbacks().doubleClick; }

bool GXBase::hasMoveCallback() const {
    const Callbacks& set = currentCallbacks();
    return set.moving || set.moveEnded || set.willMoveTo;
}

// Click ability follows the callbacks: clearing this one keeps it on while a double-click callback
// remains, and clearing both turns it off, even if setClickAble(true) was called before.
void GXBase::setOnClick(TouchCallback callback) {
    callbacks().click = std::move(callback);
    setClickAble(hasClickCallback());
}

void GXBase::setOnDoubleClick(TouchCallback callback) {
    callbacks().doubleClick = std::move(callback);
    setClickAble(hasClickCallback());
}

void GXBase::setOnWillMoveTo(TouchAbleCallback callback) {
    callbacks().willMoveTo = std::move(callback);
    // Any one of the three move callbacks keeps the node movable; removing the last one ends that.
    setMoveAble(hasMoveCallback());
}

void GXBase::setOnMoving(TouchCallback callback) {
    callbacks().moving = std::move(callback);
    setMoveAble(hasMoveCallback());
}

void GXBase::setOnMoveEnded(TouchCallback callback) {
    callbacks().moveEnded = std::move(callback);
    setMoveAble(hasMoveCallback());
}

// ---- pressed look and selection ----

bool GXBase::pressedEffectApplies() const {
    // A selected suffix counts as an effect by itself, so it still applies after
    // noClickMoveEffect(), provided the node can be clicked or moved.
    return (m_clickAble && (m_clickEffect || m_hasSelectedSuffix)) ||
           (m_moveAble && (m_moveEffect || m_hasSelectedSuffix));
}

void GXBase::setEffect(bool on) {
    if (m_hasSelectedSuffix) {
        if (on) {
            loadSpriteTextureAddSuffix(getSelectedSuffix(), getSelectedSuffixExtra(), m_selectedAsync);
        } else {
            loadSpriteTextureRemoveSuffix(getSelectedSuffix(), m_selectedAsync);
        }
    }
    // Switching off writes white and full opacity, not the values from before the press, so a node
    // with its own tint or transparency should leave these two effects disabled.
    if (m_effectColorEnabled) setColorAndChildren(on ? m_effectColor : eng::Color3B::WHITE);
    if (m_effectOpacityEnabled) setOpacityAndChildren(on ? m_effectOpacity : 255);
}

void GXBase::setIsSelected(bool selected) {
    // Flag, look, then callback: the callback already finds the node in its new state and may
    // change the look last.
    m_selected = selected;
    setEffect(selected);
    doEventSelected(nodeInstance(), selected);
}

// Leaves the suffix settings alone and returns the object itself, so calls can be chained.
GXBase* GXBase::noClickMoveEffect() {
    m_clickEffect = false;
    m_moveEffect = false;
    m_effectColor = eng::Color3B::WHITE;
    m_effectOpacity = 255;
    m_effectColorEnabled = false;
    m_effectOpacityEnabled = false;
    return this;
}

GXBase* GXBase::defaultClickMoveEffect() {
    m_clickEffect = true;
    m_moveEffect = true;
    m_effectColor = eng::Color3B::GRAY;
    m_effectOpacity = 180;
    m_effectColorEnabled = true;
    m_effectOpacityEnabled = true;
    return this;
}

// ---- opacity and colour over children ----

void GXBase::setOpacityAndChildren(uint8_t opacity) {
    eng::Node* node = nodeInstance();
    node->setOpacity(opacity);
    // A cascading node already passes its opacity on to its children. Setting it on them as well
    // would apply it twice: 180 on both levels would show as 180 x 180 / 255, about 127.
    if (node->isCascadeOpacityEnabled()) return;
    for (eng::Node* child : node->getChildren()) {
        if (GXBase* base = convertToGXBase(child)) {
            base->setOpacityAndChildren(opacity);
        } else {
            // A child without the mixin gets the value itself, but its own children are not
            // visited.
            child->setOpacity(opacity);
        }
    }
}

// The opacity cascade flag decides for colour too: both cascades are switched on together.
void GXBase::setColorAndChildren(const eng::Color3B& color) {
    eng::Node* node = nodeInstance();
    node->setColor(color);
    if (node->isCascadeOpacityEnabled()) return;
    for (eng::Node* child : node->getChildren()) {
        if (GXBase* base = convertToGXBase(child)) {
            base->setColorAndChildren(color);
        } else {
            child->setColor(color);
        }
    }
}

// ---- enabled and gray ----

void GXBase::setEnabled(bool enabled, bool recursive) {
    m_enabled = enabled;
    if (!recursive) return;
    for (eng::Node* child : nodeInstance()->getChildren()) {
        // Recursion goes through GXBase children only; a plain node in between shields whatever
        // lies below it, unlike the walk in setAutoRegisterTouchEventListener.
        if (GXBase* base = convertToGXBase(child)) base->setEnabled(enabled, true);
    }
}

void GXBase::setGrayEnabled(bool gray, bool recursive) {
    // The node's own program is switched only on a real change, while the children below are
    // visited regardless, so one added since the last call is brought into line.
    if (gray != m_grayEnabled) {
        m_grayEnabled = gray;
        applyGrayProgram(gray);
    }
    if (!recursive) return;
    for (eng::Node* child : nodeInstance()->getChildren()) {
        if (GXBase* base = convertToGXBase(child)) {
            base->setGrayEnabled(gray, true);
        } else if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) {
            // Plain sprites have no gray flag to compare with, so the program is set on them on
            // each recursive call.
            applySpriteGrayProgram(sprite, gray);
        }
    }
}

void GXBase::applyGrayProgram(bool gray) {
    // For a node that is not a sprite only the flag in setGrayEnabled changes; its children can
    // still turn gray through the recursion.
    if (auto* sprite = dynamic_cast<eng::Sprite*>(nodeInstance())) applySpriteGrayProgram(sprite, gray);
}

void GXBase::applySpriteGrayProgram(eng::Sprite* sprite, bool gray) {
    // The program state is dropped before the switch in both directions, so no state set up for
    // the previous program is carried over.
    sprite->setProgramState(nullptr);
    sprite->setGLProgram(gray ? GXSpriteShaderGray::getShader() : nullptr);
}
