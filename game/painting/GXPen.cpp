// GXPen: creation, appearance, colour variation and rotation settings.

#include "game/painting/GXPen.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/render/RenderTexture.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

bool validScale(float scale) {
    return std::isfinite(scale) && scale > 0.0f;
}

}  // namespace

// The returned pen is autoreleased, so a caller that keeps it must retain it or add it to a
// parent.
GXPen* GXPen::create(const std::string& fileName) {
    auto* pen = new (std::nothrow) GXPen();
    if (pen && pen->initWithFile(fileName)) {
        pen->autorelease();
        return pen;
    }
    delete pen;
    return nullptr;
}

GXPen::~GXPen() = default;

bool GXPen::initWithFile(const std::string& fileName) {
    if (!eng::Node::init()) return false;
    // A null stamp does not fail the init: the pen still exists, and the setters and getters below
    // test m_stamp before they use it.
    m_stamp = GXPenSprite::create(fileName);  // the sprite's own failure is logged by the engine
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(false);
    m_penImageFileName = fileName;
    return true;
}

GXPen* GXPen::clone() {
    GXPen* copy = create(m_penImageFileName);
    if (!copy) return nullptr;
    // setPenSize collapses the size range to one value, so the limits must be copied after it.
    // With a random size, getPenSize gives the scale of the latest stamp.
    copy->setPenSize(getPenSize());
    copy->m_minPenSize = m_minPenSize;
    copy->m_maxPenSize = m_maxPenSize;
    copy->setPenColor(getPenColor());
    copy->setPenOpacity(getPenOpacity());
    copy->setPenRotate(getPenRotation());
    copy->setPenBlendMode(getPenBlendMode());
    copy->m_drawStep = m_drawStep;
    return copy;
}

void GXPen::setDrawContinuousLineRender(eng::RenderTexture* render) {
    // Swap the layer only between draws: endDraw ends whatever m_lineRender holds at that moment,
    // which has to be the one beginDraw began.
    m_lineRender.reset(render);
}

// ---- appearance ----

void GXPen::setPenSize(float scale) {
    if (!validScale(scale)) {
        gxLog("setPenSize", "the size must be above 0");
        return;
    }
    if (m_stamp) m_stamp->setScale(scale);
    // Equal limits switch random sizing off, since applyStampVariation rescales the stamp only
    // when they differ.
    m_minPenSize = m_maxPenSize = scale;
}

float GXPen::getPenSize() const {
    return m_stamp ? m_stamp->getScaleX() : m_maxPenSize;
}

void GXPen::setRandomPenSize(float minScale, float maxScale) {
    if (!validScale(minScale) || !validScale(maxScale)) {
        gxLog("setRandomPenSize", "the sizes must be above 0");
        return;
    }
    // applyStampVariation leaves the scale alone for equal limits, so it has to be set here.
    // Unequal limits take effect with the next stamp.
    if (minScale == maxScale) {
        setPenSize(minScale);
        return;
    }
    m_minPenSize = minScale;
    m_maxPenSize = maxScale;
}

void GXPen::setPenColor(const eng::Color3B& color) {
    if (m_stamp) m_stamp->setColor(color);
}

eng::Color3B GXPen::getPenColor() const {
    return m_stamp ? m_stamp->getColor() : eng::Color3B::WHITE;
}

void GXPen::setPenOpacity(uint8_t opacity) {
    if (m_stamp) m_stamp->setOpacity(opacity);
}

uint8_t GXPen::getPenOpacity() const {
    return m_stamp ? m_stamp->getOpacity() : 255;
}

void GXPen::setPenRotate(float degrees) {
    if (m_stamp) m_stamp->setRotation(degrees);
}

float GXPen::getPenRotation() const {
    return m_stamp ? m_stamp->getRotation() : 0.0f;
}

void GXPen::setPenBlendMode(const eng::BlendFunc& blend) {
    if (m_stamp) m_stamp->setBlendFunc(blend);
}

eng::BlendFunc GXPen::getPenBlendMode() const {
    return m_stamp ? m_stamp->getBlendFunc() : eng::BlendFunc::ALPHA_PREMULTIPLIED;
}

void GXPen::setPenEraserMode(bool on) {
    // The source adds nothing and the target keeps 1 - alpha of itself: a stamp alpha of 255
    // clears it, 51 leaves 80 percent.
    setPenBlendMode(on ? eng::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA}
                       : eng::BlendFunc::ALPHA_PREMULTIPLIED);
}

void GXPen::setAntiAliasTexParameters() {
    if (m_stamp && m_stamp->getTexture()) m_stamp->getTexture()->setAntiAliasTexParameters();
}

float GXPen::getPenTextureSize() const {
    if (!m_stamp) return 0.0f;
    const eng::Size size = m_stamp->getContentSize();
    return std::max(size.width, size.height) * m_stamp->getScaleX();
}

