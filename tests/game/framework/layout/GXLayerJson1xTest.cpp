/*
 * Writes small layout files as JSON text, loads them through GXLayerJson::create and checks the
 * nodes, animations and log lines that result. The string helpers build the JSON from the inside
 * out: node objects nest through their children argument, and the fixture wraps them in a root
 * panel, writes the file and puts the loaded layout in the scene. Tests then look nodes up by
 * name, and the animation tests step time with frames(), where 60 frames make one second. Log
 * lines are counted by a LogCapture that has to exist before the load it watches. Some tests also
 * read generated layouts, which need their folder on the search path first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Easing.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "game/effects/GXSkeletonAnimation.h"
#include "game/framework/layout/GXLayerJson1x.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "tests/game/framework/layout/LayoutFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// A node object of `classname` named `name` with further options `rest` (",\"key\": value ...").
std::string widget(const std::string& classname, const std::string& name, const std::string& rest = "",
                   const std::string& children = "") {
    // The classname goes in twice, on the node and inside its options. `rest` is pasted directly
    // after the name, so it must start with a comma or be empty; `children` is pasted between
    // brackets, so the caller puts the commas between siblings.
    return "{\"classname\": \"" + classname + "\", \"options\": {\"classname\": \"" + classname + "\", \"name\": \"" +
           name + "\"" + rest + "}, \"children\": [" + children + "]}";
}

// Pictures and fonts are given as an object with a "path" member, not as a bare string, so this is
// used as the value of keys such as "fileNameData" and "normalData".
std::string path(const std::string& file) { return "{\"path\": \"" + file + "\"}"; }

// One "actionlist" entry animating `node` through `frames` ("{\"frameid\": 0, ...}, ...").
std::string animation(const std::string& name, const std::string& node, const std::string& frames,
                      const std::string& rest = "") {
    // `rest` lands beside "name" on the animation itself, which is where "loop" and "unittime"
    // belong, not on the node entry. The ActionTag 77 is relied on later: a test counts the
    // running actions with that tag to see that a replay does not double up.
    return "{\"name\": \"" + name + "\"" + rest + ", \"actionnodelist\": [{\"name\": \"" + node +
           "\", \"ActionTag\": 77, \"actionframelist\": [" + frames + "]}]}";
}

// `id` counts in unit times, not in seconds or screen frames. Optional values such as rotation,
// opacity, scale or tweenType come in through `rest`, again with a leading comma.
std::string keyframe(int id, float x, float y, const std::string& rest = "") {
    return "{\"frameid\": " + std::to_string(id) + ", \"positionx\": " + std::to_string(x) +
           ", \"positiony\": " + std::to_string(y) + rest + "}";
}

// Children are placed from their parent's anchor point, so a root anchored at (0, 0) leaves the
// coordinates of its direct children as written. With another anchor here the expected positions
// in the tests would shift.
constexpr const char* kRootOptions = ", \"anchorPointX\": 0, \"anchorPointY\": 0, \"width\": 400, \"height\": 300";

// Adds loading of older-format text to LayoutTest. Each loaded layout is put in m_scene, so tests
// that load several in a loop take each one out again with removeFromParent().
class Layout1xTest : public LayoutTest {
protected:
    // Loads an older-format layout whose root panel holds `children`, with `rootMembers` beside
    // "widgetTree" (",\"animation\": {...}").
    GXLayerJson1x* load1x(const std::string& children, const std::string& rootMembers = "") {
        // Each call writes over the same old.json, so a test that loads repeatedly reads the text
        // of its latest call.
        writeFile("old.json", "{\"widgetTree\": " + widget("Panel", "root", kRootOptions, children) + rootMembers + "}");
        // The general create() is used on purpose: the cast gives null unless it recognised the
        // older format by itself and built a GXLayerJson1x. Callers must therefore check for null
        // before using the result.
        auto* layout = dynamic_cast<GXLayerJson1x*>(GXLayerJson::create("old.json"));
        if (layout) m_scene->addChild(layout);
        return layout;
    }
    // `actionlist` is the inside of the array: one or more results of animation() joined by
    // commas. Their node names have to match names in `nodes` to move anything.
    GXLayerJson1x* loadAnimated(const std::string& nodes, const std::string& actionlist) {
        return load1x(nodes, ", \"animation\": {\"actionlist\": [" + actionlist + "]}");
    }
};

// The tree mixes nesting, own z orders and a "Slider", a class that yields no node here. That
// entry is dropped together with its child "lost", while the sibling after it is still built.
TEST_F(Layout1xTest, BuildsTheTreeWithOwnZOrdersAndPositionsFromTheParentsAnchor) {
    std::string inPanel = widget("ImageView", "item", ", \"fileNameData\": " + path("a.png") + ", \"x\": 10, \"y\": 0");
    std::string children =
        widget("Panel", "panel", ", \"width\": 200, \"height\": 100, \"x\": 50, \"y\": 60, \"ZOrder\": 3, \"clipAble\": true",
               inPanel) +
        "," + widget("ImageView", "pic",
                     ", \"fileNameData\": " + path("b.png") +
                         ", \"ZOrder\": -2, \"x\": 5, \"y\": 6, \"scaleX\": 2, \"scaleY\": 0.5, \"rotation\": 30,"
                         " \"tag\": 9, \"visible\": false, \"colorR\": 10, \"opacity\": 128, \"flipY\": true,"
                         " \"ignoreSize\": false, \"width\": 40, \"height\": 30") +
        "," + widget("Slider", "unknown", "", widget("ImageView", "lost")) + "," + widget("ImageView", "plain");
    GXLayerJson1x* layout = load1x(children);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getSubKeyByNode(layout), nullptr);  // the root is the layout, not an entry
    EXPECT_EQ(layout->getContentSize(), eng::Size(400, 300));
    EXPECT_FALSE(layout->isSpriteFrameMode());

    // Entries are numbered in file order, a parent before its children and nested nodes before the
    // next sibling. Z order plays no part: "pic" has -2 and still comes after "item".
    const char* order[] = {"panel", "item", "pic", "plain"};
    ASSERT_EQ(layout->getSubNodeCount(), 4);
    // Nested nodes are found from the layout itself: "item" has its own index here although its
    // parent is the panel.
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(layout->getSubKeyByIndex(i), order[i]) << i;
    EXPECT_EQ(layout->getSubNode("lost"), nullptr);

    // (10, 0) inside a 200 x 100 panel anchored at its middle ends up at (110, 50).
    GXSprite* item = layout->getSubSprite("item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getParent(), layout->getSubLayer("panel"));
    EXPECT_EQ(item->getPosition(), eng::Vec2(110, 50));
    // The saved position has to be the converted one, not the (10, 0) of the file, so that it
    // agrees with where the node stands.
    EXPECT_EQ(item->getSavedPosition(), eng::Vec2(110, 50));
    EXPECT_EQ(item->getSpriteFileName(), "a.png");
    // The root is anchored at (0, 0): its children stand where the file says.
    GXLayer* panel = layout->getSubLayer("panel");
    EXPECT_EQ(panel->getPosition(), eng::Vec2(50, 60));
    EXPECT_EQ(panel->getLocalZOrder(), 3);
    EXPECT_EQ(panel->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(panel->isClipAreaEnabled());
    EXPECT_EQ(panel->getClipArea(), eng::Rect(0, 0, 200, 100));

    GXSprite* pic = layout->getSubSprite("pic");
    EXPECT_EQ(pic->getLocalZOrder(), -2);
    EXPECT_FLOAT_EQ(pic->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(pic->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(pic->getRotation(), 30.0f);
    EXPECT_EQ(pic->getTag(), 9);
    EXPECT_FALSE(pic->isVisible());
    EXPECT_EQ(pic->getSavedVisible(), false);
    // Just colorR is given, so green and blue fall back to 255: a missing channel means full, not
    // zero.
    EXPECT_EQ(pic->getColor(), eng::Color3B(10, 255, 255));
    EXPECT_EQ(pic->getOpacity(), 128);
    EXPECT_TRUE(pic->isFlippedY());
    EXPECT_FALSE(pic->isFlippedX());
    // "ignoreSize": false is what goes with the 40 x 30 of the file; the size is the unscaled one,
    // so scaleX 2 does not make it 80 wide.
    EXPECT_EQ(pic->getContentSize(), eng::Size(40, 30));
    EXPECT_TRUE(pic->isCascadeColorEnabled());
    EXPECT_TRUE(pic->isCascadeOpacityEnabled());

    // An ImageView without "fileNameData" is still built and registered, with an empty picture
    // name.
    GXSprite* plain = layout->getSubSprite("plain");
    EXPECT_EQ(plain->getTag(), 0);  // this format's default
    EXPECT_EQ(plain->getLocalZOrder(), 0);
    EXPECT_EQ(plain->getSpriteFileName(), "");
}

// Button "play" has font and colour keys beside its text, "untitled" has the text alone. The two
// labels differ in the same way, one with its whole area and alignment given and one with gaps, so
// the defaults show.
TEST_F(Layout1xTest, ButtonsLabelsAndBitmapFontsTakeTheirKeys) {
    std::string children =
        widget("Button", "play",
               ", \"normalData\": " + path("btn/play.png") + ", \"pressedData\": " + path("btn/play_s.png") +
                   ", \"disabledData\": " + path("a_d.png") +
                   ", \"text\": \"Go\", \"fontName\": \"\", \"fontSize\": 18, \"textColorR\": 0") +
        "," + widget("Button", "untitled", ", \"normalData\": " + path("btn/play.png") + ", \"text\": \"Hidden\"") +
        "," + widget("Label", "text",
                     ", \"text\": \"Hello\", \"fontSize\": 22.7, \"areaWidth\": 120.9, \"areaHeight\": 40.2,"
                     " \"hAlignment\": 0, \"vAlignment\": 2, \"colorR\": 255, \"colorG\": 0, \"colorB\": 0") +
        "," + widget("Label", "centred", ", \"text\": \"Hi\", \"areaWidth\": 120") + "," +
        widget("LabelBMFont", "score", ", \"fileNameData\": " + path("digits.fnt") + ", \"text\": \"12\", \"opacity\": 7");
    LogCapture log;
    GXLayerJson1x* layout = load1x(children);
    ASSERT_NE(layout, nullptr);

    GXButton* play = layout->getSubButton("play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getNormalFileName(), "btn/play.png");
    EXPECT_EQ(play->getSpriteFileName(), "btn/play.png");
    // The pressed picture play_s.png is the normal name with _s added, and the button records it
    // as a suffix. The disabled picture a_d.png does not follow that name, so it is kept whole as
    // an extra.
    EXPECT_TRUE(play->hasSelectedSuffix());
    EXPECT_FALSE(play->getClickEffect());  // its own pressed picture: no tint
    EXPECT_EQ(play->getDisabledSuffixExtra(), "a_d.png");
    ASSERT_NE(play->getTitleControl(), nullptr);
    EXPECT_EQ(play->getTitleControl()->getString(), "Go");
    EXPECT_FLOAT_EQ(play->getTitleControl()->getFontSize(), 18.0f);
    GXButton* untitled = layout->getSubButton("untitled");
    // Without "pressedData" there is no second picture to show, so the click effect stays on.
    EXPECT_TRUE(untitled->getClickEffect());
    // The text "Hidden" must not appear. Either outcome is accepted, no title label at all or one
    // with an empty string, hence the null test before the label is read.
    EXPECT_TRUE(untitled->getTitleControl() == nullptr || untitled->getTitleControl()->getString().empty());

    eng::Label* text = layout->getSubLabel("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello");
    // Sizes are cut down to whole numbers, not rounded: 22.7 becomes 22, and the area 120.9 x 40.2
    // becomes 120 x 40. Rounding would give 23 and 121.
    EXPECT_FLOAT_EQ(text->getFontSize(), 22.0f);
    EXPECT_EQ(text->getDimensions(), eng::Size(120, 40));
    EXPECT_EQ(text->getHorizontalAlignment(), eng::TextHAlignment::Left);
    EXPECT_EQ(text->getVerticalAlignment(), eng::TextVAlignment::Bottom);
    // For a Label, colorR, colorG and colorB set the text colour, with alpha at 255.
    EXPECT_EQ(text->getTextColor(), eng::Color4B(255, 0, 0, 255));
    eng::Label* centred = layout->getSubLabel("centred");
    // With no alignment keys both directions are centred, whereas an explicit 0 means left, so a
    // missing key must not be read as 0.
    EXPECT_EQ(centred->getHorizontalAlignment(), eng::TextHAlignment::Center);
    EXPECT_EQ(centred->getVerticalAlignment(), eng::TextVAlignment::Center);
    EXPECT_FLOAT_EQ(centred->getFontSize(), GXLayerJson1x::kDefaultFontSize);
    EXPECT_EQ(centred->getDimensions(), eng::Size(0, 0));  // only one side of the area given

    eng::Label* score = layout->getSubLabel("score");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getString(), "12");
    // The opacity is applied even though the font failed to load, so the common options do not
    // depend on the font.
    EXPECT_EQ(score->getOpacity(), 7);
    EXPECT_EQ(log.count("digits.fnt"), 1u);  // the font file is missing here: one line, the node stays
}

// Directions are numbers: 1 is vertical, 2 is horizontal, and leaving the key out gives
// horizontal. Clipping of the list is asked for by "editorClipAble", where the panel in the tree
// test uses "clipAble".
TEST_F(Layout1xTest, ScrollKindsBuildShelvesAndAVerticalListStartsAtItsTop) {
    // "top" is placed to stick out above the 100 high list and "low" to hang below its bottom
    // edge, so a shift that was applied to one item only would show.
    std::string items = widget("ImageView", "top", ", \"fileNameData\": " + path("a.png") + ", \"x\": 0, \"y\": 72") +
                        "," + widget("ImageView", "low", ", \"fileNameData\": " + path("a.png") + ", \"x\": 0, \"y\": -30");
    std::string children =
        widget("ListView", "list", ", \"direction\": 1, \"width\": 50, \"height\": 100, \"editorClipAble\": true",
               items) +
        "," + widget("PageView", "pages", ", \"width\": 50, \"height\": 100") + "," +
        widget("ScrollView", "shelf", ", \"direction\": 2, \"width\": 80, \"height\": 40");
    GXLayerJson1x* layout = load1x(children);
    ASSERT_NE(layout, nullptr);

    GXScrollLayer* list = layout->getSubScrollLayer("list");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->isHScrollbox());
    EXPECT_TRUE(list->isBuiltFromSubNodes());
    EXPECT_TRUE(list->isClipAreaEnabled());
    // Both children became items of the list, yet they can still be looked up by name on the
    // layout below.
    EXPECT_EQ(list->getItemCount(), 2);
    // Children count from the list's middle (25, 50): "top" stands at y 122 and, anchored at its
    // middle, reaches 126, 26 above the list, so both move down 26.
    EXPECT_FLOAT_EQ(layout->getSubNode("top")->getPositionY(), 96.0f);
    // The same shift as for "top": the middle at 50 less 30 puts it at 20, and 20 - 26 is -6. The
    // gap of 102 between the two items is kept.
    EXPECT_FLOAT_EQ(layout->getSubNode("low")->getPositionY(), -6.0f);
    // The shift has to reach the saved position too, or it would disagree with the place where the
    // item stands.
    EXPECT_FLOAT_EQ(layout->getSubBase("low")->getSavedPosition().y, -6.0f);

    GXScrollLayer* pages = layout->getSubScrollLayer("pages");
    EXPECT_TRUE(pages->isHScrollbox());  // the default direction is horizontal
    // Page mode comes from the PageView class; the ScrollView below is horizontal as well and has
    // it off.
    EXPECT_TRUE(pages->isPageMode());
    EXPECT_FALSE(pages->isClipAreaEnabled());
    GXScrollLayer* shelf = layout->getSubScrollLayer("shelf");
    EXPECT_TRUE(shelf->isHScrollbox());
    EXPECT_FALSE(shelf->isPageMode());
    EXPECT_EQ(shelf->getContentSize(), eng::Size(80, 40));
}

// One pair of lists to try. `textures` is pasted after "widgetTree" as further root members, so it
// begins with a comma or is empty.
struct FrameModeCase {
    const char* label;
    const char* textures;     // the root's "textures" and "texturesPng" members
    bool spriteFrameMode;
};

// Frame mode needs two lists of equal length that are not empty: one and one switches it on, two
// and one does not, and neither does none and none. The same "hat" node then gets its picture from
// the atlas or from a file.
TEST_F(Layout1xTest, EqualListsOfAtlasesAndPicturesSwitchToSpriteFrames) {
    writeFile("sheet.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
              "<key>hat.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
              "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>"
              "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
              "<key>textureFileName</key><string>a.png</string></dict></dict></plist>");
    // A file with the name of the frame exists but cannot be decoded. An 8 x 8 hat can therefore
    // come only from the atlas, which cuts it out of a.png.
    writeFile("hat.png", "not a picture");
    const FrameModeCase kCases[] = {
        {"one atlas with its picture", ", \"textures\": [\"sheet.plist\"], \"texturesPng\": [\"a.png\"]", true},
        {"two atlases, one picture", ", \"textures\": [\"sheet.plist\", \"x.plist\"], \"texturesPng\": [\"a.png\"]",
         false},
        {"empty lists", ", \"textures\": [], \"texturesPng\": []", false},
        {"no lists", "", false},
    };
    for (const FrameModeCase& c : kCases) {
        SCOPED_TRACE(c.label);
        // The frame cache is shared by all layouts. Without emptying it, the hat.png frame loaded
        // in the first case would still be there in the later ones.
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        GXLayerJson1x* layout = load1x(widget("ImageView", "hat", ", \"fileNameData\": " + path("hat.png")), c.textures);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->isSpriteFrameMode(), c.spriteFrameMode);
        GXSprite* hat = layout->getSubSprite("hat");
        ASSERT_NE(hat, nullptr);
        EXPECT_EQ(hat->isFrameMode(), c.spriteFrameMode);
        // Compares two truth values: the hat has a texture and is 8 x 8 exactly when frame mode is
        // expected. In the other cases at least one of the two must fail.
        EXPECT_EQ(hat->getTexture() != nullptr && hat->getContentSize() == eng::Size(8, 8), c.spriteFrameMode);
        layout->removeFromParent();
    }
}

// A node whose property names just one of the files, or is not JSON, is left out with one log
// line, and its sibling "after" must still be built.
TEST_F(Layout1xTest, ASkeletonNodeNeedsBothFilesInItsCustomProperty) {
    // The custom property is JSON inside a JSON string, so its quotes are escaped twice: once for
    // C++ and once for the layout file. The first one names a JsonFile but no AtlasFile.
    const char* kProperties[] = {"{\\\"JsonFile\\\": \\\"girl.json\\\"}", "not json", ""};
    for (const char* property : kProperties) {
        SCOPED_TRACE(property);
        // Made anew for each property, so the count below covers a single load.
        LogCapture log;
        GXLayerJson1x* layout = load1x(widget("QNSpineView", "girl", std::string(", \"customProperty\": \"") + property +
                                                                          "\"") +
                                       "," + widget("ImageView", "after"));
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->getSubNode("girl"), nullptr);
        EXPECT_NE(layout->getSubNode("after"), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        layout->removeFromParent();
    }
}

TEST_F(Layout1xTest, ASkeletonNodePlaysTheAnimationItsCustomPropertyNames) {
    // The skeleton and atlas paths in the property are relative, so the folder must be on the
    // search path before the layout is loaded.
    eng::FileUtils::getInstance()->addSearchPath(generatedLayout(""), false);
    const char* property =
        "{\\\"JsonFile\\\": \\\"game/spine/ani_title.json\\\", \\\"AtlasFile\\\": \\\"game/spine/ani_title.atlas\\\","
        " \\\"Skin\\\": \\\"default\\\", \\\"Animation\\\": \\\"aniIdle\\\", \\\"AniLoop\\\": true}";
    LogCapture log;
    GXLayerJson1x* layout = load1x(widget("QNSpineView", "title",
                                          std::string(", \"customProperty\": \"") + property +
                                              "\", \"ignoreSize\": false, \"width\": 200, \"height\": 100, \"x\": 30"));
    ASSERT_NE(layout, nullptr);
    // The streamed text is evaluated only when the check fails, that is when there is a line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    GXSkeletonAnimation* title = layout->getSubSkeleton("title");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->getPositionX(), 30.0f);
    // Playback starts with the load: nothing here calls play, yet there is a current entry
    // already. The assertion guards the two reads through the pointer below.
    ASSERT_NE(title->getCurrent(), nullptr);
    EXPECT_EQ(title->getCurrent()->animation->getName(), "aniIdle");
    EXPECT_TRUE(title->getCurrent()->loop);
    EXPECT_TRUE(title->isCustomizeTouchRectEnabled());
    // The width and height of the file become the touch area of the skeleton, here 200 x 100.
    EXPECT_EQ(title->getCustomizeTouchRect().size, eng::Size(200, 100));
}

// One layout goes through the whole life of its animations, so the steps depend on each other and
// on the exact number of frames run. "aniMove" plays once, "aniSpin" loops by the file, and
// "aniGhost" names a node that is not there.
TEST_F(Layout1xTest, AnAnimationRunsItsFramesInStepsOfUnitTimeAndStopsUnlessTheFileLoops) {
    std::string steps = keyframe(0, 0, 0) + "," + keyframe(10, 100, 0, ", \"rotation\": 90, \"opacity\": 0") + "," +
                         keyframe(25, 100, 150, ", \"scalex\": 2, \"scaley\": 3");
    GXLayerJson1x* layout = loadAnimated(widget("ImageView", "n", ", \"fileNameData\": " + path("a.png")) + "," +
                                             widget("Panel", "box", ", \"width\": 10, \"height\": 10"),
                                         animation("aniMove", "n", steps) + "," +
                                             animation("aniSpin", "box", keyframe(0, 0, 0) + "," +
                                                                             keyframe(5, 0, 0, ", \"rotation\": 180"),
                                                       ", \"loop\": true, \"unittime\": 0.2") +
                                             "," + animation("aniGhost", "nobody", keyframe(0, 0, 0)));
    ASSERT_NE(layout, nullptr);
    // A duration is the last frame id times the unit time. Without "unittime" that unit is 0.1 s,
    // so 25 gives 2.5 s; "aniSpin" has 5 x 0.2 = 1.0 s.
    EXPECT_FLOAT_EQ(layout->getAnimationDuration("aniMove"), 2.5f);
    EXPECT_FLOAT_EQ(layout->getAnimationDuration("aniSpin"), 1.0f);
    EXPECT_FLOAT_EQ(layout->getAnimationDuration("aniGhost"), 0.0f);
    // A null name is accepted and answered with 0, like an unknown one.
    EXPECT_FLOAT_EQ(layout->getAnimationDuration(nullptr), 0.0f);
    EXPECT_FLOAT_EQ(layout->getAnimationDuration("unknown"), 0.0f);
    EXPECT_FALSE(layout->isAnimationLoop("aniMove"));
    EXPECT_TRUE(layout->isAnimationLoop("aniSpin"));
    EXPECT_FALSE(layout->isAnimationLoop("unknown"));

    eng::Node* n = layout->getSubNode("n");
    bool called = false;
    // The null result does not mean failure: the animation is running, as the next check shows.
    // Callers have to ask isAnimationPlaying() instead.
    EXPECT_EQ(layout->playAnimation("aniMove", true, true, nullptr, [&called](GXActionTimeline*) { called = true; }),
              nullptr);
    EXPECT_TRUE(layout->isAnimationPlaying("aniMove"));
    frames(60);  // 1.0 s: the second frame's step is over
    EXPECT_NEAR(n->getPositionX(), 100.0f, 0.01f);
    EXPECT_NEAR(n->getRotation(), 90.0f, 0.01f);
    EXPECT_EQ(n->getOpacity(), 0);
    frames(45);  // half of the 1.5 s step
    EXPECT_NEAR(n->getPositionY(), 75.0f, 0.5f);
    // The other half of the step takes 45 frames; the 46th carries the run past its end, 151
    // frames in all.
    frames(46);
    EXPECT_NEAR(n->getPositionY(), 150.0f, 0.01f);
    EXPECT_FLOAT_EQ(n->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(n->getScaleY(), 3.0f);
    EXPECT_FALSE(layout->isAnimationPlaying("aniMove"));  // the loop argument is not used
    EXPECT_FALSE(called);                                  // nor is the callback

    // The file's loop plays on; stopping by name ends it; other names are left alone.
    layout->playAnimation("aniSpin", false, false, nullptr, nullptr);
    layout->playAnimation("aniMove", false, false, nullptr, nullptr);
    // 150 frames are exactly the 2.5 s of "aniMove", which is still expected to count as playing
    // below, while the run above looks for its end after 151. Adding a frame here would upset that
    // check.
    frames(150);
    EXPECT_TRUE(layout->isAnimationPlaying("aniSpin"));
    layout->stopAnimation("aniSpin");
    EXPECT_FALSE(layout->isAnimationPlaying("aniSpin"));
    EXPECT_TRUE(layout->isAnimationPlaying("aniMove"));
    layout->stopAllAnimation();
    EXPECT_FALSE(layout->isAnimationPlaying("aniMove"));

    // Every animation at once; a second play restarts rather than doubling up.
    layout->playAllAnimation(false, false, nullptr, nullptr);
    layout->playAnimation("aniMove", false, false, nullptr, nullptr);
    // "aniMove" was started twice in a row with stopOthers off, yet one action with the tag from
    // animation() is left on the node.
    EXPECT_EQ(n->getNumberOfRunningActionsByTag(77), 1u);
    EXPECT_TRUE(layout->isAnimationPlaying("aniSpin"));
    // A foreign action without the tag 77, long enough not to end by itself. Only stopOthers can
    // remove it, which brings the total back to the one action of "aniMove".
    n->runAction(eng::DelayTime::create(5.0f));
    layout->playAnimation("aniMove", true, false, nullptr, nullptr);  // stopOthers: the node's other actions end
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    // Unknown names are put up with by play and stop alike, and do not become playing.
    layout->playAnimation("unknown", true, false, nullptr, nullptr);
    layout->stopAnimation("unknown");
    EXPECT_FALSE(layout->isAnimationPlaying("unknown"));
}

// One "tweenType" number and the curve it stands for. When `eased` is false the step is linear and
// `type` is not looked at.
struct TweenCase {
    int tweenType;
    bool eased;
    eng::EaseType type;  // when eased
};

TEST_F(Layout1xTest, TweenTypesPickTheirEasing) {
    using eng::EaseType;
    // Up to 21 the numbers listed fit groups of three per curve, in the order In, Out, InOut: 5 is
    // the second of 4 to 6, hence QuadOut. From 22 on the table has to be read entry by entry. 0
    // and the values outside the range, -1 and 28, stay linear.
    const TweenCase kCases[] = {
        {0, false, EaseType::In},          {1, true, EaseType::SineIn},     {3, true, EaseType::SineInOut},
        {5, true, EaseType::QuadOut},      {9, true, EaseType::CubicInOut}, {10, true, EaseType::QuartIn},
        {14, true, EaseType::QuintOut},    {16, true, EaseType::ExpoIn},    {21, true, EaseType::CircInOut},
        {22, true, EaseType::ElasticIn},   {23, true, EaseType::BackOut},   {24, true, EaseType::BackInOut},
        {26, true, EaseType::BounceOut},   {27, true, EaseType::BounceInOut}, {28, false, EaseType::In},
        {-1, false, EaseType::In},
    };
    for (const TweenCase& c : kCases) {
        SCOPED_TRACE(c.tweenType);
        // The type sits on the second keyframe: a frame's easing shapes the step that leads to it,
        // not the one that leaves it.
        std::string steps = keyframe(0, 0, 0) + "," +
                            keyframe(10, 100, 0, ", \"tweenType\": " + std::to_string(c.tweenType));
        GXLayerJson1x* layout = loadAnimated(widget("Panel", "n"), animation("ani", "n", steps));
        ASSERT_NE(layout, nullptr);
        layout->playAnimation("ani", true, false, nullptr, nullptr);
        frames(30);  // half of the one-second step
        // Half the time is passed through the curve and scaled to the 100 units of the step.
        // QuadOut gives 0.75 and so x 75, a linear step gives 50. The period 0.3 is handed over
        // only for curves that take one.
        float expected = 100.0f * (c.eased ? eng::ease(c.type, 0.5f, eng::easeTakesPeriod(c.type) ? 0.3f : 0.0f) : 0.5f);
        EXPECT_NEAR(layout->getSubNode("n")->getPositionX(), expected, 0.5f);
        layout->removeFromParent();
    }
}

// A damaged file and what must be left of it. `registered` leaves out the root, as
// getSubNodeCount() does, and `animations` counts durations above zero, so an animation without
// frames adds nothing.
struct BadCase {
    const char* label;
    std::string text;     // the file's text
    int registered;       // nodes it holds
    int animations;       // of "ani", "ani2": how many have a duration
    size_t logLines;
};

// Damage costs only the part it touches: each of these files still gives a layout, if need be an
// empty one. A file without a widget tree, tried at the end, gives none.
TEST_F(Layout1xTest, BadPartsOfAFileAreLeftOutWithOneLogLine) {
    std::string deep;
    // Opens 20000 panels inside each other, and the next loop closes them. All have the name "n",
    // so the count expected below also shows that nodes sharing a name are counted one by one.
    for (int i = 0; i < 20000; ++i) deep += "{\"classname\": \"Panel\", \"options\": {\"name\": \"n\"}, \"children\": [";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    // A sound tree with the single node "n" under the root, so whatever goes wrong in these cases
    // comes from `members`, which starts with a comma.
    auto tree = [](const std::string& members) {
        return "{\"widgetTree\": " + widget("Panel", "root", "", widget("ImageView", "n")) + members + "}";
    };
    // Too deep a tree is cut at kMaxNodeDepth nodes with one line for all the rest. The four
    // malformed animation entries make four lines. A missing classname on the root, frames out of
    // order and an empty frame list are taken silently.
    const BadCase kCases[] = {
        {"a widget tree of the wrong type", "{\"widgetTree\": 5}", 0, 0, 0},
        {"no classname", "{\"widgetTree\": {\"options\": {}, \"children\": [" + widget("ImageView", "n") + "]}}", 1, 0,
         0},
        {"deep", "{\"widgetTree\": " + deep + "}", GXLayerJson1x::kMaxNodeDepth, 0, 1},
        {"animations of the wrong types",
         tree(", \"animation\": {\"actionlist\": [5, {\"name\": \"ani\"}, {\"name\": 3, \"actionnodelist\": [1]}, "
              "{\"name\": \"ani2\", \"actionnodelist\": []}]}"),
         1, 0, 4},
        {"frames out of order",
         tree(", \"animation\": {\"actionlist\": [" +
              animation("ani", "n", keyframe(20, 1, 1) + "," + keyframe(10, 2, 2)) + "]}"),
         1, 1, 0},
        {"no frames", tree(", \"animation\": {\"actionlist\": [" + animation("ani", "n", "") + "]}"), 1, 0, 0},
    };
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.label);
        writeFile("bad.json", c.text);
        LogCapture log;
        auto* layout = dynamic_cast<GXLayerJson1x*>(GXLayerJson::create("bad.json"));
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->getSubNodeCount(), c.registered);
        // Each comparison adds 0 or 1.
        int animated = (layout->getAnimationDuration("ani") > 0.0f) + (layout->getAnimationDuration("ani2") > 0.0f);
        EXPECT_EQ(animated, c.animations);
        // The message is built when the counts differ, which can happen with no lines at all, so
        // back() is called only if there is one.
        EXPECT_EQ(log.lines().size(), c.logLines) << (log.lines().empty() ? "" : log.lines().back());
        // No check follows: the calls just have to get through for every case, also where there is
        // nothing to play.
        layout->playAllAnimation(true, false, nullptr, nullptr);
        frames(3);
    }
    writeFile("current.json", "{\"Content\": {}}");
    LogCapture log;
    // Calls the older-format class directly, because here the refusal itself is tested: without
    // "widgetTree" the result is null and one line says why.
    EXPECT_EQ(GXLayerJson1x::create("current.json"), nullptr);
    EXPECT_EQ(log.count("not in the older layout format"), 1u);
}

// Loads a complete generated file instead of text made here, so atlas, bitmap font and animations
// have to work together without a single log line.
TEST_F(Layout1xTest, TheGeneratedGardenIsInSpriteFrameMode) {
    eng::FileUtils::getInstance()->addSearchPath(generatedLayout(""), false);
    LogCapture log;
    auto* garden = dynamic_cast<GXLayerJson1x*>(GXLayerJson::create("showcase/layout/garden.json"));
    ASSERT_NE(garden, nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(garden->isSpriteFrameMode());
    EXPECT_EQ(garden->getContentSize(), eng::Size(1363, 768));
    ASSERT_NE(garden->getSubSprite("star"), nullptr);
    EXPECT_TRUE(garden->getSubSprite("star")->isFrameMode());
    // The size comes from the sprite frame, which shows that the star was found in the atlas.
    EXPECT_EQ(garden->getSubSprite("star")->getContentSize(), eng::Size(90, 90));
    EXPECT_NE(garden->getSubSprite("flower_2"), nullptr);
    EXPECT_NE(garden->getSubLabel("title"), nullptr);
    // The bitmap font is found this time, unlike in the button and label test, where the node is
    // built without it.
    EXPECT_TRUE(garden->getSubLabel("score")->hasFont());
    EXPECT_FLOAT_EQ(garden->getAnimationDuration("aniShow"), 2.0f);
    EXPECT_TRUE(garden->isAnimationLoop("aniIdle"));
}

}  // namespace
