/*
 * Checks the dress-up scene by comparing what the player's record in MUtils says with what the
 * figure's sprites and the shelves show. A test usually clears the record, enters the scene, finds
 * an item in a category's picker by its id, hands it to the click handler, waits out the
 * cross-fade and then reads record and sprites back. Checks of a running animation stand before
 * the wait, and those of its result after it. The record outlives the scene, which is how some
 * tests dress her before entering or follow her look into the story map.
 */
#include "game/scenes/P004/P004.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/app/Loading.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "game/framework/scroll/MCycleScroll.h"
#include "game/scenes/P009/P009.h"
#include "game/scenes/base/MUtils.h"
#include "tests/game/scenes/SceneSpy.h"
#include "tests/game/scenes/SceneTest.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

// The dress-up scene: wearing and taking off by category, the bike, back pieces, the two groups'
// pickers, the record the story map reads, the made-up face, and the ways out.

namespace {

using scenes_test::SceneSpy;

// Long enough for both pickers to slide in and run back to their first page.
constexpr float kPickersInSeconds = 1.0f;

class P004Test : public scenes_test::SceneTest {
protected:
    // The record lives outside the scene, so one left by an earlier test would dress her on entry.
    // It is cleared after the base has set up and before a test enters anything.
    void SetUp() override {
        SceneTest::SetUp();
        MUtils::clearAllData();
    }

    // Fixes the scene type for the tests below. The base must be named in the call, because this
    // function hides the base's template of the same name.
    P004* enter() { return SceneTest::enter<P004>(); }

