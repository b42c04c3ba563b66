/*
 * Renders skeleton nodes off screen and compares single pixels, then checks batching, playback by
 * name and failed loading. The rig's files are written to a scratch folder and loaded by makeRig,
 * while tests that need other data parse their own JSON and build the node from that. Nodes are
 * either drawn straight into a picture with renderNode or added to the scene, where the frames of
 * the director's clock advance them.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "tests/support/SkeletonRig.h"
#include "engine/skeleton/NamedTextures.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestTextures.h"

namespace {

using eng::Color4B;
using eng::SkeletonAnimation;
using testing_support::colorNear;
using testing_support::pixelAt;

// Places the rig's origin at (32, 16) in a 64 x 64 picture, so a point of the skeleton's space
// appears 32 further right and 16 further up.
class SkeletonAnimationTest : public testing_support::SkeletonTest {
protected:
    SkeletonAnimation* makeRig() {
        const std::string json = writeRig();
        SkeletonAnimation* node = SkeletonAnimation::createWithJsonFile(json, m_dir.file("rig.atlas"));
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. Callers check the returned node themselves.
        EXPECT_TRUE(node);
        if (node) node->setPosition(32, 16);
        return node;
    }
    // Row counted from the top of a 64 x 64 picture, y from the bottom of the skeleton's space.
    static Color4B at(const eng::Image& image, float x, float y) {
        // Turns the upward y into a row counted from the top: y 0 is row 63 and y 63 is row 0.
        return pixelAt(image, static_cast<int>(x), 63 - static_cast<int>(y));
    }
};

TEST_F(SkeletonAnimationTest, DrawsEverySlotWithItsPictureColourAndBlendMode) {
    SkeletonAnimation* node = makeRig();
    ASSERT_TRUE(node);
    auto image = renderNode(node, 64, 64, eng::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    // body: red square 20 x 20 around (32, 36).
    EXPECT_TRUE(colorNear(at(*image, 27, 33), Color4B(255, 0, 0, 255)));
    // arm: green at half alpha over the red body, premultiplied: (128, 128, 0)-ish.
    EXPECT_TRUE(colorNear(at(*image, 42, 42), Color4B(0, 128, 0, 255), 3));  // over black
    EXPECT_TRUE(colorNear(at(*image, 40, 42), Color4B(127, 128, 0, 255), 3));  // over red
    // glow: blue mesh added over black at the origin.
    EXPECT_TRUE(colorNear(at(*image, 32, 14), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(at(*image, 5, 5), Color4B(0, 0, 0, 255)));
}

TEST_F(SkeletonAnimationTest, SlotBlendModesMixThePictureWithWhatIsBelow) {
    // The blue mesh of the glow slot over an orange-brown background (200, 100, 0).
    const struct {
        const char* blend;
        Color4B expected;
    } cases[] = {
        {"normal", Color4B(0, 0, 255, 255)},
        {"additive", Color4B(200, 100, 255, 255)},
        {"multiply", Color4B(0, 0, 0, 255)},
        {"screen", Color4B(200, 100, 255, 255)},
    };
    // With a pure blue source, multiply gives 200 x 0, 100 x 0 and 0 x 255, which is black.
    // Additive and screen agree because in each channel either the source or the background is 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blend);
        std::string json = kRigJson;
        const std::string additive = "\"blend\": \"additive\"";
        // Changes the first additive blend in the JSON. If the text were not found, find would
        // give npos and replace would throw.
        json.replace(json.find(additive), additive.size(), std::string("\"blend\": \"") + c.blend + "\"");
        auto data = readRig(json);
        ASSERT_TRUE(data);
        // The node gets a plain pointer while the unique_ptr keeps ownership, so the drawing is
        // done inside the same pass of the loop.
        SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
        node->setPosition(32, 16);
        auto image = renderNode(node, 64, 64, eng::Color4F(200 / 255.0f, 100 / 255.0f, 0.0f, 1.0f));
        EXPECT_TRUE(colorNear(at(*image, 32, 14), c.expected));
    }
}

TEST_F(SkeletonAnimationTest, RotatedRegionsAreDrawnUprightAsRegionsAndMeshes) {
    // The page holds the picture turned clockwise: its top-left quadrant (red) lies top-right.
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255), white(255, 255, 255, 255);
    // The colours run top-left, top-right, bottom-left, bottom-right. Turned clockwise, the
    // upright picture's red goes from top-left to top-right, green to bottom-right, white to
    // bottom-left and blue to top-left.
    eng::skel::NamedTextures::add("turned", testing_support::quadrantTexture(32, blue, red, white, green));
    auto atlas = eng::skel::Atlas::createFromText("turned\nsize: 32, 32\npic\n  rotate: true\n  xy: 0, 0\n  size: 32, 32\n", "");
    ASSERT_TRUE(atlas);
    // The page finds its texture through the registered name, so it has to be loaded before the
    // name is removed in the next step.
    EXPECT_TRUE(atlas->loadTextures());  // while the name is registered
    eng::skel::NamedTextures::remove("turned");
    eng::skel::AttachmentLoader loader(*atlas);
    // The same picture as a plain region and as a four-cornered mesh. The mesh's coordinates refer
    // to the upright picture with v growing downwards, so (0,1) belongs to the bottom-left corner
    // at (-16,-16); the loader has to map them onto the turned area.
    const char* const attachments[] = {
        R"({"type": "region", "path": "pic", "width": 32, "height": 32})",
        R"({"type": "mesh", "path": "pic", "uvs": [0,1, 1,1, 1,0, 0,0], "triangles": [0,1,2, 2,3,0],
            "vertices": [-16,-16, 16,-16, 16,16, -16,16]})",
    };
    for (const char* attachment : attachments) {
        SCOPED_TRACE(attachment);
        const std::string json = std::string(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
            "attachment": "a"}], "skins": [{"name": "default", "attachments": {"s": {"a": )") + attachment + "}}}]}";
        eng::skel::SkeletonJson reader(loader);
        auto data = reader.readSkeletonData(json);
        ASSERT_TRUE(data) << reader.getError();
        SkeletonAnimation* node = SkeletonAnimation::createWithData(data.get());
        node->setPosition(32, 32);
        auto image = renderNode(node, 64, 64);
        // Each sample lies 8 pixels from the centre of the 32 x 32 picture in both directions, the
        // middle of a quadrant and far from its edges.
        EXPECT_TRUE(colorNear(at(*image, 24, 40), red));    // picture top-left
        EXPECT_TRUE(colorNear(at(*image, 40, 40), green));  // top-right
        EXPECT_TRUE(colorNear(at(*image, 24, 24), blue));   // bottom-left
        EXPECT_TRUE(colorNear(at(*image, 40, 24), white));  // bottom-right
    }
}

TEST_F(SkeletonAnimationTest, NodeColourOpacityAndSkins) {
    SkeletonAnimation* node = makeRig();
    ASSERT_TRUE(node);
    node->setOpacity(128);
    node->setColor(eng::Color3B(255, 255, 0));
    ASSERT_TRUE(node->setSkin("blue"));
    // An unknown skin is refused and the current one stays, as the blue pixel further down shows.
    EXPECT_FALSE(node->setSkin("purple"));
    auto image = renderNode(node, 64, 64, eng::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    // Blue through a yellow tint is black; at half opacity over black it stays black.
    EXPECT_TRUE(colorNear(at(*image, 27, 33), Color4B(0, 0, 0, 255)));
    node->setColor(eng::Color3B::WHITE);
    image = renderNode(node, 64, 64, eng::Color4F(1.0f, 1.0f, 1.0f, 1.0f));
    // Opacity 128 is about one half: the white background keeps 127 in red and green, and blue
    // adds up to 255 again.
    EXPECT_TRUE(colorNear(at(*image, 27, 33), Color4B(127, 127, 255, 255), 3));
}

TEST_F(SkeletonAnimationTest, SlotsSharingATextureAndBlendAreOneDrawCall) {
    SkeletonAnimation* node = makeRig();
    ASSERT_TRUE(node);
    m_scene->addChild(node);
    frame();
    // body and arm batch together; the additive glow needs a draw of its own.
    EXPECT_EQ(renderer()->getDrawnBatches(), 2u);
    // Three slots of four vertices each: the two region quads and the four-cornered glow mesh.
    EXPECT_EQ(renderer()->getDrawnVertices(), 12u);
}

TEST_F(SkeletonAnimationTest, PlaysAnimationsByNameAsItUpdates) {
    SkeletonAnimation* node = makeRig();
    ASSERT_TRUE(node);
    // Being in the running scene is what lets the frames below advance the animation.
    m_scene->addChild(node);
    int starts = 0;
    // Set before the animation, because the start call comes from within setAnimation.
    node->setListener([&](eng::skel::TrackEntry*, eng::skel::AnimationEventType type, const eng::skel::Event*) {
        if (type == eng::skel::AnimationEventType::Start) ++starts;
    });
    ASSERT_TRUE(node->setAnimation(0, "wave", false));
    EXPECT_EQ(starts, 1);
    testing_support::LogCapture log;
    // An unknown name gives null and a log line but leaves "wave" playing: the arm still reaches
    // 90 + 45 = 135 degrees below.
    EXPECT_EQ(node->setAnimation(0, "dance", false), nullptr);
    EXPECT_TRUE(log.contains("D/eng: skeleton: no animation dance"));
    EXPECT_FALSE(node->setMix("wave", "dance", 0.2f));
    frames(30);  // half a second on the director's clock
    EXPECT_NEAR(node->findBone("arm")->rotation, 135.0f, 1.0f);
    // The box moved with the body: x of the body's left edge is 5 points further right.
    EXPECT_NEAR(node->getSkeletonBounds().getMinX(), -5.0f, 0.2f);
    EXPECT_NEAR(node->getBoundingBox().getMinX(), 27.0f, 0.2f);
}

TEST_F(SkeletonAnimationTest, UnreadableFilesGiveNoNodeAndOneLine) {
    // Writes the full rig, so that in each case just one of the two files is absent and the
    // message must name the right one.
    writeRig();
    const struct {
        std::string json, atlas, message;
    } cases[] = {
        {m_dir.file("rig.json"), m_dir.file("none.atlas"), "atlas: file not found"},
        {m_dir.file("none.json"), m_dir.file("rig.atlas"), "skeleton: " + m_dir.file("none.json") + ": file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        testing_support::LogCapture log;
        EXPECT_EQ(SkeletonAnimation::createWithJsonFile(c.json, c.atlas), nullptr);
        // Counts every engine line, not only those with the expected prefix, so a follow-up error
        // from the other loader would be noticed.
        EXPECT_EQ(log.count("D/eng:"), 1u);
        EXPECT_TRUE(log.contains(c.message));
    }
    EXPECT_EQ(SkeletonAnimation::createWithData(nullptr), nullptr);
}

}  // namespace
