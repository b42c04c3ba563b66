/*
 * Builds layout JSON from small string helpers, loads it and checks the resulting nodes, their
 * properties and the registry that finds them by name, index or class. Most tests hand one root
 * object to the fixture's load and then query the layout; the tests for nesting, bad files and
 * repeated reading write their own files first. A null layout or node would crash the checks
 * behind it, so the tests mostly assert a result before they go on with it. The last tests cover a
 * generated layout with many node kinds, the static file readers and reading a second file into an
 * existing layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/JsonDocument.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "game/effects/GXSkeletonAnimation.h"
#include "game/framework/layout/GXLayerJson2x.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "tests/game/framework/layout/LayoutFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using testing_support::LogCapture;

// A node object of `ctype` named `name` with further members `rest` (",\"Key\": value ...").
std::string node(const std::string& ctype, const std::string& name, const std::string& rest = "") {
    // The further members must bring their own leading comma, as they follow the name directly.
    // Without them, node("SpriteObjectData", "lost") gives {"ctype": "SpriteObjectData", "Name":
    // "lost"}.
    return "{\"ctype\": \"" + ctype + "\", \"Name\": \"" + name + "\"" + rest + "}";
}

// The children go in last, and an empty string gives an empty array, which is still valid JSON.
std::string panel(const std::string& name, const std::string& rest, const std::string& children) {
    return node("PanelObjectData", name, rest + ", \"Children\": [" + children + "]");
}

const std::string kRoot = "LayerObjectData";

TEST_F(LayoutTest, BuildsTheTreeAndRegistersNamedNodesInDocumentOrder) {
    // Ten nodes are written below the root. The unknown kind ghost is dropped together with its
    // child lost, and the EditorOnly sprite hidden is dropped too, which leaves seven. The name
    // item is used twice on purpose, once at the top and once inside the shelf.
    std::string children =
        node("SpriteObjectData", "item", ", \"FileData\": {\"Path\": \"a.png\"}") + "," +
        node("UnknownObjectData", "ghost", ", \"Children\": [" + node("SpriteObjectData", "lost") + "]") + "," +
        panel("shelf", ", \"Size\": {\"X\": 200, \"Y\": 100}",
              node("SpriteObjectData", "item", ", \"FileData\": {\"Path\": \"b.png\"}") + "," +
                  node("SpriteObjectData", "hidden", ", \"EditorOnly\": true") + "," +
                  node("ImageViewObjectData", "view", ", \"FileData\": {\"Path\": \"btn/play.png\"}")) +
        "," + node("ButtonObjectData", "play", ", \"NormalFileData\": {\"Path\": \"btn/play.png\"}") + "," +
        node("TextObjectData", "title", ", \"LabelText\": \"Hello\"") + "," +
        node("SpriteObjectData", "marker", ", \"LayoutOnly\": true");
    GXLayerJson* layout = load(node(kRoot, "root", ", \"Size\": {\"X\": 400, \"Y\": 300}, \"Children\": [" +
                                                     children + "]"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getName(), "root");
    EXPECT_EQ(layout->getContentSize(), eng::Size(400, 300));
    EXPECT_EQ(layout->getJsonFileName(), "layout.json");

    // A parent before its children; the skipped kinds and their subtrees are not there.
    const char* order[] = {"item", "shelf", "item", "view", "play", "title", "marker"};
    // The count is asserted before the loop, since getSubKeyByIndex would otherwise be asked for
    // entries that are not there.
    ASSERT_EQ(layout->getSubNodeCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_STREQ(layout->getSubKeyByIndex(i), order[i]) << i;
    EXPECT_EQ(layout->getSubNode("lost"), nullptr);
    EXPECT_EQ(layout->getSubNode("hidden"), nullptr);

    // The first "item" is the earlier one; the index reaches both.
    GXSprite* first = layout->getSubSprite("item");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getSpriteFileName(), "a.png");
    EXPECT_EQ(first->getParent(), layout);
    // Index 2 is the item inside the shelf: the registry runs item, shelf, item, so the children
    // of a panel come before its next sibling.
    auto* second = dynamic_cast<GXSprite*>(layout->getSubNodeByIndex(2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getSpriteFileName(), "b.png");
    EXPECT_EQ(second->getParent(), layout->getSubLayer("shelf"));

    // Children get 10, 20, 30 ... in file order; skipped ones take no step.
    EXPECT_EQ(first->getLocalZOrder(), 10);
    EXPECT_EQ(layout->getSubNode("shelf")->getLocalZOrder(), 20);
    EXPECT_EQ(layout->getSubNode("play")->getLocalZOrder(), 30);
    EXPECT_EQ(layout->getSubNode("marker")->getLocalZOrder(), 50);
    EXPECT_EQ(second->getLocalZOrder(), 10);
    EXPECT_EQ(layout->getSubNode("view")->getLocalZOrder(), 20);

    // Typed lookups give the node of that class only.
    EXPECT_NE(layout->getSubImageView("view"), nullptr);
    EXPECT_NE(layout->getSubButton("play"), nullptr);
    EXPECT_NE(layout->getSubImageView("play"), nullptr);  // a button is an image view
    EXPECT_EQ(layout->getSubButton("view"), nullptr);
    EXPECT_EQ(layout->getSubSprite("shelf"), nullptr);
    ASSERT_NE(layout->getSubLabel("title"), nullptr);
    EXPECT_EQ(layout->getSubLabel("title")->getString(), "Hello");
    EXPECT_EQ(layout->getSubBase("marker"), nullptr);  // a plain positioning node
    EXPECT_NE(layout->getSubNode("marker"), nullptr);
    // A panel is a layer of this layout and not a nested layout, so it is found by getSubLayer and
    // not by getSubLayerJson.
    EXPECT_EQ(layout->getSubLayerJson("shelf"), nullptr);
    EXPECT_EQ(layout->getSubParticle("item"), nullptr);
    EXPECT_EQ(layout->getSubNode("missing"), nullptr);
    EXPECT_EQ(layout->getSubNodeIndexByKey("missing"), -1);
    // With seven entries the valid indexes are 0 to 6; both ends outside that range give null.
    EXPECT_EQ(layout->getSubNodeByIndex(7), nullptr);
    EXPECT_EQ(layout->getSubNodeByIndex(-1), nullptr);
    // The reverse lookup works on the node pointer, so it tells the two nodes called item apart.
    // The layout is not an entry in its own registry and has no key.
    EXPECT_STREQ(layout->getSubKeyByNode(second), "item");
    EXPECT_EQ(layout->getSubKeyByNode(layout), nullptr);
}

TEST_F(LayoutTest, ReadsTheKeysOfEveryNodeIgnoringCaseAndRounding) {
    // The letter case of the keys is mixed on purpose and the tag is given twice. Some members are
    // left out to show their defaults: the missing anchor ScaleY becomes 0 and the missing blue
    // part becomes 255.
    std::string sprite = node("SpriteObjectData", "s",
                              ", \"tag\": 7, \"ACTIONTAG\": 12, \"position\": {\"x\": 10.239, \"Y\": -0.005},"
                              " \"Scale\": {\"ScaleX\": 0.555, \"ScaleY\": 2}, \"AnchorPoint\": {\"ScaleX\": 0.5},"
                              " \"Rotation\": 45.678, \"CColor\": {\"R\": 10, \"G\": 20}, \"Alpha\": 300,"
                              " \"VisibleForFrame\": false, \"UserData\": \"hat:3\", \"FlipX\": true,"
                              " \"Tag\": 99");
    std::string plain = node("SpriteObjectData", "p", ", \"LayoutOnly\": true, \"ActionTag\": 5");
    // Both skews are cut like other decimals, to about 30.1 and 30.2. They are close enough to be
    // taken as one rotation of 30.1 with no skew.
    std::string skewed = node("SpriteObjectData", "k", ", \"RotationSkewX\": 30.1, \"RotationSkewY\": 30.2");
    GXLayerJson* layout = load(node(kRoot, "root", ", \"Children\": [" + sprite + "," + plain + "," + skewed + "]"));
    ASSERT_NE(layout, nullptr);
    GXSprite* s = layout->getSubSprite("s");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTag(), 7);  // the first matching key wins
    EXPECT_EQ(s->getAnimationActionTag(), 12);
    // Decimals are cut to two places towards zero, not rounded: 10.239 gives 10.23, -0.005 gives
    // 0, and the scale 0.555 below gives 0.55.
    EXPECT_FLOAT_EQ(s->getPositionX(), 10.23f);
    EXPECT_FLOAT_EQ(s->getPositionY(), 0.0f);
    EXPECT_FLOAT_EQ(s->getScaleX(), 0.55f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 2.0f);
    EXPECT_EQ(s->getAnchorPoint(), eng::Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(s->getRotation(), 45.67f);
    EXPECT_EQ(s->getColor(), eng::Color3B(10, 20, 255));
    // The value is not clamped to 255; its low byte is kept, so 300 becomes 44.
    EXPECT_EQ(s->getOpacity(), 300 & 0xFF);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->getUserString(), "hat:3");
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_TRUE(s->isCascadeColorEnabled());
    EXPECT_TRUE(s->isCascadeOpacityEnabled());
    EXPECT_EQ(s->getSavedPosition(), s->getPosition());  // the layout's values are the saved ones
    EXPECT_EQ(s->getSavedVisible(), false);

    eng::Node* p = layout->getSubNode("p");
    ASSERT_NE(p, nullptr);
    // The pointer carries the number 5 itself and must not be followed as an address.
    EXPECT_EQ(reinterpret_cast<intptr_t>(p->getUserData()), 5);  // no GXBase: the action tag as user data

    eng::Node* k = layout->getSubNode("k");
    EXPECT_FLOAT_EQ(k->getRotation(), 30.1f);  // skews this close count as one rotation
    EXPECT_FLOAT_EQ(k->getSkewX(), 0.0f);
}

TEST_F(LayoutTest, LayerKindsGetTheirSizeClipAndBackgroundInTheProtectedNode) {
    // The size is 40 by 20 with an anchor in the middle, so that clip area, anchor handling and
    // background position can each be told apart by their numbers.
    std::string colour = panel("colour",
                               ", \"Size\": {\"X\": 40, \"Y\": 20}, \"ComboBoxIndex\": 1, \"ClipAble\": true,"
                               " \"SingleColor\": {\"R\": 0, \"G\": 255, \"B\": 0}, \"BackColorAlpha\": 128,"
                               " \"AnchorPoint\": {\"ScaleX\": 0.5, \"ScaleY\": 0.5}",
                               "");
    std::string picture = panel("picture", ", \"Size\": {\"X\": 30, \"Y\": 30}, \"FileData\": {\"Path\": \"a.png\"}", "");
    GXLayerJson* layout = load(node(kRoot, "root", ", \"Children\": [" + colour + "," + picture + "]"));
    ASSERT_NE(layout, nullptr);

    GXLayer* layer = layout->getSubLayer("colour");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getContentSize(), eng::Size(40, 20));
    EXPECT_TRUE(layer->isClipAreaEnabled());
    // The clip area lies in the layer's own coordinates, so it starts at 0, 0 wherever the layer
    // is placed.
    EXPECT_EQ(layer->getClipArea(), eng::Rect(0, 0, 40, 20));
    EXPECT_FALSE(layer->isIgnoreAnchorPointForPosition());  // a non-zero anchor point positions it
    ASSERT_TRUE(layer->hasProtectedNode());
    // The background is looked up by its tag in the protected node, which keeps it out of the
    // normal child list and its order.
    auto* background = dynamic_cast<eng::LayerColor*>(layer->getProtectedNode()->getChildByTag(GXLayerJson::kTagBackground));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getContentSize(), eng::Size(40, 20));
    // The background sits at the middle of the layer: half of 40 by 20 is 20, 10.
    EXPECT_EQ(background->getPosition(), eng::Vec2(20, 10));
    EXPECT_EQ(background->getOpacity(), 128);
    EXPECT_EQ(layer->getChildrenCount(), 0u);  // the background is no child

    GXLayer* withPicture = layout->getSubLayer("picture");
    // No anchor point is given here, so the layer goes on ignoring it for its position.
    EXPECT_TRUE(withPicture->isIgnoreAnchorPointForPosition());
    ASSERT_TRUE(withPicture->hasProtectedNode());
    eng::Node* sprite = withPicture->getProtectedNode()->getChildByTag(GXLayerJson::kTagBackground);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(15, 15));
    // The picture keeps its own size of 8 by 8 and is centred at 15, 15; it is not stretched over
    // the 30 by 30 layer.
    EXPECT_EQ(sprite->getContentSize(), eng::Size(8, 8));
}

TEST_F(LayoutTest, CallBackNameMakesASilentTouchBlocker) {
    // The callback name is an empty string, so it is the presence of the key that makes the panel
    // react to touches. The second panel differs just by lacking the key.
    GXLayerJson* layout = load(node(kRoot, "root", ", \"Children\": [" +
                                                     panel("blocker", ", \"Size\": {\"X\": 50, \"Y\": 60}, \"CallBackName\": \"\"", "") +
                                                     "," + panel("open", ", \"Size\": {\"X\": 50, \"Y\": 60}", "") + "]"));
    ASSERT_NE(layout, nullptr);
    GXBase* blocker = layout->getSubBase("blocker");
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->isClickAble());
    // Swallowing is what makes it a blocker: a touch it takes does not go on to nodes below. The
    // click effect is off, so the panel gives no visible answer.
    EXPECT_TRUE(blocker->isTouchSwallowsTouches());
    EXPECT_FALSE(blocker->getClickEffect());
    EXPECT_TRUE(blocker->isCustomizeTouchRectEnabled());
    // The touch area is the panel's full size, in its own coordinates.
    EXPECT_EQ(blocker->getCustomizeTouchRect(), eng::Rect(0, 0, 50, 60));
    EXPECT_FALSE(layout->getSubBase("open")->isClickAble());
}

// Pairs a pressed picture with the look the button should have while it is held down.
struct ButtonCase {
    const char* pressed;  // "" for none
    bool tinted;          // keeps the default pressed look
};

TEST_F(LayoutTest, AButtonWithItsOwnPressedPictureIsNotTinted) {
    // A pressed picture equal to the normal one does not count as a look of its own, so the tint
    // stays, just as with no picture at all. A different picture turns it off.
    const ButtonCase kCases[] = {{"btn/play_s.png", false}, {"btn/play.png", true}, {"", true}};
    for (const ButtonCase& c : kCases) {
        SCOPED_TRACE(c.pressed);
        std::string button = node("ButtonObjectData", "play",
                                  ", \"NormalFileData\": {\"Path\": \"btn/play.png\"}, \"PressedFileData\": {\"Path\": \"" +
                                      std::string(c.pressed) +
                                      "\"}, \"DisabledFileData\": {\"Path\": \"a_d.png\"}, \"ButtonText\": \"Go\","
                                      " \"FontSize\": 20, \"TextColor\": {\"R\": 0, \"G\": 0, \"B\": 0},"
                                      " \"DisplayState\": false");
        GXLayerJson* layout = load(node(kRoot, "root", ", \"Children\": [" + button + "]"));
        ASSERT_NE(layout, nullptr);
        GXButton* play = layout->getSubButton("play");
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->getNormalFileName(), "btn/play.png");
        EXPECT_EQ(play->getClickEffect(), c.tinted);
        // This depends on whether a pressed picture was named at all, so it is true for
        // btn/play.png even though that case keeps the tint.
        EXPECT_EQ(play->hasSelectedSuffix(), *c.pressed != '\0');
        EXPECT_EQ(play->getDisabledSuffixExtra(), "a_d.png");
        // DisplayState false disables the button; it does not stop the title or the pictures from
        // being set.
        EXPECT_FALSE(play->isEnabled());
        ASSERT_NE(play->getTitleControl(), nullptr);
        EXPECT_EQ(play->getTitleControl()->getString(), "Go");
        // Each round takes its layout out again, so the next one does not pile up on it.
        layout->removeFromParent();
    }
}

TEST_F(LayoutTest, LabelsTakeAlignmentSizesAndTheTextColour) {
    // The size applies as text dimensions because IsCustomSize is set.
    std::string label = node("TextObjectData", "text",
                             ", \"LabelText\": \"Hi\", \"FontSize\": 22, \"HorizontalAlignmentType\": \"HT_Center\","
                             " \"VerticalAlignmentType\": \"VT_Bottom\", \"IsCustomSize\": true,"
                             " \"Size\": {\"X\": 120, \"Y\": 40}, \"CColor\": {\"R\": 255, \"G\": 0, \"B\": 0}");
    // Carries nothing but its text, so the checks at the end see the defaults: left, top and the
    // default font size.
    std::string plain = node("TextObjectData", "plain", ", \"LabelText\": \"Hi\"");
    GXLayerJson* layout = load(node(kRoot, "root", ", \"Children\": [" + label + "," + plain + "]"));
    ASSERT_NE(layout, nullptr);
    eng::Label* text = layout->getSubLabel("text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getHorizontalAlignment(), eng::TextHAlignment::Center);
    EXPECT_EQ(text->getVerticalAlignment(), eng::TextVAlignment::Bottom);
    EXPECT_EQ(text->getDimensions(), eng::Size(120, 40));
    EXPECT_FLOAT_EQ(text->getFontSize(), 22.0f);
    // For other nodes CColor becomes the node colour. A label puts it into the text colour and
    // leaves the node white, so the two are not multiplied when drawing.
    EXPECT_EQ(text->getTextColor(), eng::Color4B(255, 0, 0, 255));
    EXPECT_EQ(text->getColor(), eng::Color3B::WHITE);  // the colour is the text's, not the node's

    eng::Label* other = layout->getSubLabel("plain");
    EXPECT_EQ(other->getHorizontalAlignment(), eng::TextHAlignment::Left);
    EXPECT_EQ(other->getVerticalAlignment(), eng::TextVAlignment::Top);
    EXPECT_FLOAT_EQ(other->getFontSize(), GXLayerJson::kDefaultFontSize);
}

TEST_F(LayoutTest, ScrollKindsBuildShelvesAndAVerticalListStartsAtItsTop) {
    // The child named top comes first in the file, and its upper edge decides how far the whole
    // content moves.
    std::string items = node("SpriteObjectData", "top",
                             ", \"FileData\": {\"Path\": \"a.png\"}, \"Position\": {\"X\": 0, \"Y\": 122}") +
                        "," +
                        node("SpriteObjectData", "low", ", \"FileData\": {\"Path\": \"a.png\"}, \"Position\": {\"X\": 0, \"Y\": 20}");
    std::string list = node("ListViewObjectData", "list",
                            ", \"DirectionType\": \"Vertical\", \"Size\": {\"X\": 50, \"Y\": 100}, \"Children\": [" +
                                items + "]");
    // No direction is given, so the page view falls back to horizontal. Its kind alone turns page
    // mode on; the list does not get it.
    std::string pages = node("PageViewObjectData", "pages", ", \"Size\": {\"X\": 50, \"Y\": 100}");
    // A scroll view names its direction with ScrollDirectionType, whereas the list uses
    // DirectionType.
    std::string shelf = node("ScrollViewObjectData", "shelf",
                             ", \"ScrollDirectionType\": \"Vertical\", \"Size\": {\"X\": 50, \"Y\": 100}, \"ClipAble\": true");
    GXLayerJson* layout = load(node(kRoot, "root", ", \"Children\": [" + list + "," + pages + "," + shelf + "]"));
    ASSERT_NE(layout, nullptr);

    GXScrollLayer* vertical = layout->getSubScrollLayer("list");
    ASSERT_NE(vertical, nullptr);
    EXPECT_FALSE(vertical->isHScrollbox());
    EXPECT_TRUE(vertical->isBuiltFromSubNodes());
    EXPECT_EQ(vertical->getItemCount(), 2);
    // The first child's top reached 122 + 8 = 130, 30 above the list: every child moves down 30.
    EXPECT_FLOAT_EQ(layout->getSubNode("top")->getPositionY(), 92.0f);
    // The same shift applies to the lower child: 20 - 30 = -10. It is not fitted to the list
    // separately.
    EXPECT_FLOAT_EQ(layout->getSubNode("low")->getPositionY(), -10.0f);
    // The saved position moves along with the live one, so the two still agree after the shift.
    EXPECT_FLOAT_EQ(layout->getSubBase("low")->getSavedPosition().y, -10.0f);

    GXScrollLayer* paged = layout->getSubScrollLayer("pages");
    EXPECT_TRUE(paged->isHScrollbox());
    EXPECT_TRUE(paged->isPageMode());
    EXPECT_FALSE(vertical->isPageMode());
    GXScrollLayer* clipped = layout->getSubScrollLayer("shelf");
    EXPECT_FALSE(clipped->isHScrollbox());
    EXPECT_TRUE(clipped->isClipAreaEnabled());
}

TEST_F(LayoutTest, ANestedLayoutKeepsItsNodesToItselfAndTheOuterKeysWin) {
    // The inner root sets a position and a tag that the outer node overrides in different ways:
    // the position by a value of its own, the tag by its default.
    writeLayout("inner.json", node(kRoot, "innerRoot",
                                   ", \"Position\": {\"X\": 5, \"Y\": 5}, \"Tag\": 3, \"Children\": [" +
                                       node("SpriteObjectData", "eye", ", \"FileData\": {\"Path\": \"a.png\"}") + "]"));
    std::string project = node("ProjectNodeObjectData", "face",
                               ", \"FileData\": {\"Path\": \"inner.json\"}, \"Position\": {\"X\": 100, \"Y\": 50}");
    GXLayerJson* layout = load(node(kRoot, "root", ", \"Children\": [" + project + "]"));
    ASSERT_NE(layout, nullptr);
    // The inner nodes are not copied into the outer registry, so eye is reached just through face.
    // The same inner names can therefore be used in several nested layouts.
    EXPECT_EQ(layout->getSubNode("eye"), nullptr);
    GXLayerJson* face = layout->getSubLayerJson("face");
    ASSERT_NE(face, nullptr);
    // The outer name replaces innerRoot, which is what makes the lookup by face work.
    EXPECT_EQ(face->getName(), "face");
    EXPECT_EQ(face->getPosition(), eng::Vec2(100, 50));
    EXPECT_EQ(face->getTag(), -1);  // the outer node's default, read after the inner root's 3
    EXPECT_EQ(face->getJsonFileName(), "inner.json");
    ASSERT_NE(face->getSubSprite("eye"), nullptr);
    EXPECT_EQ(face->getSubSprite("eye")->getParent(), face);
}

TEST_F(LayoutTest, RegistryEditsAddSetRemoveAndReplace) {
    // The properties differ from a fresh sprite's, so the checks can tell whether replaceSubNode
    // carried each of them over.
    std::string children = node("SpriteObjectData", "model",
                                ", \"FileData\": {\"Path\": \"a.png\"}, \"Position\": {\"X\": 30, \"Y\": 40},"
                                " \"Scale\": {\"ScaleX\": 2, \"ScaleY\": 2}, \"Tag\": 8, \"Alpha\": 100") +
                           "," + node("SpriteObjectData", "gone", ", \"FileData\": {\"Path\": \"a.png\"}");
    GXLayerJson* layout = load(node(kRoot, "root", ", \"Children\": [" + children + "]"));
    ASSERT_NE(layout, nullptr);

    GXSprite* replacement = GXSprite::create("b.png", true);
    // The replacement takes over the old node's place completely: parent, name, order, tag,
    // position, scale and opacity, as well as its registry entry.
    layout->replaceSubNode("model", replacement, true);
    EXPECT_EQ(layout->getSubNode("model"), replacement);
    EXPECT_EQ(replacement->getParent(), layout);
    EXPECT_EQ(replacement->getName(), "model");
    EXPECT_EQ(replacement->getLocalZOrder(), 10);
    EXPECT_EQ(replacement->getTag(), 8);
    EXPECT_EQ(replacement->getPosition(), eng::Vec2(30, 40));
    EXPECT_FLOAT_EQ(replacement->getScale(), 2.0f);
    EXPECT_EQ(replacement->getOpacity(), 100);
    // There are still two children, model and gone, so the old node left the tree when the new one
    // came in.
    EXPECT_EQ(layout->getChildrenCount(), 2u);
    layout->replaceSubNode("unknown", GXSprite::create(), true);  // nothing happens
    EXPECT_EQ(layout->getChildrenCount(), 2u);

    // After the removal this pointer may refer to a destroyed node, so it is compared with null
    // and not used for anything else.
    eng::Node* gone = layout->getSubNode("gone");
    layout->removeSubNode("gone", true);
    EXPECT_EQ(layout->getSubNode("gone"), nullptr);
    EXPECT_EQ(layout->getChildrenCount(), 1u);
    EXPECT_FALSE(gone == nullptr);
    // Removing a name that is no longer registered has to pass without effect.
    layout->removeSubNode("gone", true);

    eng::Node* extra = eng::Node::create();
    // The entry goes to the end of the registry. With gone removed just model is left at index 0,
    // so the new entry lands at index 1, and a lookup by name still stops at the first one.
    layout->addSubNode("model", extra);
    EXPECT_EQ(layout->getSubNode("model"), replacement);  // no check for an existing name
    EXPECT_EQ(layout->getSubNodeByIndex(1), extra);
    // Setting an existing name changes its first entry, so the lookup now gives extra. Setting an
    // unknown name, as with new below, makes an entry.
    layout->setSubNode("model", extra);
    EXPECT_EQ(layout->getSubNode("model"), extra);
    layout->setSubNode("new", replacement);
    EXPECT_EQ(layout->getSubNode("new"), replacement);

    // The returned base is the node's own touch interface, so the caller can go on configuring it.
    // The node is now made clickable although the layout did not ask for it.
    GXBase* base = layout->setSubNodeOnClick("new", [](eng::Node*, GXTouchEvent*) {}, 0, -5, false);
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->isClickAble());
    EXPECT_FALSE(base->getClickEffect());
    EXPECT_FALSE(base->isTouchSwallowsTouches());
    // The name model now stands for a plain node without touch handling, so there is nothing to
    // attach a handler to and null comes back.
    EXPECT_EQ(layout->setSubNodeOnClick("model", nullptr, 0, 0, true), nullptr);  // a plain node
}

// One broken or unusual file with its expected outcome. The number of registered nodes is compared
// just when a layout results; an empty logLine means that nothing may be logged.
struct BadCase {
    const char* label;
    std::string text;      // the file's text
    bool loads;            // a layout results
    int registered;        // nodes it holds when it loads
    const char* logLine;   // a fragment of the one line it logs
};

TEST_F(LayoutTest, BadFilesGiveNullOrALayoutWithoutTheMissingParts) {
    // Nests 100000 panels, far beyond what reading by recursion without a limit could survive.
    // Reading must stop at kMaxNodeDepth and keep the nodes above it.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "{\"ctype\": \"PanelObjectData\", \"Name\": \"n\", \"Children\": [";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    // This file contains itself as a nested layout, so reading it without a check would not end.
    writeLayout("self.json", node(kRoot, "root", ", \"Children\": [" +
                                                  node("ProjectNodeObjectData", "me", ", \"FileData\": {\"Path\": \"self.json\"}") +
                                                  "]"));
    // Puts the child under Content, Content, ObjectData, the path on which the root object is
    // looked for.
    auto wrap = [](const std::string& child) {
        return "{\"Content\": {\"Content\": {\"ObjectData\": " + node(kRoot, "root", ", \"Children\": [" + child + "]") +
               "}}}";
    };
    // A file that is not an object gives null, while a readable one with a bad part still gives a
    // layout. A missing picture or font leaves the node registered without it, so the count is 1;
    // a missing particle, nested layout or skeleton leaves no node. The truncated case cuts at 40
    // characters, right behind the opening brace of the root object. In the self-nesting case n
    // itself loads and the repetition inside it is refused.
    const BadCase kCases[] = {
        {"truncated", wrap(node("SpriteObjectData", "a")).substr(0, 40), false, 0, "parse error"},
        {"not JSON", "<layout/>", false, 0, "parse error"},
        {"an array", "[1, 2]", false, 0, "not a layout"},
        {"empty", "", false, 0, "parse error"},
        {"older format, empty", "{\"widgetTree\": {}}", true, 0, ""},
        {"wrong types", "{\"Content\": {\"Content\": {\"ObjectData\": {\"ctype\": 5, \"Children\": {\"Name\": 3}}}}}",
         true, 0, ""},
        {"no object data", "{\"Content\": \"none\"}", true, 0, "no ObjectData"},
        {"deep", "{\"Content\": {\"Content\": {\"ObjectData\": " + deep + "}}}", true, GXLayerJson2x::kMaxNodeDepth,
         "nested too deeply"},
        {"missing picture", wrap(node("SpriteObjectData", "s", ", \"FileData\": {\"Path\": \"absent.png\"}")), true, 1,
         "absent.png"},
        {"missing particle", wrap(node("ParticleObjectData", "p", ", \"FileData\": {\"Path\": \"absent.plist\"}")), true,
         0, "absent.plist"},
        {"missing font", wrap(node("TextObjectData", "t", ", \"FontResource\": {\"Path\": \"absent.ttf\"}")), true, 1,
         "absent.ttf"},
        {"missing bitmap font", wrap(node("TextBMFontObjectData", "b", ", \"LabelBMFontFile_CNB\": {\"Path\": \"absent.fnt\"}")),
         true, 1, "absent.fnt"},
        {"missing nested layout", wrap(node("ProjectNodeObjectData", "n", ", \"FileData\": {\"Path\": \"absent.json\"}")),
         true, 0, "absent.json"},
        {"self-nesting", wrap(node("ProjectNodeObjectData", "n", ", \"FileData\": {\"Path\": \"self.json\"}")), true, 1,
         "nests itself"},
        {"missing skeleton", wrap(node("QNSpineObjectData", "girl", ", \"JsonFile\": {\"Path\": \"girl.json\"}")), true,
         0, "skeleton node girl skipped, no files: girl.json, girl.atlas"},
        {"tile map", wrap(node("GameMapObjectData", "map", ", \"FileData\": {\"Path\": \"room.tmx\"}")), true, 0,
         "tile map node skipped"},
    };
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.label);
        writeFile("bad.json", c.text);
        // The capture starts after the file is written and is new for each case, so it holds just
        // the lines of this load.
        LogCapture log;
        GXLayerJson* layout = GXLayerJson::create("bad.json");
        EXPECT_EQ(layout != nullptr, c.loads);
        if (layout) {
            EXPECT_EQ(layout->getSubNodeCount(), c.registered);
        }
        if (*c.logLine) {
            EXPECT_EQ(log.count(c.logLine), 1u);
            // One fault must give one line. The message shows the last line logged and guards
            // against an empty list, on which back() must not be called.
            EXPECT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines().back());
        } else {
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

}  // namespace

namespace {

// A broad check on a complete layout: if a node kind can no longer be read, its typed lookup gives
// null here.
TEST_F(LayoutTest, TheGeneratedStageHoldsANodeOfEveryKindTheEngineDraws) {
    eng::FileUtils::getInstance()->addSearchPath(generatedLayout(""), false);
    LogCapture log;
    GXLayerJson* stage = GXLayerJson::create("showcase/layout/stage.json");
    ASSERT_NE(stage, nullptr);
    // The first line is fetched just when the check fails, and then the list is not empty.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_EQ(stage->getContentSize(), eng::Size(1363, 768));
    EXPECT_NE(stage->getSubLayer("ground"), nullptr);
    EXPECT_NE(stage->getSubSprite("sun"), nullptr);
    EXPECT_NE(stage->getSubImageView("sign"), nullptr);
    EXPECT_NE(stage->getSubButton("play"), nullptr);
    EXPECT_NE(stage->getSubLabel("title"), nullptr);
    ASSERT_NE(stage->getSubLabel("score"), nullptr);
    EXPECT_TRUE(stage->getSubLabel("score")->hasFont());
    EXPECT_EQ(stage->getSubScrollLayer("shelf")->getItemCount(), 6);
    EXPECT_EQ(stage->getSubScrollLayer("list")->getItemCount(), 4);
    EXPECT_TRUE(stage->getSubScrollLayer("pages")->isPageMode());
    EXPECT_NE(stage->getSubParticle("sparkle"), nullptr);
    ASSERT_NE(stage->getSubSkeleton("girl"), nullptr);
    EXPECT_EQ(stage->getSubSkeleton("girl")->getPlayingAnimationName(), "idle");
    ASSERT_NE(stage->getSubLayerJson("badge"), nullptr);
    // The star belongs to the nested badge, so it is found there and the stage's own lookup
    // further down gives null.
    EXPECT_NE(stage->getSubLayerJson("badge")->getSubSprite("star"), nullptr);
    EXPECT_EQ(stage->getSubNode("star"), nullptr);
}

}  // namespace

namespace {

TEST_F(LayoutTest, FileReadersGiveTheBytesTheDocumentAndItsFormat) {
    // Holds three members with unlike values: an object, a real boolean and the text "true", which
    // looks like a boolean but is a string.
    const std::string text = "{\"WidgetTree\": {}, \"flag\": true, \"text\": \"true\"}";
    writeFile("old.json", text);
    std::vector<uint8_t> bytes = GXLayerJson::readJsonFileData("old.json");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    // A missing file gives an empty vector, so a caller has to check for that before parsing.
    EXPECT_TRUE(GXLayerJson::readJsonFileData("absent.json").empty());

    bool older = false;
    // The format comes back through the second argument. The document belongs to the caller, who
    // gives it back with disposeJson after the last use of its values.
    eng::JsonDocument* document = GXLayerJson::readJsonFromFile("old.json", older);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(older);  // "widgetTree" in any letter case
    eng::JsonValue root = document->root();
    EXPECT_TRUE(GXLayerJson::isJson1x(root));
    EXPECT_STREQ(GXLayerJson::Json_getItemAt(root, 1).getName(), "flag");
    // Indexes start at 0, so 3 is just past the last of the three members and gives an invalid
    // value.
    EXPECT_FALSE(GXLayerJson::Json_getItemAt(root, 3).isValid());
    EXPECT_TRUE(GXLayerJson::Json_getBool(root, "FLAG", false));
    // The default given is true and the answer is still false: a member that is there but is no
    // boolean does not fall back to the default. The missing key below does.
    EXPECT_FALSE(GXLayerJson::Json_getBool(root, "text", true));  // only the literal true counts
    EXPECT_TRUE(GXLayerJson::Json_getBool(root, "missing", true));
    GXLayerJson::disposeJson(document);

    writeLayout("new.json", "{\"ctype\": \"LayerObjectData\"}");
    // The flag is still true from the first file, so this also shows that reading writes it for
    // the newer format and does not leave it alone.
    document = GXLayerJson::readJsonFromFile("new.json", older);
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(older);
    GXLayerJson::disposeJson(document);
}

}  // namespace

namespace {

TEST_F(LayoutTest, ReadingAgainIntoTheSameLayoutReplacesItsNodesRegistryAndTimeline) {
    // The first file has a timeline and the second has none, so anything left over from the first
    // reading would show.
    writeLayout("first.json",
                "{\"ctype\": \"LayerObjectData\", \"Name\": \"root\", \"Children\": [{\"ctype\": \"SpriteObjectData\", "
                "\"Name\": \"old\", \"ActionTag\": 1}]}",
                "\"Animation\": {\"Duration\": 10, \"Timelines\": []}");
    writeLayout("second.json",
                "{\"ctype\": \"LayerObjectData\", \"Name\": \"again\", \"Children\": [{\"ctype\": \"SpriteObjectData\", "
                "\"Name\": \"new\"}]}");
    GXLayerJson2x* layout = GXLayerJson2x::create("first.json");
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(layout->getActionTimeline(), nullptr);
    // Initialises the same object a second time; the checks below expect the state of a layout
    // made from second.json alone.
    ASSERT_TRUE(layout->initFromJsonFile("second.json"));
    EXPECT_EQ(layout->getName(), "again");
    EXPECT_EQ(layout->getJsonFileName(), "second.json");
    EXPECT_EQ(layout->getSubNode("old"), nullptr);
    EXPECT_NE(layout->getSubNode("new"), nullptr);
    EXPECT_EQ(layout->getSubNodeCount(), 1);
    // The tree is checked besides the registry: an old sprite still attached would be drawn
    // although no name led to it.
    EXPECT_EQ(layout->getChildrenCount(), 1u);
    // A file without an Animation part must clear the earlier timeline, whose tracks were made for
    // nodes that are gone.
    EXPECT_EQ(layout->getActionTimeline(), nullptr);
    // A missing file is reported through the return value, also on a layout that already holds
    // nodes.
    EXPECT_FALSE(layout->initFromJsonFile("absent.json"));
}

}  // namespace
