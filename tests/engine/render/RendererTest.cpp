/*
 * Checks how the renderer orders, batches, clips and draws queued commands, by reading back pixels
 * and the batch and vertex counters. A test opens a frame with begin(), records commands through
 * quad() or addCommand(), then calls finish(), which renders and closes the frame. Only after that
 * are the counters and the screen compared with expected values. Textures and quad storage are
 * shared through the fixture. Quads are placed with y counted from the bottom, while pixels are
 * read back with rows counted from the top, so many probes look vertically flipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestTextures.h"

using eng::BlendFunc;
using eng::Color4B;
using eng::Mat4;
using eng::Quad;
using eng::Rect;
using eng::RefPtr;
using eng::Texture2D;
using testing_support::colorNear;
using testing_support::pixelAt;
using testing_support::quadFor;
using testing_support::solidTexture;

namespace {

const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);
const Color4B kBlack(0, 0, 0, 255);
constexpr float kSize = testing_support::GLTest::kScreenSize;

class RendererTest : public testing_support::GLTest {
protected:
    // The base set-up runs first because creating textures needs a GL context. The RefPtr members
    // keep the three textures alive after the autorelease pool lets go of them.
    void SetUp() override {
        GLTest::SetUp();
        m_red = solidTexture(kRed);
        m_green = solidTexture(kGreen);
        m_blue = solidTexture(kBlue);
    }
    // The projection maps one unit to one pixel with the origin at the bottom left, so rectangles
    // in the tests can be read directly as screen areas.
    void begin() {
        renderer()->beginFrame(Rect(0, 0, kSize, kSize), Mat4::orthographic(0, kSize, 0, kSize, -1024, 1024));
    }
    // render() draws the queue and endFrame() closes the frame. Tests read the counters after this
    // call, so they describe the frame just finished.
    void finish() {
        renderer()->render();
        renderer()->endFrame();
    }
    // A quad over `rect` with `texture`, recorded now.
    void quad(Texture2D* texture, const Rect& rect, float z = 0.0f, BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED,
              eng::ProgramState* state = nullptr) {
        // Growing the vector can move the quads recorded before. That does no harm because
        // addCommand takes up the vertices at once, so the pointer set below is needed only until
        // addCommand returns.
        m_quads.push_back(quadFor(rect));
        eng::QuadCommand command;
        command.globalZ = z;
        command.texture = texture;
        command.blend = blend;
        command.programState = state;
        command.quads = &m_quads.back();
        command.quadCount = 1;
        renderer()->addCommand(command);
    }
    // Backing store for the quads and triangles that commands point into while they are being
    // added.
    std::vector<Quad> m_quads = std::vector<Quad>();
    RefPtr<Texture2D> m_red, m_green, m_blue;
};

// Each case records its steps in one frame and compares the number of draw calls. A new batch is
// expected whenever texture, blend or program state differs from the previous drawn command, or
// when a custom command stands between two draws.
TEST_F(RendererTest, ConsecutiveDrawsShareADrawCallOnlyWhileTextureProgramStateAndBlendMatch) {
    RefPtr<eng::ProgramState> stateA(eng::ProgramState::create(nullptr));
    RefPtr<eng::ProgramState> stateB(eng::ProgramState::create(nullptr));
    struct Step {
        char texture;        // 'r', 'g'
        char blend;          // 'p' premultiplied, 'a' additive
        char state;          // '-', 'A', 'B'
        char kind;           // 'q' quad, 't' triangles, 'c' custom command
        float z;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        unsigned batches;
    };
    // In "texture change" the runs are red red, green, red, which makes 3 batches. In "sorting
    // joins" the green quad at z 0 is drawn first and the two reds at z 1 become neighbours,
    // giving 2 batches where the recording order would give 3. The custom command splits its
    // neighbours but is not counted as a batch itself.
    const Case cases[] = {
        {"same state", {{'r', 'p', '-', 'q', 0}, {'r', 'p', '-', 'q', 0}, {'r', 'p', '-', 'q', 0}}, 1},
        {"texture change", {{'r', 'p', '-', 'q', 0}, {'r', 'p', '-', 'q', 0}, {'g', 'p', '-', 'q', 0}, {'r', 'p', '-', 'q', 0}}, 3},
        {"blend change", {{'r', 'p', '-', 'q', 0}, {'r', 'a', '-', 'q', 0}}, 2},
        {"program state", {{'r', 'p', '-', 'q', 0}, {'r', 'p', 'A', 'q', 0}, {'r', 'p', 'A', 'q', 0}, {'r', 'p', 'B', 'q', 0}}, 3},
        {"quads with triangles", {{'r', 'p', '-', 'q', 0}, {'r', 'p', '-', 't', 0}, {'r', 'p', '-', 'q', 0}}, 1},
        {"custom command between", {{'r', 'p', '-', 'q', 0}, {'r', 'p', '-', 'c', 0}, {'r', 'p', '-', 'q', 0}}, 2},
        {"sorting joins", {{'r', 'p', '-', 'q', 1}, {'g', 'p', '-', 'q', 0}, {'r', 'p', '-', 'q', 1}}, 2},
    };
    const uint16_t indices[] = {0, 1, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_quads.clear();
        begin();
        size_t vertices = 0;
        for (const Step& s : c.steps) {
            Texture2D* texture = s.texture == 'r' ? m_red.get() : m_green.get();
            BlendFunc blend = s.blend == 'p' ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ADDITIVE;
            eng::ProgramState* state = s.state == 'A' ? stateA.get() : s.state == 'B' ? stateB.get() : nullptr;
            if (s.kind == 'q') {
                quad(texture, Rect(0, 0, 8, 8), s.z, blend, state);
                vertices += 4;
            } else if (s.kind == 't') {
                m_quads.push_back(quadFor(Rect(0, 0, 8, 8)));
                eng::TrianglesCommand command;
                command.globalZ = s.z;
                command.texture = texture;
                command.blend = blend;
                // The quad is read as a plain vertex array starting at bl, so the three indices
                // pick its first three corners. This relies on bl being the first member of Quad
                // with the other corners right behind it.
                command.vertices = &m_quads.back().bl;
                command.vertexCount = 3;
                command.indices = indices;
                command.indexCount = 3;
                renderer()->addCommand(command);
                vertices += 3;
            } else {
                // The empty callback draws nothing and adds no vertices; its presence alone must
                // end the running batch.
                renderer()->addCommand(eng::CustomCommand{s.z, [] {}});
            }
        }
        finish();
        // The counters must start again with each frame, since every case runs in its own frame
        // and expects only its own totals.
        EXPECT_EQ(renderer()->getDrawnBatches(), c.batches);
        EXPECT_EQ(renderer()->getDrawnVertices(), vertices);
    }
}

TEST_F(RendererTest, BatchesSharingOneUploadEachDrawTheirOwnVertices) {
    // Quads, then triangles whose three vertices leave the next batch at an odd vertex offset, then
    // quads again with the second texture: all between the same two flush points.
    begin();
    // The two red quads fill vertices 0 to 7 and the triangle 8 to 10, so the blue quads start at
    // vertex 11, which is no multiple of four. A batch drawn with a wrong base offset would put
    // its colour in the wrong place.
    quad(m_red.get(), Rect(0, 0, 32, 32));
    quad(m_red.get(), Rect(0, 96, 32, 32));
    m_quads.push_back(quadFor(Rect(48, 0, 32, 128)));   // a tall triangle: bl, br, tl
    const uint16_t indices[] = {0, 1, 2};
    eng::TrianglesCommand triangles;
    triangles.texture = m_green.get();
    triangles.blend = BlendFunc::ALPHA_PREMULTIPLIED;
    triangles.vertices = &m_quads.back().bl;
    triangles.vertexCount = 3;
    triangles.indices = indices;
    triangles.indexCount = 3;
    renderer()->addCommand(triangles);
    quad(m_blue.get(), Rect(96, 0, 32, 32));
    quad(m_blue.get(), Rect(96, 96, 32, 32));
    finish();
    // The triangle has corners (48, 0), (80, 0) and (48, 128). At half height its slanted edge
    // lies near x 64.1, so the probe at x 52 is green, while those at x 64 and 76 are black
    // although they lie inside the rectangle the triangle was cut from.
    EXPECT_EQ(renderer()->getDrawnBatches(), 3u);
    RefPtr<eng::Image> screen = readScreen();
    const struct {
        int x, y;
        Color4B color;
    } probes[] = {{16, 16, kRed}, {16, 112, kRed}, {52, 64, kGreen}, {76, 64, kBlack},
                  {112, 16, kBlue}, {112, 112, kBlue}, {64, 64, kBlack}};
    for (const auto& probe : probes) {
        SCOPED_TRACE(std::to_string(probe.x) + "," + std::to_string(probe.y));
        EXPECT_TRUE(colorNear(pixelAt(*screen, probe.x, probe.y), probe.color));
    }
}

// The drawing order is green at -1, then red and blue at 0 in the order they were recorded.
// Sorting must therefore be stable, or the strip where red and blue overlap could come out either
// way.
TEST_F(RendererTest, GlobalZSortsStablyAndTiesKeepTheOrderOfRecording) {
    begin();
    quad(m_red.get(), Rect(0, 0, 80, kSize), 0.0f);
    quad(m_green.get(), Rect(0, 0, kSize, kSize), -1.0f);   // recorded later, drawn first
    quad(m_blue.get(), Rect(48, 0, 80, kSize), 0.0f);       // same z as red: drawn after it
    finish();
    RefPtr<eng::Image> screen = readScreen();
    EXPECT_TRUE(colorNear(pixelAt(*screen, 20, 64), kRed));
    // Red covers x 0 to 80 and blue x 48 to 128, so x 64 lies in both and shows which was drawn
    // last. At x 20 and 40 only red lies over the green.
    EXPECT_TRUE(colorNear(pixelAt(*screen, 64, 64), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(*screen, 127, 64), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(*screen, 40, 10), kRed));
}

TEST_F(RendererTest, AGroupSortsItsOwnQueueAndDrawsInItsParentsPlace) {
    begin();
    // The group takes one place in the parent queue at z 1, above the red quad at 0. The -5 inside
    // is compared only with other commands of the group; in one shared queue it would put green
    // beneath red.
    renderer()->pushGroup(1.0f);
    quad(m_green.get(), Rect(0, 0, kSize, kSize), -5.0f);   // low inside, but the group is above
    renderer()->popGroup();
    quad(m_red.get(), Rect(0, 0, kSize, kSize), 0.0f);
    finish();
    EXPECT_TRUE(colorNear(pixelAt(*readScreen(), 64, 64), kGreen));
}

// Callbacks run during render(), not when they are added, and the log they write shows the order.
// B at -1 comes first, the target's block follows, and A and C tie at 2 and keep their recording
// order.
TEST_F(RendererTest, CustomCommandsRunInSortedOrderAndSeeTheCurrentTarget) {
    std::vector<std::string> order;
    RefPtr<eng::RenderTexture> target(eng::RenderTexture::create(32, 16));
    ASSERT_TRUE(target);
    begin();
    renderer()->addCommand(eng::CustomCommand{2.0f, [&] { order.push_back("A"); }});
    renderer()->addCommand(eng::CustomCommand{-1.0f, [&] {
        // The viewport is read when the callback runs, so it shows the target bound at that
        // moment: 128 wide for the screen here, and 32x16 between the target's begin and end.
        order.push_back("B " + std::to_string(int(renderer()->getViewport().size.width)));
    }});
    renderer()->addCommand(eng::CustomCommand{2.0f, [&] { order.push_back("C"); }});
    target->begin();
    renderer()->addCommand(eng::CustomCommand{0.0f, [&] {
        const eng::Rect& v = renderer()->getViewport();
        order.push_back("in target " + std::to_string(int(v.size.width)) + "x" + std::to_string(int(v.size.height)));
    }});
    target->end();
    finish();
    const std::vector<std::string> expected = {"B 128", "in target 32x16", "A", "C"};
    EXPECT_EQ(order, expected);
}

TEST_F(RendererTest, ScissorClipsWhatFollowsAndNestedBoxesIntersect) {
    begin();
    // Scissor changes are queued commands too. They and the quads all use z 0, so the stable sort
    // keeps each quad between the begin and end recorded around it; a different z would move a
    // quad out of its box.
    renderer()->addScissorBegin(0, Rect(0, 0, 64, kSize), false);
    quad(m_red.get(), Rect(0, 0, kSize, kSize));
    // The outer box spans x 0 to 64 and this one x 32 to 128, so both allow only x 32 to 64. The
    // upper limit y 64 comes from this box alone.
    renderer()->addScissorBegin(0, Rect(32, 0, 96, 64), true);    // leaves x 32..64, y 0..64
    quad(m_green.get(), Rect(0, 0, kSize, kSize));
    renderer()->addScissorEnd(0);
    renderer()->addScissorEnd(0);
    quad(m_blue.get(), Rect(100, 100, 20, 20));                    // after the end: unclipped
    finish();
    RefPtr<eng::Image> screen = readScreen();
    // Rows count from the top: y = 100 on screen is row 27.
    EXPECT_TRUE(colorNear(pixelAt(*screen, 10, 100), kRed));
    // Row 100 is about y 27, inside the inner box, while row 20 is about y 107, above its limit of
    // 64, where the red from the outer box remains.
    EXPECT_TRUE(colorNear(pixelAt(*screen, 48, 100), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(*screen, 48, 20), kRed));      // above the inner box
    EXPECT_TRUE(colorNear(pixelAt(*screen, 90, 100), kBlack));   // outside both boxes
    EXPECT_TRUE(colorNear(pixelAt(*screen, 110, 20), kBlue));
    EXPECT_FALSE(renderer()->isScissorEnabled());
}

// render() with an open group must log, draw nothing and keep the queue. Once the group is closed,
// the same quad is drawn by the normal finish().
TEST_F(RendererTest, RenderIsRefusedWhileAGroupIsOpen) {
    begin();
    renderer()->pushGroup(0);
    quad(m_red.get(), Rect(0, 0, kSize, kSize));
    testing_support::LogCapture log;
    renderer()->render();
    EXPECT_TRUE(log.contains("group(s) still open"));
    EXPECT_TRUE(colorNear(pixelAt(*readScreen(), 64, 64), kBlack));
    renderer()->popGroup();
    finish();
    EXPECT_TRUE(colorNear(pixelAt(*readScreen(), 64, 64), kRed));
}

// Sixteen-bit indices reach 65536 vertices, which is 16384 quads. The 20000 quads need 80000
// vertices, so one command has to become two draw calls without losing any vertices.
TEST_F(RendererTest, AHugeQuadCommandIsSplitToFitSixteenBitIndices) {
    const size_t count = 20000;
    std::vector<Quad> quads(count, quadFor(Rect(0, 0, kSize, kSize)));
    begin();
    eng::QuadCommand command;
    command.texture = m_blue.get();
    command.quads = quads.data();
    command.quadCount = count;
    renderer()->addCommand(command);
    finish();
    EXPECT_EQ(renderer()->getDrawnBatches(), 2u);
    EXPECT_EQ(renderer()->getDrawnVertices(), count * 4);
    EXPECT_TRUE(colorNear(pixelAt(*readScreen(), 64, 64), kBlue));
}

TEST_F(RendererTest, TheTransformIsAppliedWhenTheCommandIsAdded) {
    Quad local = quadFor(Rect(0, 0, 10, 10));
    // The scale applies first and the translation second, so the local square 0 to 10 becomes 0 to
    // 20 and then 100 to 120 on both axes. In the other order it would land at 200 and beyond, off
    // the screen.
    Mat4 transform = Mat4::translation(100, 100) * Mat4::scale(2, 2);
    const Color4B navy(0, 0, 64, 255);
    renderer()->setClearColor(eng::Color4F(navy));
    begin();
    eng::QuadCommand command;
    command.texture = m_green.get();
    command.quads = &local;
    command.quadCount = 1;
    command.transform = &transform;
    renderer()->addCommand(command);
    local = quadFor(Rect(0, 0, 1, 1));         // changing the source afterwards changes nothing
    transform = Mat4::IDENTITY;
    finish();
    RefPtr<eng::Image> screen = readScreen();
    EXPECT_TRUE(colorNear(pixelAt(*screen, 110, 128 - 110), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(*screen, 98, 128 - 110), navy));
    // This bottom left pixel is exactly what the changed quad and the identity transform would
    // cover, so navy here proves that neither change reached the queued command.
    EXPECT_TRUE(colorNear(pixelAt(*screen, 0, 127), navy));
}

TEST_F(RendererTest, TexturesNamedByQueuedCommandsStayAliveUntilDrawn) {
    Texture2D* texture = solidTexture(kGreen);
    // This reference outlives the clearing of the pool on the next line. Without it the texture
    // would be destroyed before it could be queued.
    texture->retain();
    eng::AutoreleasePool::current().clear();
    begin();
    quad(texture, Rect(0, 0, kSize, kSize));
    texture->release();      // the queue holds the last reference now
    finish();
    EXPECT_TRUE(colorNear(pixelAt(*readScreen(), 64, 64), kGreen));
}

TEST_F(RendererTest, ImmediateBlocksRunAtOnceAndLeaveTheFramesQueueAlone) {
    RefPtr<eng::RenderTexture> target(eng::RenderTexture::create(16, 16));
    ASSERT_TRUE(target);
    begin();
    quad(m_red.get(), Rect(0, 0, kSize, kSize));
    // In immediate mode the block between begin() and end() is drawn without waiting for the
    // frame's render(). That is why the target can be read right after end() while the red quad is
    // still queued.
    target->setImmediateMode(true);
    target->begin();
    quad(m_green.get(), Rect(0, 0, 16, 16));
    target->end();
    RefPtr<eng::Image> picture(eng::Image::create());
    ASSERT_TRUE(target->readPixels(*picture));
    EXPECT_TRUE(colorNear(pixelAt(*picture, 8, 8), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(*readScreen(), 64, 64), kBlack));   // the red quad still waits
    finish();
    EXPECT_TRUE(colorNear(pixelAt(*readScreen(), 64, 64), kRed));
}

TEST_F(RendererTest, TrianglesThatCannotBeDrawnAreDroppedWithALogLine) {
    std::vector<eng::Vertex> vertices(4);
    const uint16_t indices[] = {0, 1, 2, 3};
    begin();
    testing_support::LogCapture log;
    eng::TrianglesCommand command;
    command.vertices = vertices.data();
    command.vertexCount = vertices.size();
    command.indices = indices;
    // Four indices make one triangle and a leftover, so the command is refused even though each
    // index is valid.
    command.indexCount = 4;                   // not whole triangles
    renderer()->addCommand(command);
    // The vertices are numbered 0 to 3, so index 4 is the first one out of range. The count is a
    // proper triangle this time, which leaves the range as the only reason to refuse.
    const uint16_t beyond[] = {0, 1, 4};      // an index past the vertices
    command.indices = beyond;
    command.indexCount = 3;
    renderer()->addCommand(command);
    finish();
    // One log line is expected per refused command, and with both dropped the frame has no batch
    // at all.
    EXPECT_EQ(log.count("TrianglesCommand"), 2u);
    EXPECT_EQ(renderer()->getDrawnBatches(), 0u);
}

}  // namespace
