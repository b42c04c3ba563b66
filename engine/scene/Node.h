#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Mat4.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scheduler.h"

namespace eng {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;

// A node of the scene graph: a transform, children, and the actions and schedules that run on
// it. Coordinates are points; rotation is in degrees, clockwise; the anchor point is normalised
// to the content size. Children are kept sorted by local z-order, ties by order of arrival.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1;
    static constexpr uint32_t FLAGS_CONTENT_SIZE_DIRTY = 2;

    static Node* create();

    ~Node() override;

    // ---- transform ----
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setNormalizedPosition(const Vec2& position);        // fraction of the parent's content size
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    const Vec2& getAnchorPointInPoints() const { return m_anchorPointInPoints; }
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return m_scaleX; }              // the X scale; equal to Y when uniform
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    virtual void setSkewX(float degrees);
    virtual void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual const Mat4& getNodeToParentTransform() const;
    Mat4 getParentToNodeTransform() const;
    Mat4 getNodeToWorldTransform() const;
    Mat4 getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;  // relative to the anchor point
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    virtual Rect getBoundingBox() const;                      // in the parent's space

    // ---- visibility, z-order, identity ----
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return m_localZOrder; }
    void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return m_globalZOrder; }
    uint64_t getOrderOfArrival() const { return m_orderOfArrival; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    void setUserObject(Ref* object) { m_userObject = object; }   // retained
    Ref* getUserObject() const { return m_userObject.get(); }

    // ---- colour and opacity; the displayed values fold in the parent's when cascading ----
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_realOpacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // ---- children ----
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void reorderChild(Node* child, int localZOrder);
    void sortAllChildren();
    const std::vector<Node*>& getChildren() const { return m_children; }
    void reserveChildren(size_t count) { m_children.reserve(count); }  // room for as many as will come
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    Node* findChildByNameRecursive(const std::string& name) const;  // depth first, self excluded
    Node* getParent() const { return m_parent; }
    Scene* getScene() const;                                  // the scene this node is in, or null

    // ---- life cycle ----
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();                                   // stops actions and schedules, recursively
    bool isRunning() const { return m_running; }
    void setOnEnterCallback(std::function<void()> callback);
    void setOnExitCallback(std::function<void()> callback);

    // ---- actions ----
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;
    size_t getNumberOfRunningActionsByTag(int tag) const;

    // ---- schedules (keyed by name on this node; they stop with the node) ----
    void schedule(SchedulerFunc callback, const std::string& key);
    void schedule(SchedulerFunc callback, float interval, const std::string& key);
    void schedule(SchedulerFunc callback, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(SchedulerFunc callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();                                    // calls update(dt) every frame
    void unscheduleUpdate();
    virtual void update(float dt);

    // Pauses or resumes this node's actions, schedules and event listeners.
    virtual void pause();
    virtual void resume();

    // ---- drawing ----
    // Sorts children, visits those with negative z, draws itself, then visits the rest.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);

protected:
    Node();
    virtual bool init();

    // Transform of this node for the frame being visited; valid inside draw().
    const Mat4& getModelViewTransform() const { return m_modelViewTransform; }
    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);
    void setOrderOfArrival(uint64_t order) { m_orderOfArrival = order; }

    Scheduler* scheduler() const;
    ActionManager* actionManager() const;
    EventDispatcher* eventDispatcher() const;

    // The fields actions set every frame come first, on one cache line with the dirty flag.
    mutable bool m_transformDirty = true;
    Vec2 m_position;
    Vec2 m_anchorPoint;
    Vec2 m_anchorPointInPoints;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    bool m_ignoreAnchorPointForPosition = false;

    mutable Mat4 m_transform;
    bool m_contentSizeDirty = true;
    Mat4 m_modelViewTransform;

    bool m_visible = true;
    int m_localZOrder = 0;
    float m_globalZOrder = 0.0f;
    uint64_t m_orderOfArrival = 0;
    int m_tag = kInvalidTag;
    std::string m_name;
    void* m_userData = nullptr;
    RefPtr<Ref> m_userObject;

    Color3B m_realColor;
    Color3B m_displayedColor;
    uint8_t m_realOpacity = 255;
    uint8_t m_displayedOpacity = 255;
    bool m_cascadeColor = false;
    bool m_cascadeOpacity = false;

    std::vector<Node*> m_children;   // each retained
    Node* m_parent = nullptr;        // not retained
    bool m_reorderChildDirty = false;
    bool m_running = false;

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(size_t index, bool cleanup);
    void childrenDo(void (Node::*method)());

    // Made when first set: few nodes have them.
    struct LifeCallbacks {
        std::function<void()> onEnter;
        std::function<void()> onExit;
    };
    std::unique_ptr<LifeCallbacks> m_lifeCallbacks;
    static uint64_t s_globalOrderOfArrival;
};

}  // namespace eng
