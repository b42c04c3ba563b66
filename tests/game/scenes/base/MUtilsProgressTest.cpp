/*
 * Exercises the progress that MUtils keeps in static state: model records, the chosen model and
 * story, first-run flags and seen "new" tags, along with the temporary pictures that belong to
 * that progress. Tests that need the model records call clearAllData first, because it both
 * creates them and restores their defaults. Setters are checked by reading back through the
 * matching getters, and refused input by its log line as well as by the unchanged value. The last
 * test works on plain strings and therefore needs no fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "game/platform/GXActionCode.h"
#include "game/scenes/base/MUtils.h"
#include "tests/support/GameGLFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using ProgressTest = testing_support::GameGLTest;

// These are the exact keys the store accepts. "earings" has to keep this spelling, since the
// setter refuses "earrings" in a test below.
const char* const kItemParts[] = {"eye", "hair", "dress", "shoes", "tiare", "necklace", "earings", "stockings", "prop"};

TEST_F(ProgressTest, ModelsAreAbsentUntilTheFirstResetThenNewInOrder) {
    // These reads have to come before clearAllData. Without records the id lookup gives null and
    // the text lookup gives an empty string.
    EXPECT_EQ(MUtils::getModelInfo(1), nullptr);
    EXPECT_EQ(MUtils::getModelInfo(1, "name"), "");
    MUtils::clearAllData();
    const struct {
        int id;
        const char* name;
        const char* skin;
    } models[] = {{1, "浅", "01"}, {2, "深", "02"}, {3, "黑", "03"}, {4, "白", "04"}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.id);
        const MModelInfo* model = MUtils::getModelInfo(m.id);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(MUtils::getModelInfo(m.id, "name"), m.name);
        EXPECT_EQ(MUtils::getModelInfo(m.id, "skin"), m.skin);
        for (const char* part : kItemParts) EXPECT_EQ(MUtils::getModelInfo(m.id, part), "") << part;
        EXPECT_EQ(model->gameId, 0);
        EXPECT_EQ(model->look, 1);
        EXPECT_EQ(model->hintShown, 0);
    }
    // 0 and 5 lie just outside the valid ids 1 to 4, so both ends of the range are covered.
    EXPECT_EQ(MUtils::getModelInfo(0), nullptr);
    EXPECT_EQ(MUtils::getModelInfo(5), nullptr);
}

TEST_F(ProgressTest, SettersTakeTheNineItemPartsAndRefuseTheRest) {
    MUtils::clearAllData();
    for (const char* part : kItemParts) {
        // The part name goes into the value, for example "eye_007", so a setter that wrote to the
        // wrong part would be noticed. Model 2 is read after each write to show that the records
        // are separate.
        MUtils::setModelInfo(3, part, std::string(part) + "_007");
        EXPECT_EQ(MUtils::getModelInfo(3, part), std::string(part) + "_007");
        EXPECT_EQ(MUtils::getModelInfo(2, part), "") << "another model changed";
    }
    // Each row has a single reason for refusal: a valid model with a bad part, or a valid part
    // with a bad model.
    const struct {
        int id;
        const char* part;
        const char* log;
    } refused[] = {
        {2, "skin", "not an item part: skin"},
        {2, "name", "not an item part: name"},
        {2, "earrings", "not an item part: earrings"},
        {0, "hair", "no model 0"},
        {5, "hair", "no model 5"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.log);
        // A new capture for each row limits the count of one to this call's message.
        testing_support::LogCapture log;
        MUtils::setModelInfo(r.id, r.part, "04");
        EXPECT_EQ(log.count(std::string("D/GXUtils: setModelInfo: ") + r.log), 1u);
    }
    EXPECT_EQ(MUtils::getModelInfo(2, "skin"), "02");
    EXPECT_EQ(MUtils::getModelInfo(2, "name"), "深");
    EXPECT_EQ(MUtils::getModelInfo(2, "earrings"), "");

    // The game number has its own setter, which checks the model id in the same way and logs an
    // unknown one.
    MUtils::setModelGameId(4, 7);
    EXPECT_EQ(MUtils::getModelInfo(4)->gameId, 7);
    testing_support::LogCapture log;
    MUtils::setModelGameId(9, 7);
    EXPECT_TRUE(log.contains("D/GXUtils: setModelGameId: no model 9"));
}

TEST_F(ProgressTest, ModelAndStoryNumbersOutsideTheirRangeAreRefused) {
    const struct {
        int id;
        int model;  // after setModelID(id)
        int story;  // after setStoryID(id)
        const char* key;
    } cases[] = {
        {0, 1, 1, ""}, {1, 1, 1, "school"}, {2, 2, 2, "party"}, {3, 3, 3, "outing"}, {4, 4, 1, ""}, {5, 1, 1, ""}, {-1, 1, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Both choices go back to 1 before each case, so a refused id reads as 1 whatever the
        // previous row left. With id 4 the model becomes 4, while the story, which ends at 3,
        // stays 1.
        MUtils::setModelID(1);
        MUtils::setStoryID(1);
        MUtils::setModelID(c.id);
        MUtils::setStoryID(c.id);
        EXPECT_EQ(MUtils::getModelID(), c.model);
        EXPECT_EQ(MUtils::getStoryID(), c.story);
        // The key is looked up from the id passed in, not from the stored story: id 4 gives an
        // empty key although the current story is 1.
        EXPECT_EQ(MUtils::getStoryKey(c.id), c.key);
    }
    MUtils::setStoryID(3);
    EXPECT_EQ(MUtils::getStoryKey(), "outing");
}

TEST_F(ProgressTest, TheResetStartsOverAndDeletesOnlyTheGamesPictures) {
    MUtils::clearAllData();
    MUtils::setModelID(3);
    MUtils::setStoryID(2);
    MUtils::setModelInfo(1, "dress", "005");
    MUtils::getModelInfo(1)->look = 3;
    // This picture list is a global outside the model records, so the reset has to empty it
    // separately.
    g_model002MakeupData.emplace_back(eng::RenderTexture::create(4, 4));
    const char* ours[] = {"Model001Makeup.png", "Model002Makeup.png", "Model003Makeup.png", "Model004Makeup.png",
                          "GiftCard.png",       "Gift.png",           "Cake.png"};
    for (const char* name : ours) m_dir.write(std::string("tmp/Zarvelle") + name, "picture");
    // One decoy has the prefix with an unlisted name, the other a listed name without the prefix.
    // Both must survive, so deleting by prefix alone or by name alone would fail here.
    m_dir.write("tmp/ZarvelleOther.png", "picture");
    m_dir.write("tmp/Model001Makeup.png", "picture");

    MUtils::clearAllData();
    EXPECT_EQ(MUtils::getModelID(), 1);
    EXPECT_EQ(MUtils::getStoryID(), 1);
    EXPECT_EQ(MUtils::getModelInfo(1, "dress"), "");
    EXPECT_EQ(MUtils::getModelInfo(1)->look, 1);
    EXPECT_TRUE(g_model002MakeupData.empty());
    for (const char* name : ours) EXPECT_FALSE(std::filesystem::exists(temporaryFolder() + "Zarvelle" + name)) << name;
    EXPECT_TRUE(std::filesystem::exists(temporaryFolder() + "ZarvelleOther.png"));
    EXPECT_TRUE(std::filesystem::exists(temporaryFolder() + "Model001Makeup.png"));
    EXPECT_EQ(MUtils::getTemporaryPicturePath("Model001Makeup.png"), temporaryFolder() + "ZarvelleModel001Makeup.png");
}

TEST_F(ProgressTest, WithoutATemporaryFolderNothingIsDeleted) {
    // With an empty answer from the host the reset logs the lack of a folder but still builds the
    // model records, and a picture path comes back empty instead of as a bare file name.
    m_channel.setAnswer(GXActionCode::kTemporaryFolder, "");
    m_dir.write("ZarvelleCake.png", "picture");
    testing_support::LogCapture log;
    MUtils::clearAllData();
    EXPECT_TRUE(log.contains("D/GXUtils: clearAllData: no temporary folder"));
    EXPECT_NE(MUtils::getModelInfo(4), nullptr);
    EXPECT_EQ(MUtils::getTemporaryPicturePath("Cake.png"), "");
}

TEST_F(ProgressTest, ShelfFlagsAreTrueUntilSetFalse) {
    // A key that was never stored reads as true. Flags belong to the whole key, so clearing the
    // lip shelf leaves the eye shelf alone.
    EXPECT_TRUE(MUtils::isScrollThumbFirstRun("P003:lipLayer"));
    MUtils::setScrollThumbFirstRun("P003:lipLayer", false);
    EXPECT_FALSE(MUtils::isScrollThumbFirstRun("P003:lipLayer"));
    EXPECT_TRUE(MUtils::isScrollThumbFirstRun("P003:eyeLayer"));
    MUtils::setScrollThumbFirstRun("P003:lipLayer", true);
    EXPECT_TRUE(MUtils::isScrollThumbFirstRun("P003:lipLayer"));
}

// A shelf item's "new" tag: choosing the item hides a visible tag and marks its key seen; a shelf
// built again hides the tags of the keys seen.
TEST_F(ProgressTest, ANewTagGoesWhenItsItemIsChosenAndStaysAwayWhenTheShelfIsBuiltAgain) {
    const struct {
        const char* name;
        bool withTag, tagVisible;
        bool taken;  // takeNewTag's answer, and whether the key is then seen
    } cases[] = {
        {"005", true, true, true},
        {"006", true, false, false},  // already hidden: nothing to take
        {"002", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* item = eng::Node::create();
        item->setName(c.name);
        eng::Node* tag = nullptr;
        if (c.withTag) {
            tag = eng::Node::create();
            tag->setName("new");
            tag->setVisible(c.tagVisible);
            item->addChild(tag);
        }
        // The key joins the category and the node's name, for example "lip:005", and takeNewTag
        // has to mark exactly this text as seen.
        const std::string key = std::string("lip:") + c.name;
        EXPECT_EQ(MUtils::takeNewTag(item, "lip"), c.taken);
        EXPECT_EQ(MUtils::isNewSprite(key), !c.taken);
        EXPECT_TRUE(MUtils::isNewSprite(std::string("dress:") + c.name)) << "keys are per category";
        if (tag) {
            EXPECT_FALSE(tag->isVisible());
            EXPECT_EQ(tag->getParent(), item) << "hidden, not removed";
        }

        // A second node of the same name plays the rebuilt shelf, with its tag visible again. Only
        // 005 was marked seen, so its tag is hidden while those of 006 and 002 stay.
        eng::Node* again = eng::Node::create();
        again->setName(c.name);
        eng::Node* newTag = eng::Node::create();
        newTag->setName("new");
        again->addChild(newTag);
        MUtils::dropSeenNewTag(again, "lip");
        EXPECT_EQ(newTag->isVisible(), !c.taken);
    }
    // A null item is accepted by both calls: the first answers false and the second does nothing.
    EXPECT_FALSE(MUtils::takeNewTag(nullptr, "lip"));
    MUtils::dropSeenNewTag(nullptr, "lip");
    MUtils::reset();
    EXPECT_TRUE(MUtils::isNewSprite("lip:005")) << "a new run shows the tags again";
}

TEST(ResourceNamesTest, NumberedVariantsAndLastKeys) {
    // A number after an underscore is replaced, and the new digits set the width: dress_12 with
    // "07" gives dress_07. A name without a number is replaced whole inside its folder, so eye.png
    // becomes 002.png, but a bare a.png with no folder stays as it is.
    const struct {
        const char* path;
        const char* number;
        const char* expected;
    } images[] = {
        {"game/p001/cuke_001.png", "003", "game/p001/cuke_003.png"},
        {"game/p004/dress/dress_12.jpg", "07", "game/p004/dress/dress_07.jpg"},
        {"game/p003/eye.png", "002", "game/p003/002.png"},
        {"a.png", "0042", "a.png"},
    };
    for (const auto& c : images) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(MUtils::newImageFilePath(c.path, c.number), c.expected);
    }
    // Here the digits stand directly before the given extension with no underscore, and 001 still
    // becomes 004.
    EXPECT_EQ(MUtils::newFilePath("game/json/model_halfLength001.json", "004", ".json"), "game/json/model_halfLength004.json");
    // The last key is the text after the final colon. Without a colon it is the whole text, and
    // after a trailing colon it is empty.
    const struct {
        const char* text;
        const char* last;
    } keys[] = {{"Spa:spa_003", "spa_003"}, {"a:b:c", "c"}, {"plain", "plain"}, {"ends:", ""}, {"", ""}};
    for (const auto& k : keys) EXPECT_EQ(MUtils::getLastKey(k.text), k.last) << k.text;
}

}  // namespace