    // Finds a shelf's item by the name of its content node. Null comes back when the category has
    // no picker, when no name matches, or when the match is not a GXSprite. A test that renames an
    // item must therefore take its pointer first.
    static GXSprite* item(P004* scene, const std::string& category, const std::string& id) {
        GXScrollLayer* picker = scene->getPicker(category);
        if (!picker) return nullptr;
        for (const auto& entry : picker->getItems()) {
            if (entry->getContentNode()->getName() == id) return dynamic_cast<GXSprite*>(entry->getContentNode());
        }
        return nullptr;
    }
    // Looked up afresh at each call, so a part that the scene makes later is found as soon as it
    // exists and is null until then.
    static GXSprite* part(P004* scene, const std::string& name) { return scene->getModelLayout()->getSubSprite(name); }
    // Full opacity is part of the condition, so a sprite halfway through a fade does not count as
    // shown. A false result can also mean that the part is missing or still fading, which is why
    // the tests check isVisible() itself when something has to be gone.
    static bool shown(P004* scene, const std::string& name) {
        GXSprite* sprite = part(scene, name);
        return sprite && sprite->isVisible() && sprite->getOpacity() == 255;
    }
    // Taps the item and lets its cross-fade end.
    void choose(P004* scene, const std::string& category, const std::string& id) {
        GXSprite* choice = item(scene, category, id);
        // A failed assertion leaves this helper and not the calling test, which goes on to its
        // next check. The message names the category and id so the cause can still be found.
        ASSERT_NE(choice, nullptr) << category << " " << id;
        // Calling the handler directly works for a shelf that is closed or still sliding, where a
        // tap on the screen would not arrive.
        scene->onScrollItemClick(choice, nullptr);
        // The length of the fade depends on the category. The extra 0.05 seconds carry the clock
        // past its end, so shown() sees full opacity.
        seconds(P004::crossFadeSeconds(category) + 0.05f);
    }
    // Reads the record of the current girl. An empty string means that nothing is chosen and her
    // own look applies.
    static std::string worn(const std::string& category) { return MUtils::getModelInfo(MUtils::getModelID(), category); }
    // Half the content size is a point in the node's own space: a node of 100 by 60 gives (50,
    // 30), which is then turned into the world position a tap needs. The result is good only while
    // the node stays where it is.
    static eng::Vec2 centreOf(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
};

TEST_F(P004Test, AnItemReplacesTheOneWornBeforeAndTappedAgainComesOff) {
    P004* scene = enter();
    ASSERT_NE(scene, nullptr);
    for (const char* category : P004::kCategories) {
        // The comparison goes through std::string because two const char pointers would be
        // compared by address and not by text.
        if (std::string(category) == "prop") continue;  // the bike's own rules below
        SCOPED_TRACE(category);
        // Two items in a row: after 002 her own look is already hidden, so 004 has to replace a
        // chosen item and not just her own look.
        choose(scene, category, "002");
        choose(scene, category, "004");
        EXPECT_EQ(worn(category), "004") << "written at once";
        EXPECT_TRUE(shown(scene, category));
        EXPECT_FALSE(part(scene, std::string(category) + "_001")->isVisible()) << "her own look gives way";
        EXPECT_TRUE(GXUtils::endWith(part(scene, category)->getSpriteFileName(), "/004.png"))
            << part(scene, category)->getSpriteFileName();

        // The id is now the one being worn, so the same call takes it off: the record goes from
        // "004" to "", the part hides and the _001 part returns.
        choose(scene, category, "004");
        EXPECT_EQ(worn(category), "");
        EXPECT_FALSE(part(scene, category)->isVisible());
        EXPECT_TRUE(shown(scene, std::string(category) + "_001")) << "her own look is back";
    }
    // The loop took the hair off again, but the hidden sprite keeps the last file it was given.
    // Hair comes from the folder of the girl, here girl001, and not from the shared wardrobe.
    EXPECT_EQ(part(scene, "hair")->getSpriteFileName(), "game/girls/girl001/full/hair/004.png") << "her own hair";
}

TEST_F(P004Test, TheBikeIsDrawnByItsOwnSpriteAndAnyOtherPropByTheHandSprite) {
    P004* scene = enter();
    ASSERT_NE(scene, nullptr);
    choose(scene, "prop", "010");
    EXPECT_TRUE(shown(scene, "prop_bike"));
    EXPECT_FALSE(part(scene, "prop")->isVisible());
    // Going from the bike to a hand prop has to swap the sprites: one left visible would draw two
    // props at once.
    choose(scene, "prop", "003");
    EXPECT_TRUE(shown(scene, "prop"));
    EXPECT_FALSE(part(scene, "prop_bike")->isVisible());
    // The first tap puts the bike on in place of 003 and the second takes it off. Both sprites are
    // checked afterwards, since taking off the bike must not bring the earlier hand prop back.
    choose(scene, "prop", "010");
    choose(scene, "prop", "010");
    EXPECT_FALSE(part(scene, "prop_bike")->isVisible());
    EXPECT_FALSE(part(scene, "prop")->isVisible());
    EXPECT_EQ(worn("prop"), "");
}

TEST_F(P004Test, ABackPieceGoesBehindHerAndAnItemWithoutOneHidesIt) {
    P004* scene = enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(part(scene, "dressBack"), nullptr) << "made only when an item has one";
    choose(scene, "dress", "006");
    GXSprite* back = part(scene, "dressBack");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(shown(scene, "dressBack"));
    // The back picture takes the item's id with _001 added: 006 gives 006_001.png.
    EXPECT_EQ(back->getSpriteFileName(), "game/wardrobe/dress/006_001.png");
    EXPECT_EQ(back->getLocalZOrder(), 0) << "behind her body";
    // Order 0 puts the piece behind her only as long as her body has a higher one, so the relation
    // is checked besides the number.
    EXPECT_LT(back->getLocalZOrder(), part(scene, "girl001")->getLocalZOrder());
    choose(scene, "dress", "002");
    EXPECT_FALSE(back->isVisible());
    choose(scene, "dress", "006");
    // The pointers are compared, not just the names, so a second sprite made for the same piece
    // would fail here.
    EXPECT_EQ(part(scene, "dressBack"), back) << "made once";
    choose(scene, "dress", "006");
    EXPECT_FALSE(back->isVisible()) << "off with the dress";
}

TEST_F(P004Test, EachGroupKeepsOneShelfOpenWhateverTheOtherGroupDoes) {
    P004* scene = enter();
    ASSERT_NE(scene, nullptr);
    GXLayerJson* layout = scene->getSceneJson();
    EXPECT_EQ(scene->getOpenCategory(true), "dress");
    EXPECT_EQ(scene->getOpenCategory(false), "prop");
    // Lets the two shelves that open on entry come to rest, so the first step starts from a still
    // scene.
    seconds(kPickersInSeconds);
    // Each step builds on the one before. From dress and prop, tapping hair changes the first
    // group to hair and leaves prop; shoes then replaces prop while hair stays; stockings replaces
    // hair; tiare replaces shoes.
    const struct {
        const char* tapped;
        const char* openA;
        const char* openB;
    } steps[] = {{"hair", "hair", "prop"}, {"shoes", "hair", "shoes"}, {"stockings", "stockings", "shoes"},
                 {"tiare", "stockings", "tiare"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tapped);
        scene->onButtonItemClick(layout->getSubNode(step.tapped), nullptr);
        EXPECT_EQ(scene->getOpenCategory(true), step.openA);
        EXPECT_EQ(scene->getOpenCategory(false), step.openB);
        eng::Node* picker = layout->getSubNode(std::string(step.tapped) + "Layer");
        const float width = picker->getContentSize().width;
        // Read before any time passes, so this is the start of the slide: one full width left of
        // its resting place, from -width to 0.
        EXPECT_FLOAT_EQ(picker->getPositionX(), -width) << "slides in from the left";
        GXScrollLayer* strip = scene->getPicker(step.tapped);
        EXPECT_FALSE(strip->isEnabled()) << "still while it runs";
        seconds(kPickersInSeconds);
        EXPECT_FLOAT_EQ(picker->getPositionX(), 0.0f);
        EXPECT_TRUE(strip->isEnabled());
        EXPECT_EQ(strip->getPosition(), strip->getFirstPagePosition()) << "back at its first page";
        for (const char* category : P004::kCategories) {
            // The text is compared because one side is a std::string. Exactly the two categories
            // of the step may have their shelf and light visible, so a shelf left open by an
            // earlier step fails here.
            const bool open = category == std::string(step.openA) || category == std::string(step.openB);
            EXPECT_EQ(layout->getSubNode(std::string(category) + "Layer")->isVisible(), open) << category;
            EXPECT_EQ(layout->getSubNode(std::string(category) + "light")->isVisible(), open) << category;
        }
    }
}

TEST_F(P004Test, TappingAnItemWearsItOnlyOnItsPaintedPixelsOnceItsShelfHasCome) {
    P004* scene = enter();
    ASSERT_NE(scene, nullptr);
    GXSprite* dress = item(scene, "dress", "001");
    ASSERT_NE(dress, nullptr);
    tap(centreOf(dress));
    EXPECT_EQ(worn("dress"), "") << "the shelf is still sliding in";
    seconds(kPickersInSeconds);
    // A point 4 by 4 from the corner of the item's own space. It lies inside the cell but on no
    // painted pixel of the dress, so a test of the rectangle alone would wrongly wear it.
    tap(dress->convertToWorldSpace(eng::Vec2(4, 4)));
    EXPECT_EQ(worn("dress"), "") << "a see-through corner of the dress";
    // The centre is worked out again because the shelf has moved since the first tap.
    tap(centreOf(dress));
    EXPECT_EQ(worn("dress"), "001");
    GXSprite* bag = item(scene, "prop", "001");
    // The same corner offset that the dress refused is accepted for a prop.
    tap(bag->convertToWorldSpace(eng::Vec2(4, 4)));
    EXPECT_EQ(worn("prop"), "001") << "props take the whole of their cell";
}

TEST_F(P004Test, EnteringAgainDressesHerFromHerRecordAndEachGirlHasHerOwnHair) {
    // The record is filled before entering, as the scene has to dress her from it without a click.
    // Model ID 3 selects whose record and hair folder are used.
    MUtils::setModelID(3);
    MUtils::setModelInfo(3, "dress", "006");
    MUtils::setModelInfo(3, "prop", "010");
    MUtils::setModelInfo(3, "hair", "005");
    P004* scene = enter();
    ASSERT_NE(scene, nullptr);
    // No wait for a fade comes between entering and these checks: a recorded look must stand at
    // full opacity from the start.
    EXPECT_TRUE(shown(scene, "dress"));
    EXPECT_EQ(part(scene, "dress")->getSpriteFileName(), "game/wardrobe/dress/006.png");
    EXPECT_FALSE(part(scene, "dress_001")->isVisible());
    EXPECT_TRUE(shown(scene, "dressBack"));
    EXPECT_TRUE(shown(scene, "prop_bike"));
    EXPECT_FALSE(part(scene, "prop")->isVisible());
    EXPECT_EQ(part(scene, "hair")->getSpriteFileName(), "game/girls/girl003/full/hair/005.png");
    EXPECT_TRUE(shown(scene, "shoes_001")) << "nothing chosen: her own shoes";
    EXPECT_EQ(item(scene, "hair", "002")->getSpriteFileName(), "game/wardrobe/hair/girl003/icon/002.png");
    // The user string carries both girl and category, and the tag is the id as a number: "002"
    // gives 2.
    EXPECT_EQ(item(scene, "hair", "002")->getUserString(), "girl003:hair");
    EXPECT_EQ(item(scene, "hair", "002")->getTag(), 2);
}

// The newest items of each shelf carry a "new" tag until the player first chooses them, in this
// visit and the next ones, for every girl.
TEST_F(P004Test, TheNewTagOfAnItemGoesForGoodWhenTheItemIsFirstChosen) {
    const struct {
        const char* category;
        const char* newest;  // the last item: it carries the tag
    } shelves[] = {{"dress", "008"}, {"shoes", nullptr}, {"prop", nullptr}};
    P004* scene = enter();
    ASSERT_NE(scene, nullptr);
    for (const auto& s : shelves) {
        SCOPED_TRACE(s.category);
        GXScrollLayer* picker = scene->getPicker(s.category);
        ASSERT_NE(picker, nullptr);
        // Where no id is given, the last item of the shelf is taken, so the check follows the
        // shelf as it is filled. For the dress shelf the id is fixed at 008.
        const std::string newest = s.newest ? s.newest : picker->getItems().back()->getContentNode()->getName();
        eng::Node* tag = item(scene, s.category, newest)->getChildByName("new");
        ASSERT_NE(tag, nullptr) << "the newest item is tagged";
        EXPECT_TRUE(tag->isVisible());
        EXPECT_EQ(item(scene, s.category, "001")->getChildByName("new"), nullptr) << "the first one is not";
        choose(scene, s.category, newest);
        EXPECT_FALSE(tag->isVisible());
        // The record is checked and not a sprite, as the newest prop may be one that is not drawn
        // by the part named after its category.
        EXPECT_EQ(worn(s.category), newest) << "and it is worn as any other";
    }
    // Another girl enters the second time, which shows that a tag once seen is not remembered for
    // the first girl alone.
    MUtils::setModelID(2);
    P004* again = enter();
    ASSERT_NE(again, nullptr);
    // An item whose tag was seen still has the child node, but hidden, while an item that was
    // never new has no such child. That is why this line asks for visibility and the check of item
    // 001 asks for null.
    EXPECT_FALSE(item(again, "dress", "008")->getChildByName("new")->isVisible()) << "seen: gone on the next visit";
    EXPECT_TRUE(item(again, "dress", "007")->getChildByName("new")->isVisible()) << "not chosen yet";
}

TEST_F(P004Test, SheWearsTheFaceOfTheMakeUpSceneWhenItIsThere) {
    // The plain face comes first: the picture written in the second round would otherwise still be
    // there and be worn in the plain one.
    for (const bool madeUp : {false, true}) {
        SCOPED_TRACE(madeUp ? "made up" : "plain");
        MUtils::setModelID(2);
        const std::string picture = madeUp ? writePicture("tmp/ZarvelleModel002Makeup.png", 240, 258,
                                                          eng::Color4B(200, 80, 120, 255))
                                           : std::string();
        P004* scene = enter();
        ASSERT_NE(scene, nullptr);
        GXSprite* face = part(scene, "face");
        ASSERT_NE(face, nullptr);
        if (madeUp) {
            EXPECT_EQ(face->getSpriteFileName(), picture);
            // The written picture is 240 by 258, so half scale draws it at 120 by 129.
            EXPECT_FLOAT_EQ(face->getScale(), 0.5f) << "captured at twice the figure's size";
            EXPECT_EQ(face->getPosition(), eng::Vec2(135.0f, 427.5f)) << "where her face is";
        } else {
            EXPECT_EQ(face->getSpriteFileName(), "game/girls/girl002/full/face.png");
        }
    }
}

TEST_F(P004Test, AnItemWithoutANameChangesNothing) {
    P004* scene = enter();
    ASSERT_NE(scene, nullptr);
    GXSprite* dress = item(scene, "dress", "003");
    // item() finds by name, so the pointer had to be taken before the name was emptied.
    dress->setName("");
    // Capturing starts just before the click, so messages from building the scene are not part of
    // it.
    testing_support::LogCapture log;
    scene->onScrollItemClick(dress, nullptr);
    // Gives a change begun by mistake the time to show on the figure before it is checked.
    seconds(1.0f);
    EXPECT_TRUE(log.contains("D/GXUtils: onScrollItemClick: ------------------------ [error] -> name empty"));
    EXPECT_EQ(worn("dress"), "");
    EXPECT_TRUE(shown(scene, "dress_001"));
}

TEST_F(P004Test, NextRaisesHerLookAndGoesBackToTheStoryButBackToTheShowWhenItOpenedTheScene) {
    // The spies stand outside the loop, so their counts run on through both rounds.
    SceneSpy<kGameStory> story;
    SceneSpy<kGameShow> show;
    for (const bool fromShow : {false, true}) {
        SCOPED_TRACE(fromShow ? "from the show" : "from the story");
        MUtils::clearAllData();
        // Built by hand because enter() passes no data, and the data decides where next leads.
        auto* scene = static_cast<P004*>(P004::createSceneNode(fromShow ? const_cast<char*>("fromShow") : nullptr));
        ASSERT_NE(scene, nullptr);
        eng::Scene* holder = eng::Scene::create();
        holder->addChild(scene);
        m_director->replaceScene(holder);
        frame();
        GXButton* next = scene->getNextButton();
        ASSERT_NE(next, nullptr);
        EXPECT_FALSE(next->isEnabled());
        // The button opens after the reveal delay; the 0.3 seconds more let its entrance end.
        seconds(P004::kRevealDelay + 0.3f);
        EXPECT_TRUE(next->isEnabled());
        EXPECT_EQ(scene->getCameraButton()->isEnabled(), !fromShow) << "no photo for the show";
        scene->onNextButtonClick(next, nullptr);
        EXPECT_FALSE(next->isEnabled()) << "one press only";
        finishSceneChange();
        // The first round builds the story once. The second goes to the show, so the story's count
        // has to stay at 1 while the show's rises from 0 to 1.
        EXPECT_EQ(story.builds(), 1);
        EXPECT_EQ(show.builds(), fromShow ? 1 : 0);
        // The record is cleared in each round, so 1 here and 0 for the game are the untouched
        // values. They change on the way to the story and stay as they are on the way to the show.
        EXPECT_EQ(MUtils::getModelInfo(1)->look, fromShow ? 1 : 4);
        EXPECT_EQ(MUtils::getModelInfo(1)->gameId, fromShow ? 0 : 4);
    }
}

// The story map draws her from the same record: after next her window shows what she chose.
TEST_F(P004Test, TheStoryMapShowsWhatSheChoseHere) {
    MUtils::setModelID(2);
    P004* scene = enter();
    ASSERT_NE(scene, nullptr);
    choose(scene, "dress", "005");
    choose(scene, "hair", "004");
    // Next is refused until the reveal delay has passed.
    seconds(P004::kRevealDelay);
    scene->onNextButtonClick(scene->getNextButton(), nullptr);
    finishSceneChange();
    // The running scene is a plain holder and the story is its first child. The cast gives null if
    // another scene was opened.
    auto* story = dynamic_cast<P009*>(m_director->getRunningScene()->getChildren().front());
    ASSERT_NE(story, nullptr);
    // The window's number is the girl's: model ID 2 is drawn in frame002Model.
    GXLayerJson* window = story->getMapLayout() ? story->getMapLayout()->getSubLayerJson("frame002Model") : nullptr;
    ASSERT_NE(window, nullptr);
    // The loop variable hides the fixture's shown() inside this loop. Here visibility is enough,
    // as the map draws her without a fade to wait for.
    for (const char* shown : {"model3", "dress2", "styleHair2"}) {
        EXPECT_TRUE(window->getSubNode(shown) && window->getSubNode(shown)->isVisible()) << shown;
    }
    EXPECT_TRUE(GXUtils::endWith(window->getSubSprite("dress2")->getSpriteFileName(), "005.png"));
    EXPECT_TRUE(GXUtils::endWith(window->getSubSprite("styleHair2")->getSpriteFileName(), "004.png"));
}

TEST_F(P004Test, ACyclingShelfHoldsTheItemsTwiceAndWearsLikeThePlainOne) {
    P004* scene = enter();
    ASSERT_NE(scene, nullptr);
    // Sets the shelf up a second time, now cycling, so the picker has to be fetched again
    // afterwards.
    scene->initScrollItem("earings", true);
    auto* wheel = dynamic_cast<MCycleScroll*>(scene->getPicker("earings"));
    ASSERT_NE(wheel, nullptr);
    // Six items held twice.
    EXPECT_EQ(wheel->getItemCount(), 12);
    EXPECT_EQ(wheel->getParent(), scene->getSceneJson()->getSubNode("earingsLayer"));
    // Index 7 lies in the second copy: 0 to 5 are the first round, 6 is 001 again and 7 is 002.
    auto* second = dynamic_cast<GXSprite*>(wheel->getItem(7)->getContentNode());
    EXPECT_EQ(second->getName(), "002");
    scene->onScrollItemClick(second, nullptr);
    // Read without waiting: the record is written in the click itself, and only the sprites take
    // time.
    EXPECT_EQ(worn("earings"), "002");
}

// While the loading screen shows, the scene's pictures go into the texture cache.
TEST_F(P004Test, ItsPreloadWarmsThePicturesOfItsLayout) {
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    // If the picture were already cached, the checks at the end would pass without any preload.
    ASSERT_EQ(cache->getTextureForKey("game/p004/shelf.png"), nullptr);
    int completed = 0;
    eng::EventDispatcher* events = m_director->getEventDispatcher();
    // The listener is added before loading starts, so the completion cannot be missed. It writes
    // to a local variable by reference and has to be removed before the test ends.
    eng::EventListenerCustom* listener = events->addCustomEventListener(
        GXLayerJsonPreload::kCompleteNotification, [&completed](eng::EventCustom*) { ++completed; });
    P004::asyncLoadSceneResource();
    EXPECT_EQ(GXLayerJsonPreload::getInstance()->getTaskCount(), 1);
    // The workers run on their own: frames until they are done, bounded for a preload that hangs.
    for (int i = 0; i < 1000000 && completed == 0; ++i) frame();
    events->removeEventListener(listener);
    EXPECT_EQ(completed, 1);
    // An item's icon is among them, so the shelves' pictures are covered as well as those the
    // layout itself names.
    for (const char* picture : {"game/p004/shelf.png", "game/bg/dressing.png", "game/wardrobe/dress/icon/008.png"}) {
        EXPECT_NE(cache->getTextureForKey(picture), nullptr) << picture;
    }
}

// The girl dressed from top to toe, as the scene draws her.
TEST_F(P004Test, GoldenDressedGirl) {
    // Four pieces come from the record and two are chosen below, so the picture covers both ways
    // of dressing her.
    MUtils::setModelInfo(1, "dress", "003");
    MUtils::setModelInfo(1, "shoes", "005");
    MUtils::setModelInfo(1, "tiare", "002");
    MUtils::setModelInfo(1, "necklace", "001");
    P004* scene = enter();
    ASSERT_NE(scene, nullptr);
    choose(scene, "earings", "004");
    choose(scene, "prop", "002");
    GXLayerJson* girl = scene->getModelLayout();
    // Moved to the origin and scaled so that she fills the image: at 0.75, its 203 by 405 pixels
    // cover about 270 by 540 units of the layout.
    girl->setPosition(eng::Vec2::ZERO);
    girl->setScale(0.75f);
    eng::RefPtr<eng::Image> image = renderNode(girl, 203, 405, eng::Color4F(1.0f, 0.957f, 0.91f, 1.0f));
    EXPECT_TRUE(testing_support::matchesGolden(*image, "dressup_dressed_girl"));
}

}  // namespace
