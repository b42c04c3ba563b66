/*
 * Gives each test an engine that draws on one shared offscreen GL context, and turns what was
 * drawn into images that can be checked. SetUp needs the context current before the director and
 * renderer are put together, and TearDown takes them apart again in a fixed order. Pixels come
 * back either from renderNode's own texture or from the screen through readScreen, which
 * drawFullScreen also uses. Both put the top row first, which is how pixelAt addresses them.
 */
#include "tests/support/GLTestFixture.h"

#include <cstdlib>
#include <sstream>

#include "engine/io/FileUtils.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "tests/support/TestTextures.h"

namespace testing_support {

namespace {

// The static local is initialised on the first call only, so a failed creation is remembered as
// null and not retried for later tests.
eng::EglHeadlessContext* sharedContext() {
    static std::unique_ptr<eng::EglHeadlessContext> context =
        eng::EglHeadlessContext::create(GLTest::kScreenSize, GLTest::kScreenSize);
    return context.get();
}

}  // namespace

void GLTest::SetUp() {
    eng::EglHeadlessContext* context = sharedContext();
    ASSERT_NE(context, nullptr) << "no headless GL context (is Mesa's EGL installed?)";
    ASSERT_TRUE(context->makeCurrent());
    ManualClockTest::SetUp();
    // Frame and design sizes are equal, so one design unit is one pixel.
    m_director->setFrameSize(eng::Size(kScreenSize, kScreenSize));
    m_director->setDesignResolutionSize(kScreenSize, kScreenSize, eng::ResolutionPolicy::ExactFit);
    m_renderer = std::make_unique<eng::Renderer>();
    // The director gets a raw pointer while the fixture keeps ownership, so the renderer has to
    // outlive the director.
    m_director->setRenderer(m_renderer.get());
}

void GLTest::TearDown() {
    eng::TextureCache::destroyInstance();
    eng::SpriteFrameCache::destroyInstance();
    // This destroys the director, which still points at the renderer; only after it can m_renderer
    // be reset.
    ManualClockTest::TearDown();
    m_renderer.reset();
    eng::GLProgramCache::destroyInstance();
    eng::FileUtils::destroyInstance();
    // The flag is class-wide, so a test that switched it off would otherwise change how later
    // tests load PNGs.
    eng::Image::setPNGPremultipliedAlphaEnabled(true);
}

eng::RefPtr<eng::Image> GLTest::renderNode(eng::Node* node, int width, int height, const eng::Color4F& background) {
    eng::RefPtr<eng::RenderTexture> target(eng::RenderTexture::create(width, height));
    eng::RefPtr<eng::Image> image(eng::Image::create());
    // Without a target the caller gets the image object unfilled, not an error.
    if (!target) return image;
    target->setImmediateMode(true);
    target->beginWithClear(background.r, background.g, background.b, background.a);
    node->visit(m_renderer.get(), eng::Mat4::IDENTITY, eng::Node::FLAGS_TRANSFORM_DIRTY);
    target->end();
    target->readPixels(*image, true);
    return image;
}

eng::RefPtr<eng::Image> GLTest::readScreen() {
    eng::RefPtr<eng::Image> image(eng::Image::create());
    image->initWithSize(kScreenSize, kScreenSize);
    // glReadPixels takes from the bound framebuffer, so one left bound by earlier drawing would be
    // read instead of the screen.
    eng::GLStateCache::get().bindFramebuffer(0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kScreenSize, kScreenSize, GL_RGBA, GL_UNSIGNED_BYTE, image->getData());
    // GL returns the bottom row first.
    image->flipVertically();
    return image;
}

eng::RefPtr<eng::Image> GLTest::drawFullScreen(eng::Texture2D* texture, eng::ProgramState* state) {
    const float size = kScreenSize;
    eng::Quad quad = quadFor(eng::Rect(0, 0, size, size));
    // The projection spans the same 0 to 128 units as the quad, so the quad's edges land on the
    // screen's edges.
    renderer()->beginFrame(eng::Rect(0, 0, size, size), eng::Mat4::orthographic(0, size, 0, size, -1, 1));
    eng::QuadCommand command;
    command.texture = texture;
    command.programState = state;
    command.blend = eng::BlendFunc::DISABLE;
    // The command only points at the local quad, which has to stay alive until render() has run.
    command.quads = &quad;
    command.quadCount = 1;
    renderer()->addCommand(command);
    renderer()->render();
    renderer()->endFrame();
    return readScreen();
}

eng::Color4B pixelAt(const eng::Image& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.getWidth() || y >= image.getHeight()) return eng::Color4B(0, 0, 0, 0);
    // Four bytes per pixel, rows without padding: in a 128-wide image, (2, 1) starts at byte (128
    // + 2) * 4 = 520.
    const uint8_t* p = image.getData() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return eng::Color4B(p[0], p[1], p[2], p[3]);
}

::testing::AssertionResult colorNear(const eng::Color4B& actual, const eng::Color4B& expected, int tolerance) {
    // The int parameters keep the subtraction signed, and the limit is inclusive: 10 and 12 are
    // near at tolerance 2.
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream text;
    // The int casts make the stream print numbers; a uint8_t would come out as a character.
    text << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
         << ") is not within " << tolerance << " of (" << int(expected.r) << ", " << int(expected.g) << ", "
         << int(expected.b) << ", " << int(expected.a) << ")";
    return ::testing::AssertionFailure() << text.str();
}

}  // namespace testing_support
