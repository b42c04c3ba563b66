/*
 * Implements the scene tree: a parent retains its children, while each child points back to its
 * parent without owning it. Setters mostly store a value and mark the matrix or the child order
 * dirty; visit() then rebuilds what changed, sorts the children and draws the subtree from back to
 * front. Colour and opacity work the other way and are pushed down to the children as soon as they
 * change. Entering, leaving and cleanup also walk down the tree, and decide whether a node's
 * actions, schedules and listeners, held by the director's services under the node's address, run,
 * pause or are dropped.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <new>

#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {

// One counter serves all parents. Each insertion or reorderChild() takes the next number, so no
// two numbers are equal and later arrivals sort after earlier ones of the same z.
uint64_t Node::s_globalOrderOfArrival = 0;

namespace {

const char* const kUpdateKey = "__update";

// Lower z comes first, then earlier arrival: z 0 with arrivals 5 and 7 and z -1 with arrival 9
// draw in the order 9, 5, 7.
bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return a->getOrderOfArrival() < b->getOrderOfArrival();
}

}  // namespace

// The new node belongs to the autorelease pool, so a caller that wants to keep it must retain it
// or add it to a parent before the pool is drained at the end of the frame.
Node* Node::create() {
    Node* node = new (std::nothrow) Node();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

Node::Node() = default;

Node::~Node() {
    // Children that someone else retains outlive this node, so their parent pointer must not be
    // left dangling.
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    // A node that was never cleaned up still owns actions, schedules and listeners by identity.
    if (Director* director = Director::getInstanceIfExists()) {
        // The lookup above does not create a director, so a node destroyed after it does not bring
        // up a new one.
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

bool Node::init() { return true; }

// These three create the director on first use, so they are for live nodes; the destructor goes
// another way.
Scheduler* Node::scheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::actionManager() const { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::eventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// ---- transform ----

void Node::setPosition(const Vec2& position) {
    // Setting the same position again keeps the cached matrix.
    if (m_position == position) return;
    m_position = position;
    m_transformDirty = true;
}

// The fraction is turned into points once, from the parent's present size; a later resize of the
// parent does not move the node. Without a parent the result is (0, 0).
void Node::setNormalizedPosition(const Vec2& position) {
    Size parentSize = m_parent ? m_parent->getContentSize() : Size::ZERO;
    setPosition(Vec2(position.x * parentSize.width, position.y * parentSize.height));
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (m_anchorPoint == anchor) return;
    m_anchorPoint = anchor;
    // The anchor is a fraction of the content size and is also kept in points: (0.5, 0.5) of
    // 200x100 is (100, 50). setContentSize() must refresh the same value.
    m_anchorPointInPoints = Vec2(m_contentSize.width * anchor.x, m_contentSize.height * anchor.y);
    m_transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    if (m_contentSize == size) return;
    m_contentSize = size;
    m_anchorPointInPoints = Vec2(size.width * m_anchorPoint.x, size.height * m_anchorPoint.y);
    m_transformDirty = true;
    // Stays set until the next visit, where processParentFlags() reports it to draw() and the
    // children and clears it.
    m_contentSizeDirty = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_transformDirty = true;
}

// The single-axis setters pass the other axis through unchanged.
void Node::setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
void Node::setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    m_transformDirty = true;
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    m_transformDirty = true;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
    m_transformDirty = true;
}

// Rebuilds the matrix only when a setter has marked it dirty. The returned reference is to the
// cached member, so its content changes with a later rebuild; copy it to keep a value.
const Mat4& Node::getNodeToParentTransform() const {
    if (!m_transformDirty) return m_transform;
    // Rotation is clockwise in degrees; skew shears along x by skewY and along y by skewX.
    float radians = -degreesToRadians(m_rotation);
    float c = std::cos(radians);
    float s = std::sin(radians);
    // (a, b) is where the node's x axis goes and (c, d) its y axis. At 90 degrees c is 0 and s is
    // -1, so the x axis points to (0, -1), which is clockwise with y up.
    AffineTransform t{c * m_scaleX, s * m_scaleX, -s * m_scaleY, c * m_scaleY, m_position.x, m_position.y};
    if (m_skewX != 0.0f || m_skewY != 0.0f) {
        AffineTransform skew{1.0f, std::tan(degreesToRadians(m_skewY)), std::tan(degreesToRadians(m_skewX)),
                             1.0f, 0.0f, 0.0f};
        // The translation is left out here and only the four linear terms are copied back, so
        // skewing does not shift the position.
        AffineTransform scaleRotate{t.a, t.b, t.c, t.d, 0.0f, 0.0f};
        AffineTransform combined = scaleRotate.concat(skew);
        t.a = combined.a;
        t.b = combined.b;
        t.c = combined.c;
        t.d = combined.d;
    }
    // The anchor point is the pivot: move it to the origin before scaling and rotating.
    Vec2 pivot = m_anchorPointInPoints;
    Vec2 shifted(t.a * pivot.x + t.c * pivot.y, t.b * pivot.x + t.d * pivot.y);
    // After this the pivot lands exactly on the position. With position (10, 20), scale 2 and
    // pivot (5, 5), the shift is (10, 10) and the translation (0, 10), which takes (5, 5) to (10,
    // 20).
    t.tx -= shifted.x;
    t.ty -= shifted.y;
    // Adding the unscaled pivot back makes the position mean the lower left corner of the
    // untransformed box, while scaling and rotation still turn about the anchor. The example above
    // then has the translation (5, 15).
    if (m_ignoreAnchorPointForPosition) {
        t.tx += pivot.x;
        t.ty += pivot.y;
    }
    m_transform = Mat4(t);
    m_transformDirty = false;
    return m_transform;
}

Mat4 Node::getParentToNodeTransform() const { return getNodeToParentTransform().getInversed(); }

// Multiplies each ancestor's matrix on the left, up to the root. It does not use the matrix stored
// by the last visit, so it is right between frames and for nodes that were not drawn.
Mat4 Node::getNodeToWorldTransform() const {
    Mat4 t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().transformPoint(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().transformPoint(nodePoint);
}

// Measures from the anchor point instead of the lower left corner: with the anchor at (100, 50),
// node point (120, 60) becomes (20, 10).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

// The result is in the parent's space and covers this node's own content size, not its children.
Rect Node::getBoundingBox() const {
    Rect local(0.0f, 0.0f, m_contentSize.width, m_contentSize.height);
    return getNodeToParentTransform().toAffine().apply(local);
}

// ---- visibility, z-order ----

void Node::setVisible(bool visible) { m_visible = visible; }

void Node::setLocalZOrder(int z) {
    if (m_localZOrder == z) return;
    m_localZOrder = z;
    // The parent sorts at its next visit, so many changes cost one sort. The arrival number stays,
    // unlike in reorderChild(), so the node keeps its age among equals.
    if (m_parent) m_parent->m_reorderChildDirty = true;
}

void Node::setGlobalZOrder(float z) { m_globalZOrder = z; }

// ---- colour and opacity ----

void Node::setColor(const Color3B& color) {
    // The node's own colour is kept apart from the displayed one, so it can be combined again
    // whenever the parent's colour changes.
    m_realColor = color;
    Color3B parentColor = Color3B::WHITE;
    if (m_parent && m_parent->isCascadeColorEnabled()) parentColor = m_parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::setOpacity(uint8_t opacity) {
    m_realOpacity = opacity;
    // A parent that does not cascade counts as fully opaque, so it leaves the child's own opacity
    // as it is.
    uint8_t parentOpacity = 255;
    if (m_parent && m_parent->isCascadeOpacityEnabled()) parentOpacity = m_parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

// Children always hold what they derived from this node's displayed values (every change of them,
// of cascading, and every new child passes them down), so an unchanged value ends the walk.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled by parent / 255 and rounded down: 200 under a parent's 128 gives 100,
    // and white leaves the channel unchanged.
    const Color3B displayed(static_cast<uint8_t>(m_realColor.r * parentColor.r / 255),
                            static_cast<uint8_t>(m_realColor.g * parentColor.g / 255),
                            static_cast<uint8_t>(m_realColor.b * parentColor.b / 255));
    if (displayed == m_displayedColor) return;
    m_displayedColor = displayed;
    if (!m_cascadeColor) return;
    for (Node* child : m_children) child->updateDisplayedColor(m_displayedColor);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Half on half multiplies: 128 under 128 gives 64.
    const uint8_t displayed = static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
    if (displayed == m_displayedOpacity) return;
    m_displayedOpacity = displayed;
    if (!m_cascadeOpacity) return;
    for (Node* child : m_children) child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setCascadeColorEnabled(bool enabled) {
    m_cascadeColor = enabled;
    // Switching off hands the children white, which returns them to their own colour; this node's
    // displayed colour does not change.
    for (Node* child : m_children) child->updateDisplayedColor(enabled ? m_displayedColor : Color3B::WHITE);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    m_cascadeOpacity = enabled;
    // As with colour, 255 takes this node's influence off the children again.
    for (Node* child : m_children) child->updateDisplayedOpacity(enabled ? m_displayedOpacity : 255);
}

// ---- children ----

void Node::addChild(Node* child) {
    assert(child && "addChild: child is null");
    addChild(child, child->m_localZOrder, child->m_name);
}

void Node::addChild(Node* child, int localZOrder) {
    assert(child && "addChild: child is null");
    addChild(child, localZOrder, child->m_name);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child && "addChild: child is null");
    // The tag is set before the child is attached, so its enter callbacks can already read it.
    child->setTag(tag);
    addChild(child, localZOrder, child->m_name);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    assert(child && "addChild: child is null");
    assert(child->m_parent == nullptr && "addChild: child already has a parent");
    // Where asserts are compiled out, a null child or one that still has a parent is ignored. To
    // move a node, remove it from its old parent first.
    if (!child || child->m_parent) return;
    child->setName(name);
    insertChild(child, localZOrder);
    // Under a running parent the child enters at once; otherwise it enters later, together with
    // the parent.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    if (m_cascadeColor) child->updateDisplayedColor(m_displayedColor);
    if (m_cascadeOpacity) child->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::insertChild(Node* child, int localZOrder) {
    // This reference belongs to the child list; detachChild() or the destructor gives it back.
    child->retain();
    m_children.push_back(child);
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = ++s_globalOrderOfArrival;
    // The child is simply appended, and the list comes into drawing order at the next visit.
    m_reorderChildDirty = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // A node that is not a direct child is ignored.
    if (it != m_children.end()) detachChild(static_cast<size_t>(it - m_children.begin()), cleanup);
}

void Node::detachChild(size_t index, bool doCleanup) {
    Node* child = m_children[index];
    // Keep the child alive while it is told it leaves; callbacks may drop other references.
    child->retain();
    // The child is still in the list and has its parent while these run, so its callbacks can
    // reach the tree.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions, schedules and listeners are only paused by onExit(), and resume
    // if the node is added to a running tree again.
    if (doCleanup) child->cleanup();
    // onExit callbacks may have changed the list; find the child again.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end()) {
        child->m_parent = nullptr;
        m_children.erase(it);
        // Gives back the list's reference; a callback that already removed the child has given it
        // back itself.
        child->release();
    }
    // Gives back the temporary reference, which may destroy the child.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!m_children.empty()) detachChild(m_children.size() - 1, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns.
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    assert(child && child->m_parent == this && "reorderChild: not a child of this node");
    // A new arrival number puts the child last among those of equal z, even when its z does not
    // change.
    child->m_orderOfArrival = ++s_globalOrderOfArrival;
    child->m_localZOrder = localZOrder;
    m_reorderChildDirty = true;
}

void Node::sortAllChildren() {
    // The flag spares a sort at every visit while neither the members nor their z have changed.
    if (!m_reorderChildDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), drawsBefore);
    m_reorderChildDirty = false;
}

// Looks at direct children only. When several share a tag the first in the list wins, and sorting
// can change which one that is.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    // An empty name matches nothing, so unnamed children are not found by it.
    if (name.empty()) return nullptr;
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

Node* Node::findChildByNameRecursive(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
        // Each child's subtree is searched before its next sibling, so a match deep under the
        // first child wins over the second child itself.
        if (Node* found = child->findChildByNameRecursive(name)) return found;
    }
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->m_parent) root = root->m_parent;
    // Null when the topmost ancestor is not a scene, as in a subtree that is not attached to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// ---- life cycle ----

void Node::childrenDo(void (Node::*method)()) {
    // Copy: a callback may add or remove children while the list is walked.
    std::vector<RefPtr<Node>> children(m_children.begin(), m_children.end());
    // The copy also retains the children: one removed during the walk stays alive and is still
    // called, and one added during it is not.
    for (auto& child : children) ((*child).*method)();
}

void Node::setOnEnterCallback(std::function<void()> callback) {
    // The holder is made on first use, so nodes without callbacks pay only for a pointer. A second
    // callback replaces the first.
    if (!m_lifeCallbacks) m_lifeCallbacks = std::make_unique<LifeCallbacks>();
    m_lifeCallbacks->onEnter = std::move(callback);
}

void Node::setOnExitCallback(std::function<void()> callback) {
    if (!m_lifeCallbacks) m_lifeCallbacks = std::make_unique<LifeCallbacks>();
    m_lifeCallbacks->onExit = std::move(callback);
}

void Node::onEnter() {
    // Set before the callback, so that actions and schedules started there are not added as
    // paused.
    m_running = true;
    if (m_lifeCallbacks && m_lifeCallbacks->onEnter) m_lifeCallbacks->onEnter();
    childrenDo(&Node::onEnter);
    // Starts what was added while the node was off stage, since runAction() and the schedule calls
    // add it paused.
    resume();
}

void Node::onEnterTransitionDidFinish() { childrenDo(&Node::onEnterTransitionDidFinish); }

void Node::onExitTransitionDidStart() { childrenDo(&Node::onExitTransitionDidStart); }

void Node::onExit() {
    pause();
    // Cleared before the callback, so that anything started there waits for the next onEnter().
    m_running = false;
    if (m_lifeCallbacks && m_lifeCallbacks->onExit) m_lifeCallbacks->onExit();
    childrenDo(&Node::onExit);
}

void Node::cleanup() {
    // Drops for good what onExit() only pauses, here and in the whole subtree. The children
    // themselves stay attached.
    stopAllActions();
    unscheduleAllCallbacks();
    eventDispatcher()->removeEventListenersForTarget(this);
    childrenDo(&Node::cleanup);
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    assert(action && "runAction: action is null");
    // An action given to a node that is not on stage waits, paused, until resume() is called.
    actionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager()->removeAllActionsByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const {
    return actionManager()->getNumberOfRunningActionsInTarget(this);
}

size_t Node::getNumberOfRunningActionsByTag(int tag) const {
    return actionManager()->getNumberOfRunningActionsInTargetByTag(this, tag);
}

// ---- schedules ----

void Node::schedule(SchedulerFunc callback, const std::string& key) {
    schedule(std::move(callback), 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerFunc callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay, const std::string& key) {
    // The other overloads end here. The key and the node together name the schedule, which is how
    // unschedule() finds it again.
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(SchedulerFunc callback, float delay, const std::string& key) {
    // The repeat count does not include the first run, so 0 means a single call once the delay has
    // passed.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

void Node::scheduleUpdate() {
    // The lambda holds a plain pointer to this node, so the entry must be gone before the node is;
    // cleanup() and the destructor see to that.
    scheduler()->scheduleUpdate(this, 0, !m_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::pause() {
    // Acts on this node alone; when a subtree leaves the stage, onExit() reaches each child, which
    // pauses itself.
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
    eventDispatcher()->pauseEventListenersForTarget(this, false);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
    eventDispatcher()->resumeEventListenersForTarget(this, false);
}

// ---- drawing ----

uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags) {
    uint32_t flags = parentFlags;
    // Both flags must be read before the matrix is fetched below, because fetching it clears the
    // dirty mark. The parent's flags are kept, so a moved parent marks its whole subtree.
    if (m_transformDirty) flags |= FLAGS_TRANSFORM_DIRTY;
    if (m_contentSizeDirty) flags |= FLAGS_CONTENT_SIZE_DIRTY;
    m_modelViewTransform = parentTransform * getNodeToParentTransform();
    m_contentSizeDirty = false;
    return flags;
}

void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // A hidden node hides its subtree, and its dirty marks wait for the first visit after it is
    // shown again.
    if (!m_visible) return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    sortAllChildren();
    size_t i = 0;
    // Children with negative z go behind this node and the rest in front: with z -1, 0 and 2 the
    // order is -1, this node, 0, 2. This relies on the sort just above.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) {
        m_children[i]->visit(renderer, m_modelViewTransform, flags);
    }
    draw(renderer, m_modelViewTransform, flags);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, m_modelViewTransform, flags);
}

// A plain node draws nothing itself and serves to group and move its children.
void Node::draw(Renderer*, const Mat4&, uint32_t) {}

}  // namespace eng