void GXPen::setDrawStep(int step) {
    if (step > 0) m_drawStep = step;
}

// ---- colour variation ----

void GXPen::setSmoothPenColorEveryPoint(bool on, int steps) {
    m_smoothColorEveryPoint = on;
    m_smoothSteps = steps;
    if (on) randomSmoothPenColor();
}

eng::Color3B GXPen::getPenRandomColor() const {
    if (!m_penColorArray.empty()) return m_penColorArray[GXUtils::randomInt(int(m_penColorArray.size()))];
    return eng::Color3B(uint8_t(GXUtils::randomInt(256)), uint8_t(GXUtils::randomInt(256)),
                        uint8_t(GXUtils::randomInt(256)));
}

void GXPen::randomPenColor() {
    // Smooth mode moves only the position in the cycle; the colour stays until the next stamp asks
    // getNextSmoothPenColor.
    if (m_smoothColorEveryPoint) {
        randomSmoothPenColor();
    } else {
        setPenColor(getPenRandomColor());
    }
}

void GXPen::randomSmoothPenColor() {
    m_smoothColorIndex = GXUtils::randomInt(int(m_penColorArray.size()));
    m_smoothStepIndex = GXUtils::randomInt(smoothSteps());
}

// Needs a non-empty palette and a valid colorIndex. The last entry blends back into the first.
// With 4 steps, going from 100 to 200 gives 125 at step 1 and exactly 200 at step 4.
eng::Color3B GXPen::smoothColorAt(int colorIndex, int stepIndex) const {
    const int count = int(m_penColorArray.size());
    const eng::Color3B& from = m_penColorArray[colorIndex];
    const eng::Color3B& to = m_penColorArray[(colorIndex + 1) % count];
    const double t = double(stepIndex) / smoothSteps();
    auto mix = [t](uint8_t a, uint8_t b) { return uint8_t(a + (b - a) * t); };
    return eng::Color3B(mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b));
}

eng::Color3B GXPen::getNextSmoothPenColor() {
    if (m_penColorArray.empty()) return eng::Color3B::WHITE;
    // The position advances before it is read. With 4 steps it runs 0..4, and since step 4 already
    // equals the next entry's step 0, a full palette colour lasts two stamps.
    if (++m_smoothStepIndex > smoothSteps()) {
        m_smoothStepIndex = 0;
        m_smoothColorIndex = (m_smoothColorIndex + 1) % int(m_penColorArray.size());
    }
    return smoothColorAt(m_smoothColorIndex, m_smoothStepIndex);
}

void GXPen::setSmoothPenColor(int64_t index, int64_t step) {
    if (m_penColorArray.empty()) return;
    // A transition holds steps + 1 positions (0..steps), as the cycle of getNextSmoothPenColor.
    const int64_t perColor = smoothSteps() + 1;
    const int64_t count = int64_t(m_penColorArray.size());
    int64_t position = (index % count) * perColor + step % (perColor * count);
    // The remainder keeps the sign of its left operand, so the cycle length is added to make it
    // non-negative. With 3 colours and 4 steps the cycle has 15 positions: index 1, step 7 gives
    // 12, entry 2 at step 2; index 0, step -1 gives 14, entry 2 at step 4.
    position = ((position % (perColor * count)) + perColor * count) % (perColor * count);
    m_smoothColorIndex = int(position / perColor);
    m_smoothStepIndex = int(position % perColor);
    setPenColor(smoothColorAt(m_smoothColorIndex, m_smoothStepIndex));
}

void GXPen::backupPenColor() {
    // There is one slot, so a second backup replaces the first.
    m_backupColor = getPenColor();
    m_backupSmoothColorIndex = m_smoothColorIndex;
    m_backupSmoothStepIndex = m_smoothStepIndex;
}

void GXPen::restorePenColor() {
    setPenColor(m_backupColor);
    m_smoothColorIndex = m_backupSmoothColorIndex;
    m_smoothStepIndex = m_backupSmoothStepIndex;
}

// ---- rotation ----

void GXPen::setRandomPenRotate(bool on, int range) {
    m_randomRotate = on;
    // A range of 0 leaves random turning without effect, and auto-rotation then applies if it is
    // on.
    m_randomRotateRange = std::abs(range);
}

void GXPen::setPenAutoRotate(bool on) {
    m_penAutoRotate = on;
}

// A strict comparison, as std::sort requires; neither node may be null.
bool compareNodeByPositionX(const eng::Node* a, const eng::Node* b) {
    return a->getPosition().x < b->getPosition().x;
}

bool compareNodeByPositionY(const eng::Node* a, const eng::Node* b) {
    return a->getPosition().y < b->getPosition().y;
}
