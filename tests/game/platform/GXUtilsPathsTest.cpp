/*
 * Checks how a plist of points and curves becomes lists of actions that move a node along Bezier
 * paths. The fixture writes a sample file and adds a node to the scene; the tests read the file
 * through GXUtils, then run single actions on that node and compare its position with the Bezier
 * formula. Both open and closed paths are covered, as are files and curves that can't be used.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionBezier.h"
#include "engine/scene/Node.h"
#include "game/platform/GXUtils.h"
#include "tests/game/platform/GXTestFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Three points: the point, its incoming and its outgoing control point each.
const char* kPathPlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>points</key><array>
    <string>{0,0}|{0,-5}|{10,0}</string>
    <string>{100,0}|{90,0}|{110,20}</string>
    <string>{100,100}|{100,90}|{120,110}</string>
  </array>
  <key>curves</key><array>
    <string>0,1,2</string>
    <string>2,1</string>
  </array>
</dict></plist>)";

class GXUtilsPathsTest : public gx_test::GXTest {
protected:
    void SetUp() override {
        GXTest::SetUp();
        m_file = writeFile("game/bezier/path.plist", kPathPlist);
        m_node = eng::Node::create();
        m_scene->addChild(m_node);
    }

    // Where the action puts the node at progress t, starting from `from`.
    eng::Vec2 positionAt(eng::FiniteTimeAction* action, const eng::Vec2& from, float t) {
        // The position is set before the action starts, so that a move begins at `from` and not
        // where an earlier check left the node.
        m_node->setPosition(from);
        action->startWithTarget(m_node);
        action->update(t);
        return m_node->getPosition();
    }

    void expectSegment(eng::FiniteTimeAction* action, const eng::Vec2& from, const eng::Vec2& c1, const eng::Vec2& c2,
                       const eng::Vec2& to) {
        // An ASSERT in a helper leaves only the helper, so the calling test carries on with its
        // next segment.
        ASSERT_NE(action, nullptr);
        // The duration is fixed here, so callers have to read their file with 0.8 seconds per
        // move.
        EXPECT_FLOAT_EQ(action->getDuration(), 0.8f);
        // The two inner samples depend on the control points; t = 1 shows that the move lands on
        // its target.
        for (float t : {0.25f, 0.5f, 1.0f}) {
            const eng::Vec2 expected = eng::bezierPoint(from, c1, c2, to, t);
            const eng::Vec2 got = positionAt(action, from, t);
            EXPECT_NEAR(got.x, expected.x, 1e-3f) << "t=" << t;
            EXPECT_NEAR(got.y, expected.y, 1e-3f) << "t=" << t;
        }
    }

    std::string m_file;
    eng::Node* m_node = nullptr;
};

TEST_F(GXUtilsPathsTest, EachCurveIsAPlacementThenOneMovePerPoint) {
    const GXActionLists lists = GXUtils::readBezierActionPlist(m_file, 0.8f, false);
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[0].size(), 3u);
    // The placement takes no time and ignores where the node was: starting at (7, 7) it still ends
    // on point 0.
    EXPECT_EQ(lists[0][0]->getDuration(), 0.0f);
    EXPECT_EQ(positionAt(lists[0][0].get(), eng::Vec2(7, 7), 1.0f), eng::Vec2(0, 0));
    // The first control point is the outgoing one of the record before the target in "points".
    expectSegment(lists[0][1].get(), {0, 0}, {10, 0}, {90, 0}, {100, 0});
    expectSegment(lists[0][2].get(), {100, 0}, {110, 20}, {100, 90}, {100, 100});

    ASSERT_EQ(lists[1].size(), 2u);
    EXPECT_EQ(positionAt(lists[1][0].get(), eng::Vec2::ZERO, 1.0f), eng::Vec2(100, 100));
    // The move goes from point 2 to point 1, but its first control is still (10, 0), the outgoing
    // one of record 0, because record 0 precedes the target in "points".
    expectSegment(lists[1][1].get(), {100, 100}, {10, 0}, {90, 0}, {100, 0});
}

TEST_F(GXUtilsPathsTest, ClosedPathsEndBackAtTheFirstPoint) {
    const GXActionLists lists = GXUtils::readBezierActionPlist(m_file, 0.8f, true);
    ASSERT_EQ(lists.size(), 2u);
    // Closing adds no extra move. The last one is redirected, so "0,1,2" becomes 0 to 1 and then 1
    // to 0, and point 2 is not visited.
    ASSERT_EQ(lists[0].size(), 3u);
    expectSegment(lists[0][1].get(), {0, 0}, {10, 0}, {90, 0}, {100, 0});
    // The last move returns to point 0: the last record's outgoing, point 0's incoming control.
    expectSegment(lists[0][2].get(), {100, 0}, {120, 110}, {0, -5}, {0, 0});
    // This curve starts at point 2 yet still ends at point 0: closing refers to the first record
    // in "points", not to the curve's own start.
    expectSegment(lists[1][1].get(), {100, 100}, {120, 110}, {0, -5}, {0, 0});
}

TEST_F(GXUtilsPathsTest, BadFilesGiveNoPathsAndBadCurvesAreSkipped) {
    testing_support::LogCapture log;
    EXPECT_TRUE(GXUtils::readBezierActionPlist(path("missing.plist"), 1.0f, false).empty());
    // Having points without curves is enough to make the whole file unusable, and the log names
    // the file.
    const std::string noCurves = writeFile("nocurves.plist",
                                           "<plist><dict><key>points</key><array><string>{0,0}|{0,0}|{0,0}</string>"
                                           "</array></dict></plist>");
    EXPECT_TRUE(GXUtils::readBezierActionPlist(noCurves, 1.0f, false).empty());
    EXPECT_TRUE(log.contains("D/GXUtils: readBezierActionPlist: no points or curves in " + noCurves));

    const std::string badIndex = writeFile("bad.plist",
                                           "<plist><dict><key>points</key><array><string>{0,0}|{0,0}|{0,0}</string>"
                                           "<string>{5,5}|{5,5}|{5,5}</string></array><key>curves</key><array>"
                                           "<string>0,7</string><string></string><string>1,0</string>"
                                           "</array></dict></plist>");
    const GXActionLists lists = GXUtils::readBezierActionPlist(badIndex, 1.0f, false);
    ASSERT_EQ(lists.size(), 1u);  // only "1,0" names points that exist
    EXPECT_EQ(lists[0].size(), 2u);
    // One message for index 7, which is past the two points, and one for the empty curve. Neither
    // stops the following curve from being read.
    EXPECT_EQ(log.count("curve with a missing point"), 2u);
}

}  // namespace
