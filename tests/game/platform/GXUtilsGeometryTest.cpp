/*
 * Tests the angle, rectangle, node-tree and coordinate helpers of GXUtils with values small enough
 * to work out by hand. The node tests build short parent chains under the fixture's scene and
 * compare what GXUtils gathers over the ancestors with the expected world values. The rest covers
 * the mapping from design points to device pixels, which depends on the director's current frame
 * and design size, and the copying and clearing of owned point lists.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "game/platform/GXUtils.h"
#include "tests/game/platform/GXTestFixture.h"

namespace {

// Compares each component with a small tolerance, since the boxes come out of float transforms.
void expectRectNear(const eng::Rect& got, const eng::Rect& expected) {
    EXPECT_NEAR(got.origin.x, expected.origin.x, 1e-3f);
    EXPECT_NEAR(got.origin.y, expected.origin.y, 1e-3f);
    EXPECT_NEAR(got.size.width, expected.size.width, 1e-3f);
    EXPECT_NEAR(got.size.height, expected.size.height, 1e-3f);
}

// A null parent is allowed and leaves the node outside any tree.
eng::Node* makeNode(const std::string& name, int tag, eng::Node* parent) {
    eng::Node* node = eng::Node::create();
    node->setName(name);
    node->setTag(tag);
    if (parent) parent->addChild(node);
    return node;
}

class GXUtilsGeometryTest : public gx_test::GXTest {};

TEST_F(GXUtilsGeometryTest, SubDegreeIsTheUnsignedAngleBetweenDirections) {
    const struct {
        float a, b, expected;
    } cases[] = {
        {350, 10, 20}, {10, 350, 20}, {90, 0, 90}, {0, 90, 90}, {180, 0, 180}, {0, 180, 180}, {200, 0, 160}, {45, 45, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_FLOAT_EQ(GXUtils::subDegree(c.a, c.b), c.expected);
    }
}

TEST_F(GXUtilsGeometryTest, DirectionsBetweenPointsCoverTheFullCircle) {
    const struct {
        eng::Vec2 a;
        float degrees;
    } cases[] = {
        {{1, 0}, 0},    {{1, 1}, 45},   {{0, 1}, 90},   {{-1, 1}, 135}, {{-1, 0}, 180},
        {{-1, -1}, 225}, {{0, -1}, 270}, {{1, -1}, 315}, {{0, 0}, 180},  // equal points: π
    };
    // An origin away from zero makes sure the direction comes from the difference of the points,
    // not from the first point alone.
    const eng::Vec2 origin(5, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y);
        EXPECT_NEAR(GXUtils::twoPointDegreeNormal(origin + c.a, origin), c.degrees, 1e-3f);
    }
    EXPECT_FLOAT_EQ(GXUtils::twoPointRadian({0, 3}, {0, 0}), eng::kPi / 2);
    EXPECT_FLOAT_EQ(GXUtils::twoPointRadian({3, 0}, {0, 0}), 0.0f);
    EXPECT_NEAR(GXUtils::radianToDegree(GXUtils::degreeToRadian(123.0f)), 123.0f, 1e-3f);
}

// The rectangle's centre is (60, 45). Doubling gives 200 x 100 and an origin of (60 - 100, 45 -
// 50) = (-40, -5); halving gives 50 x 25 at (35, 32.5).
TEST_F(GXUtilsGeometryTest, ZoomScalesAboutTheCentre) {
    expectRectNear(GXUtils::zoomRect(eng::Rect(10, 20, 100, 50), 2.0f), eng::Rect(-40, -5, 200, 100));
    expectRectNear(GXUtils::zoomRect(eng::Rect(10, 20, 100, 50), 0.5f), eng::Rect(35, 32.5f, 50, 25));
}

TEST_F(GXUtilsGeometryTest, WorldBoxesFollowTheParentsTransform) {
    eng::Node* parent = makeNode("parent", 1, m_scene);
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    eng::Node* child = makeNode("child", 2, parent);
    child->setContentSize(eng::Size(10, 20));
    child->setPosition(5, 5);
    eng::Node* other = makeNode("other", 3, m_scene);
    other->setContentSize(eng::Size(10, 10));
    other->setPosition(300, 300);

    // The child's origin is 100 + 2 * 5 = 110 and 50 + 2 * 5 = 60, and its 10 x 20 size doubles to
    // 20 x 40.
    expectRectNear(GXUtils::calculateAABBInWorld(child), eng::Rect(110, 60, 20, 40));
    expectRectNear(GXUtils::combineAABBInWorld(eng::Rect(0, 0, 1, 1), child), eng::Rect(0, 0, 130, 100));
    // Null entries are skipped. The union runs from (110, 60) to the other node's far corner at
    // (310, 310), hence 200 x 250.
    expectRectNear(GXUtils::combineAABBInWorld({child, nullptr, other}), eng::Rect(110, 60, 200, 250));
    // The vector type is spelled out to select the list overload; an empty list gives a zero
    // rectangle.
    expectRectNear(GXUtils::combineAABBInWorld(std::vector<const eng::Node*>{}), eng::Rect::ZERO);

    // Without a parent there is no transform to apply, so the box is simply the node's own.
    eng::Node* orphan = eng::Node::create();
    orphan->setContentSize(eng::Size(4, 4));
    orphan->setPosition(1, 1);
    expectRectNear(GXUtils::calculateAABBInWorld(orphan), eng::Rect(1, 1, 4, 4));
}

TEST_F(GXUtilsGeometryTest, ScaleRotationAndVisibilityGatherOverAncestors) {
    eng::Node* a = makeNode("a", 1, m_scene);
    eng::Node* b = makeNode("b", 2, a);
    a->setScale(2.0f, 3.0f);
    a->setRotation(30);
    b->setScale(0.5f, 2.0f);
    b->setRotation(15);
    // Scales multiply along the chain, 2 * 0.5 = 1 and 3 * 2 = 6, while rotations add up, 30 + 15
    // = 45.
    const eng::Vec2 scale = GXUtils::getNodeToWorldScale(b);
    EXPECT_FLOAT_EQ(scale.x, 1.0f);
    EXPECT_FLOAT_EQ(scale.y, 6.0f);
    EXPECT_FLOAT_EQ(GXUtils::getNodeToWorldRotation(b), 45.0f);
    EXPECT_EQ(GXUtils::getNodeToWorldRotationXY(b), eng::Vec2(45, 45));

    EXPECT_TRUE(GXUtils::isVisibleInParent(b));
    // Only the ancestor is hidden; b's own flag stays set, so the answer has to come from walking
    // up the parents.
    a->setVisible(false);
    EXPECT_FALSE(GXUtils::isVisibleInParent(b));
    EXPECT_FALSE(GXUtils::isVisibleInParent(nullptr));
}

TEST_F(GXUtilsGeometryTest, SearchesPreferDirectChildrenThenGoDepthFirst) {
    eng::Node* root = makeNode("root", 0, m_scene);
    eng::Node* first = makeNode("first", 1, root);
    // This node has the same tag and name prefix as girl_direct and sits under an earlier child. A
    // plain depth-first walk would return it first, which is what the direct-child preference
    // prevents.
    makeNode("girl_deep", 7, first);
    eng::Node* direct = makeNode("girl_direct", 7, root);
    eng::Node* second = makeNode("second", 2, root);
    eng::Node* deepest = makeNode("deepest", 9, second);

    EXPECT_EQ(GXUtils::findChildByTag(root, 7), direct);
    EXPECT_EQ(GXUtils::findChildByTag(root, 9), deepest);
    EXPECT_EQ(GXUtils::findChildByTag(root, 42), nullptr);
    EXPECT_EQ(GXUtils::findChildByNameStartWith(root, "girl"), direct);
    // The text has to match at the start of the name: "girl_deep" contains "deep" but doesn't
    // count.
    EXPECT_EQ(GXUtils::findChildByNameStartWith(root, "deep"), deepest);
    EXPECT_EQ(GXUtils::findChildByNameStartWith(first, "girl")->getName(), "girl_deep");
    EXPECT_EQ(GXUtils::findChildByNameStartWith(nullptr, "girl"), nullptr);
}

// Moving the anchor alone would shift the node, so its position has to change with it. Before
// rotation the corner lies at (200 - 100, 100 - 15) = (100, 85) in the parent; for anchor (1, 1)
// the position must become (100 + 200, 85 + 30) = (300, 115).
TEST_F(GXUtilsGeometryTest, ChangingTheAnchorKeepsTheNodeInPlace) {
    const eng::Vec2 anchors[] = {{0, 0}, {1, 1}, {0.25f, 0.75f}};
    for (const eng::Vec2& anchor : anchors) {
        SCOPED_TRACE(testing::Message() << anchor.x << "," << anchor.y);
        for (bool throughWorld : {false, true}) {
            eng::Node* parent = makeNode("p", 0, m_scene);
            parent->setPosition(40, 30);
            parent->setScale(1.5f);
            eng::Node* node = makeNode("n", 0, parent);
            node->setContentSize(eng::Size(100, 60));
            node->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
            node->setPosition(200, 100);
            node->setScale(2.0f, 0.5f);
            if (throughWorld) node->setRotation(30);  // only the world-space form handles rotation
            // The world position of the node's local origin serves as the fixed point; it must be
            // the same before and after the change.
            const eng::Vec2 corner = node->convertToWorldSpace(eng::Vec2::ZERO);

            if (throughWorld) {
                GXUtils::setNodeAnchorPoint2(node, anchor);
            } else {
                GXUtils::setNodeAnchorPoint(node, anchor);
            }
            EXPECT_EQ(node->getAnchorPoint(), anchor);
            const eng::Vec2 after = node->convertToWorldSpace(eng::Vec2::ZERO);
            EXPECT_NEAR(after.x, corner.x, 1e-2f);
            EXPECT_NEAR(after.y, corner.y, 1e-2f);
        }
    }
}

TEST_F(GXUtilsGeometryTest, DesignPointsMapToDevicePixels) {
    m_director->setFrameSize(eng::Size(2726, 1700));  // scale 2, a band of 82 pixels above and below
    m_director->setDesignResolutionSize(1363, 768, eng::ResolutionPolicy::ShowAll);
    const eng::Rect viewport = m_director->getViewportPixels();
    ASSERT_FLOAT_EQ(m_director->getScaleY(), 2.0f);
    // The third argument of design2RuntimeY only makes a difference when there is a band, so the
    // test stops here if the viewport starts at zero.
    ASSERT_GT(viewport.origin.y, 0.0f);
    const float oy = viewport.origin.y;

    // With a band of 82 and scale 2, y = 100 gives 82 + 200 = 282 for mode 0, 200 for mode 1,
    // which ignores the band, and 2 * 82 + 200 = 364 for mode 2.
    EXPECT_EQ(GXUtils::design2RuntimeY(100, 0), int(oy + 200));
    EXPECT_EQ(GXUtils::design2RuntimeY(100, 1), 200);
    EXPECT_EQ(GXUtils::design2RuntimeY(100, 2), int(2 * oy + 200));
    EXPECT_EQ(GXUtils::design2RuntimeX(10.7f, 1), 21);  // truncated
    EXPECT_FLOAT_EQ(GXUtils::design2RuntimeW(50), 100);
    EXPECT_FLOAT_EQ(GXUtils::design2RuntimeH(50), 100);
    EXPECT_FLOAT_EQ(GXUtils::runtime2DesignW(100), 50);
    EXPECT_FLOAT_EQ(GXUtils::runtime2DesignH(100), 50);
}

TEST_F(GXUtilsGeometryTest, PointListsAreCopiedDeeply) {
    GXPointList list;
    list.push_back(std::make_unique<eng::Vec2>(1, 2));
    list.push_back(std::make_unique<eng::Vec2>(3, 4));
    std::unique_ptr<GXPointList> copy = GXUtils::cloneCcpArray(list);
    ASSERT_EQ(copy->size(), 2u);
    // The list owns its points through unique_ptr. Changing the original and comparing addresses
    // shows that the copy has points of its own.
    list[0]->x = 99;
    EXPECT_EQ(*(*copy)[0], eng::Vec2(1, 2));
    EXPECT_NE((*copy)[1].get(), list[1].get());
    GXUtils::clearCcpArray(list);
    EXPECT_TRUE(list.empty());
    // Release takes the owning pointer itself and leaves it null, whereas clearCcpArray only
    // empties the list.
    GXUtils::releaseCcpArray(copy);
    EXPECT_EQ(copy, nullptr);
}

}  // namespace
