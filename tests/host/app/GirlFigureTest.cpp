/*
 * Builds girl figures from a girl's name, a view and a list of part choices, then checks them by
 * rendering them or by asking which named child parts are visible. The rendering tests compare
 * with a stored golden picture and with the JSON layouts; the visibility tests cover a figure
 * without choices and figures with replaced parts. The fixture sets the asset root once the GL
 * set-up is done, and the tests depend on it to find pictures and layouts. A name that cannot be
 * resolved must give a null figure and a single log line.
 */
#include "host/GirlFigure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "game/framework/layout/GXLayerJson.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

// The four girls put together from the art kit's pictures at the places its data gives.

namespace {

using Choices = host::GirlFigure::Choices;

// The outfit tables below run parallel to this array: index n is the same girl in each of them.
const char* const kGirls[] = {"girl001", "girl002", "girl003", "girl004"};

// Each girl's own outfit in each view: her make-up and hair style for the make-up scene, a spa
// treatment and another style for the portrait, clothes from the wardrobe for the full figure.
Choices faceOutfit(int n) {
    // For n = 0 the make-up is variant 001 and the hair 002; for n = 3 they are 004 and 005. The
    // fixed "00" prefix gives three digits only while n + 2 is below 10.
    std::string k = "00" + std::to_string(n + 1);
    return {{"styleHair", "00" + std::to_string(n + 2)}, {"lip_001", k},    {"blusher", k},     {"eyeShadow", k},
            {"eye_001", k},                                {"eyeLiner", k}, {"mascara", k},     {"eyeBrow_001", k}};
}

// Indexed like kGirls, so an entry added or moved here must be matched there, and the golden
// picture changes with it.
const Choices kHalfOutfits[] = {
    {{"styleHair", "006"}, {"cukeTake_left", ""}, {"cukeTake_right", ""}},
    {{"styleHair", "001"}, {"mask", ""}},
    {{"styleHair", "004"}, {"soot", ""}},
    {{"hair002", ""}, {"headgearHair", ""}, {"cream", ""}},
};

// Indexed like kGirls as well. The golden test reads entries 0 to 3, and its stored picture
// depends on these exact variant numbers.
const Choices kFullOutfits[] = {
    {{"dress", "001"}, {"stockings", "002"}, {"shoes", "001"}, {"tiare", "001"}, {"necklace", "001"},
     {"earings", "002"}, {"prop", "003"}, {"hair", "003"}},
    {{"dress", "003"}, {"stockings", "003"}, {"shoes", "003"}, {"tiare", "005"}, {"necklace", "002"},
     {"earings", "003"}, {"prop", "001"}, {"hair", "002"}},
    {{"dress", "006"}, {"shoes", "005"}, {"tiare", "003"}, {"necklace", "004"}, {"earings", "004"},
     {"prop", "010"}, {"hair", "005"}},
    {{"dress", "004"}, {"stockings", "001"}, {"shoes", "002"}, {"tiare", "004"}, {"necklace", "006"},
     {"earings", "006"}, {"prop", "007"}, {"hair", "004"}},
};

class GirlFigureTest : public testing_support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // Paths such as "game/json/p003_model_003.json" are relative, so the root has to be set
        // before a test creates a figure or a layout.
        eng::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets");
    }

    // Adds the figure to `root`, scaled, its lower edge at `bottom`, centred on `centreX`.
    eng::Node* place(eng::Node* root, const char* girl, const char* view, const Choices& choices, float scale,
                     float centreX, float bottom) {
        // A failed creation is reported with EXPECT and an early return, because gtest's ASSERT
        // macros only work in functions that return void. The caller then goes on with the
        // remaining figures.
        eng::Node* figure = host::GirlFigure::create(girl, view, choices);
        EXPECT_NE(figure, nullptr) << girl << " " << view;
        if (!figure) return nullptr;
        figure->setScale(scale);
        // The content size is unscaled, so the width is multiplied by the scale before it is
        // halved. A 700 wide face at scale 0.3 covers 210, so for centre 120 its left edge is
        // placed at 15.
        figure->setPosition(centreX - figure->getContentSize().width * scale / 2, bottom);
        root->addChild(figure);
        return figure;
    }

    // A part that is absent and a part that is there but invisible both count as not shown. Only
    // direct children of the figure are looked up, and only the part's own visible flag is read.
    static bool shown(eng::Node* figure, const char* part) {
        eng::Node* node = figure->getChildByName(part);
        return node && node->isVisible();
    }
};

TEST_F(GirlFigureTest, FourGirlsInThreeViewsEachInHerOwnOutfit) {
    eng::Node* root = eng::Node::create();
    for (int n = 0; n < 4; ++n) {
        // Four columns of 240 fill the 960 wide picture, with centres at 120, 360, 600 and 840.
        // The three views stack from the bottom: full at 2, half at 222, face at 446.
        float centre = 120.0f + 240.0f * n;
        place(root, kGirls[n], "face", faceOutfit(n), 0.3f, centre, 446.0f);
        place(root, kGirls[n], "half", kHalfOutfits[n], 0.33f, centre, 222.0f);
        place(root, kGirls[n], "full", kFullOutfits[n], 0.4f, centre, 2.0f);
    }
    eng::RefPtr<eng::Image> image = renderNode(root, 960, 656, eng::Color4F(1.0f, 0.957f, 0.91f, 1.0f));
    EXPECT_TRUE(testing_support::matchesGolden(*image, "girls_three_views"));
}

