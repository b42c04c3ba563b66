/*
 * Checks the scene-graph node: coordinate conversion, child order, enter and exit, schedules,
 * inherited colour and opacity, and lookups. The geometry, ordering and lookup tests use nodes
 * outside any scene; enter, exit and schedules depend on a running one, so those tests attach
 * nodes to the fixture's m_scene, and the schedule tests advance time with frames(). Nodes are
 * reference counted, and a parent holds its children, so a node that must last while it has no
 * parent needs a reference from the test.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "tests/support/ManualClockFixture.h"

using eng::Node;
using eng::Vec2;

namespace {

class NodeTest : public testing_support::ManualClockTest {};

// Compares with a tolerance because the rotations go through float sines and cosines, which are
// not exact at 90 degrees.
void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

TEST_F(NodeTest, TransformsPointsThroughAnchorScaleRotationAndSkew) {
    struct Case {
        const char* name;
        Vec2 position;
        Vec2 anchor;
        float scaleX, scaleY, rotation, skewX;
        Vec2 local;
        Vec2 world;
    };
    // The anchor is a fraction of the 100 x 50 content size, so (0.5, 0.5) is the local point (50,
    // 25), and that point lands on the position. In the scale row, (100, 50) lies (50, 25) from
    // it; scaled by 2 and 3 that is (100, 75), and adding the position gives (200, 175).
    const Case cases[] = {
        {"translation", {10, 20}, {0, 0}, 1, 1, 0, 0, {1, 2}, {11, 22}},
        {"anchor is the pivot", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, 0, {50, 25}, {100, 100}},
        {"scale around the anchor", {100, 100}, {0.5f, 0.5f}, 2, 3, 0, 0, {100, 50}, {200, 175}},
        // Rotation is clockwise: +x turns into -y.
        {"rotate 90 clockwise", {0, 0}, {0, 0}, 1, 1, 90, 0, {10, 0}, {0, -10}},
        {"skew x by 45 shears x by y", {0, 0}, {0, 0}, 1, 1, 0, 45, {0, 10}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize(eng::Size(100, 50));
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setSkewX(c.skewX);
        expectNear(node->convertToWorldSpace(c.local), c.world);
        // The way back must give the local point again, which checks the inverse against the same
        // numbers.
        expectNear(node->convertToNodeSpace(c.world), c.local);
    }
}

TEST_F(NodeTest, NestedTransformsAndBoundingBox) {
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(eng::Size(10, 10));
    child->setPosition(5, 5);
    parent->addChild(child);
    // The child's origin is at (5, 5) in the parent. Scaled by 2 and moved by (100, 0), it becomes
    // (110, 10).
    expectNear(child->convertToWorldSpace(Vec2(0, 0)), Vec2(110, 10));
    expectNear(child->convertToNodeSpaceAR(Vec2(120, 20)), Vec2(5, 5));
    child->setRotation(90);
    // The box is in the parent's space, so the parent's scale of 2 does not show. A clockwise
    // quarter turn about (5, 5) swings the square below its origin: x runs from 5 to 15 and y from
    // -5 to 5.
    eng::Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 5.0f, 1e-3f);
    EXPECT_NEAR(box.getMinY(), -5.0f, 1e-3f);
    EXPECT_NEAR(box.size.width, 10.0f, 1e-3f);
}

TEST_F(NodeTest, ChildrenSortByLocalZThenOrderOfArrival) {
    Node* parent = Node::create();
    std::vector<Node*> nodes;
    const int zOrders[] = {1, -1, 0, 1, 0, -1};
    for (int i = 0; i < 6; ++i) {
        Node* child = Node::create();
        child->setTag(i);
        parent->addChild(child, zOrders[i]);
    }
    // Sorted by hand, since no frame runs here to do it.
    parent->sortAllChildren();
    std::vector<int> tags;
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    // Tags are the order of arrival. Z-order -1 holds 1 and 5, 0 holds 2 and 4, and 1 holds 0 and
    // 3.
    EXPECT_EQ(tags, (std::vector<int>{1, 5, 2, 4, 0, 3}));

    // Reordering moves a child behind the others of its new z-order.
    parent->reorderChild(parent->getChildByTag(2), 0);
    // Node 2 already had z-order 0. Giving it the same value again still counts as a new arrival,
    // so 2, 4 becomes 4, 2.
    parent->sortAllChildren();
    tags.clear();
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    EXPECT_EQ(tags, (std::vector<int>{1, 5, 4, 2, 0, 3}));
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    std::vector<std::string> events;
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setOnEnterCallback([&] { events.push_back("enter"); });
    child->setOnExitCallback([&] { events.push_back("exit"); });
    parent->addChild(child);
    // The parent is not in the running scene, so joining it is no entrance. The child enters when
    // the parent is added to the scene, and leaves with it.
    EXPECT_TRUE(events.empty());
    m_scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(NodeTest, SchedulesStopWithTheNodeAndWaitWhileOffScene) {
    // Holds a reference of its own, because the node goes through three frames with no parent to
    // keep it.
    eng::RefPtr<Node> node = Node::create();
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "count");
    frames(3);
    EXPECT_EQ(runs, 0);  // not in the running scene: paused
    m_scene->addChild(node.get());
    frames(3);
    EXPECT_EQ(runs, 3);
    node->removeFromParent();  // cleanup stops it
    // Coming back does not revive the schedule. Waiting before the first entrance only paused it,
    // but removal with cleanup deleted it, so runs stays at 3.
    m_scene->addChild(node.get());
    frames(3);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(node->isScheduled("count"));
}

TEST_F(NodeTest, NodeRemovedInsideItsOwnScheduleIsFreedSafely) {
    Node* node = Node::create();
    m_scene->addChild(node);
    int runs = 0;
    // The callback takes its own node off the scene while it is running, so both the node and the
    // callback must last until it returns. Three frames follow: a schedule that survived the
    // removal would run again, or touch a freed node.
    node->schedule(
        [node, &runs](float) {
            ++runs;
            node->removeFromParent();
        },
        "remove");
    frames(3);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
}

TEST_F(NodeTest, CascadeOpacityAndColourReachDescendants) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    // Displayed opacity is the product of the two over 255: 128 * 128 / 255 is 64.25, cut to 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor(eng::Color3B(255, 0, 128));
    // The child is white, so multiplying leaves exactly the parent's colour. Its own colour is
    // kept apart and stays white.
    EXPECT_EQ(child->getDisplayedColor(), eng::Color3B(255, 0, 128));
    EXPECT_EQ(child->getColor(), eng::Color3B::WHITE);
}

// A subtree built apart and then moved between parents of other looks shows the look of where
// it is at every level, including below a node whose own displayed values do not change.
TEST_F(NodeTest, CascadedLooksFollowASubtreeMovedBetweenParents) {
    // Each level passes its look on only if its own cascade is enabled, so every node that has
    // children needs both switches.
    auto cascading = [] {
        Node* node = Node::create();
        node->setCascadeColorEnabled(true);
        node->setCascadeOpacityEnabled(true);
        return node;
    };
    Node* tinted = cascading();
    tinted->setColor(eng::Color3B(255, 0, 0));
    tinted->setOpacity(128);
    Node* plain = cascading();
    Node* middle = cascading();
    Node* leaf = cascading();
    Node* deepest = Node::create();
    leaf->addChild(deepest);
    middle->addChild(leaf);
    // The steps build on one another and must run in this order: each starts from the tree and the
    // colours the last one left.
    const struct {
        const char* step;
        std::function<void()> apply;
        eng::Color3B colour;  // of every node below the parent
        uint8_t opacity;
    } steps[] = {
        {"into the tinted parent", [&] { tinted->addChild(middle); }, eng::Color3B(255, 0, 0), 128},
        {"moved to the plain one",
         [&] {
             // Leaving the tinted parent gives up that parent's reference, so this one keeps the
             // subtree alive until the plain parent holds it; the release below then balances it.
             middle->retain();
             middle->removeFromParentAndCleanup(false);
             plain->addChild(middle);
             middle->release();
         },
         eng::Color3B::WHITE, 255},
        {"the plain parent tinted", [&] { plain->setColor(eng::Color3B(0, 0, 255)); }, eng::Color3B(0, 0, 255), 255},
        {"the tint taken back", [&] { plain->setColor(eng::Color3B::WHITE); }, eng::Color3B::WHITE, 255},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.apply();
        for (Node* node : {middle, leaf, deepest}) {
            EXPECT_EQ(node->getDisplayedColor(), s.colour);
            EXPECT_EQ(node->getDisplayedOpacity(), s.opacity);
        }
    }
}

TEST_F(NodeTest, FindsChildrenByTagAndName) {
    Node* root = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    root->addChild(a, 0, "a");
    a->addChild(b, 0, 7);
    b->setName("deep");
    EXPECT_EQ(root->getChildByName("a"), a);
    // The plain lookups see direct children only. The node called "deep" is two levels below root,
    // so just the recursive search finds it, and tag 7 is found from its parent but not from root.
    EXPECT_EQ(root->getChildByName("deep"), nullptr);
    EXPECT_EQ(root->findChildByNameRecursive("deep"), b);
    EXPECT_EQ(a->getChildByTag(7), b);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    // An empty name matches nothing, so it cannot pick out a node that was never named.
    EXPECT_EQ(root->findChildByNameRecursive(""), nullptr);
}