// The model layouts the scenes load draw each girl exactly as her parts put together here.
TEST_F(GirlFigureTest, ModelLayoutsDrawHerOwnLookFromTheSameParts) {
    struct Case {
        const char* layout;
        const char* girl;
        const char* view;
    };
    const Case cases[] = {
        {"game/json/model_halfLength001.json", "girl001", "half"},
        {"game/json/p003_model_003.json", "girl003", "face"},
        {"game/json/p004_model_004.json", "girl004", "full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // Created without choices, the figure has the girl's own look, which is what the model
        // layouts must match.
        eng::Node* figure = host::GirlFigure::create(c.girl, c.view);
        GXLayerJson* layout = GXLayerJson::create(c.layout);
        ASSERT_NE(figure, nullptr);
        ASSERT_NE(layout, nullptr);
        const eng::Size& size = figure->getContentSize();
        // Both pictures are rendered at the figure's size, so a layout of another size would be
        // cropped or padded and has to be caught here first.
        EXPECT_EQ(layout->getContentSize(), size);
        eng::RefPtr<eng::Image> expected = renderNode(figure, int(size.width), int(size.height));
        eng::RefPtr<eng::Image> actual = renderNode(layout, int(size.width), int(size.height));
        // The loop below indexes both buffers up to the length of the first, so unequal lengths
        // must stop the test.
        ASSERT_EQ(actual->getDataLen(), expected->getDataLen());
        // Two empty pictures would also agree with each other. Looking at one pixel in the middle
        // column, a quarter of the way along the height, shows that something was drawn.
        EXPECT_FALSE(testing_support::colorNear(testing_support::pixelAt(*actual, int(size.width / 2),
                                                                          int(size.height / 4)),
                                                eng::Color4B(0, 0, 0, 255)));  // she is there
        int worst = 0;
        for (size_t i = 0; i < actual->getDataLen(); ++i) {
            worst = std::max(worst, std::abs(int(actual->getData()[i]) - int(expected->getData()[i])));
        }
        // The largest difference of a single channel byte counts, not an average, so one wrong
        // pixel is enough to fail. Steps of up to 2 out of 255 are tolerated.
        EXPECT_LE(worst, 2);
    }
}

TEST_F(GirlFigureTest, HerOwnLookShowsOnlyTheVisibleParts) {
    eng::Node* figure = host::GirlFigure::create("girl002", "face");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getContentSize(), eng::Size(700.0f, 700.0f));
    for (const char* part : {"face", "eyes", "eyeBrow", "modelHair", "halfLength"}) EXPECT_TRUE(shown(figure, part)) << part;
    // These parts belong to the optional looks, and closeEye must not show while the eyes are
    // open.
    for (const char* part : {"styleHair", "lip_001", "blusher", "closeEye"}) EXPECT_FALSE(shown(figure, part)) << part;
}

// Choosing a part must also hide the part it takes the place of: a new dress hides dress_001, and
// a styled head hides modelHair. A variant may bring a second picture drawn behind her, which must
// stay hidden for variants that have none.
TEST_F(GirlFigureTest, AChoiceShowsItsPictureAndHidesWhatItReplaces) {
    struct Case {
        const char* view;
        Choices choices;
        std::vector<const char*> shownParts;
        std::vector<const char*> hiddenParts;
    };
    const Case cases[] = {
        {"face", {{"styleHair", "004"}}, {"styleHair"}, {"modelHair"}},
        {"half", {{"hair002", ""}}, {"hair002"}, {"modelHair"}},
        {"full", {{"hair", "003"}}, {"hair", "hairBack"}, {"hair_001"}},          // a style with hair behind
        {"full", {{"hair", "001"}}, {"hair"}, {"hair_001", "hairBack"}},          // one without
        {"full", {{"dress", "006"}}, {"dress", "dressBack"}, {"dress_001"}},       // a gown with a cape
        {"full", {{"shoes", "002"}, {"prop", "010"}}, {"shoes", "prop"}, {"shoes_001"}},
    };
    for (const Case& c : cases) {
        // The trace label reads the first choice, so a case added to the table needs at least one.
        SCOPED_TRACE(std::string(c.view) + " " + c.choices.front().first + " " + c.choices.front().second);
        eng::Node* figure = host::GirlFigure::create("girl003", c.view, c.choices);
        ASSERT_NE(figure, nullptr);
        for (const char* part : c.shownParts) EXPECT_TRUE(shown(figure, part)) << part;
        for (const char* part : c.hiddenParts) EXPECT_FALSE(shown(figure, part)) << part;
    }
}

TEST_F(GirlFigureTest, UnknownNamesGiveNothingAndOneLogLine) {
    struct Case {
        const char* girl;
        const char* view;
        Choices choices;
        const char* logged;
    };
    // The cases fail at different stages: unknown girl, unknown view, a part that the view does
    // not offer, an unknown variant, and a variant whose picture file is not there.
    const Case cases[] = {
        {"girl005", "face", {}, "no view face of girl005"},
        {"girl001", "back", {}, "no view back of girl001"},
        {"girl001", "face", {{"dress", "001"}}, "nothing called dress 001 in the face view"},  // wardrobe: full view only
        {"girl001", "full", {{"dress", "099"}}, "nothing called dress 099 in the full view"},
        {"girl001", "half", {{"styleHair", "099"}}, "missing picture game/girls/girl001/half/hair/099.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // A new capture for each case keeps the count of one from including lines of the cases
        // before.
        testing_support::LogCapture log;
        EXPECT_EQ(host::GirlFigure::create(c.girl, c.view, c.choices), nullptr);
        EXPECT_EQ(log.count("D/GXUtils: GirlFigure: "), 1u);
        EXPECT_TRUE(log.contains(c.logged));
    }
}

}  // namespace
