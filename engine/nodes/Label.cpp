/*
 * Turns a string and its settings into textured quads in stages. Setters store a value, then call
 * updateLayout when positions may change, or only mark the quads dirty when just colours or the
 * shadow do. layOut wraps the text and records a glyph pointer and pen position for each visible
 * letter; draw rebuilds the quads from those letters if they are dirty and submits one command per
 * batch. The letters point at glyphs owned by the current font, so a font change needs a new
 * layout before the next draw.
 */
#include "engine/nodes/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/TextLayout.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

bool isFontFileName(const std::string& name) {
    std::string ext = FileUtils::getFileExtension(name);
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// A font file or family to a file path; the default font, with one log line, when neither exists.
std::string resolveFont(const std::string& name) {
    // An empty name must not take this shortcut: the default path is itself "" when no default
    // font is found, and the two would match.
    if (!name.empty() && name == FontAtlas::defaultFontPath()) return name;  // found once already
    std::string path;
    FileUtils* files = FileUtils::getInstance();
    if (isFontFileName(name) && files->isFileExist(name)) path = files->fullPathForFilename(name);
    // Also reached by a name that ends like a font file but does not exist; it is then tried as a
    // family.
    if (path.empty()) path = FontAtlas::findFamily(name);
    if (path.empty()) {
        engineLog("Label", "font " + name + " not found, using the default font");
        path = FontAtlas::defaultFontPath();
    }
    return path;
}

Label* makeLabel(Label* label) {
    label->autorelease();
    return label;
}

}  // namespace

// ---- creation ----

Label* Label::createWithTTF(const std::string& text, const std::string& fontFileOrFamily, float size,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The fields are set directly, not through the setters, so that the text is laid out once, at
    // the end.
    auto* label = new Label();
    label->init();
    label->m_hAlignment = hAlignment;
    label->m_vAlignment = vAlignment;
    label->m_dimensions = dimensions;
    label->m_text = text;
    // A path that resolves may still not open as a font, hence the second try. If that fails too,
    // m_atlas stays null and the layout gives an empty label of size zero.
    if (!label->setTTF(resolveFont(fontFileOrFamily), size)) label->setTTF(FontAtlas::defaultFontPath(), size);
    label->updateLayout();
    return makeLabel(label);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& family, float size,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createWithTTF(text, family, size, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               float maxLineWidth) {
    auto* label = new Label();
    label->init();
    label->m_bitmapFont = BitmapFont::get(fntFile);
    label->m_hAlignment = hAlignment;
    label->m_maxLineWidth = maxLineWidth;
    label->m_text = text;
    label->updateLayout();
    return makeLabel(label);
}

// Changes the fields only once the atlas exists, so a failure keeps the former font. The atlas is
// chosen by the current m_outline, which must be set beforehand. Does not lay out; callers do
// that.
bool Label::setTTF(const std::string& fontPath, float size) {
    FontAtlas* atlas = FontAtlas::get(fontPath, size, m_outline);
    if (!atlas) return false;
    m_atlas = atlas;
    m_fontPath = fontPath;
    m_fontSize = size;
    return true;
}

// ---- font ----

void Label::setFont(const std::string& fontFileOrFamily, float size) {
    if (fontFileOrFamily.empty() && !m_bitmapFont && m_atlas && size == m_fontSize) return;
    std::string path = fontFileOrFamily.empty() && !m_fontPath.empty() ? m_fontPath : resolveFont(fontFileOrFamily);
    // When both fonts fail, the return comes before the bitmap font is dropped, so the label keeps
    // what it had.
    if (!setTTF(path, size) && !setTTF(FontAtlas::defaultFontPath(), size)) return;
    m_bitmapFont.reset();
    updateLayout();
}

// The atlas has to go because glyphFor and getLineHeight prefer it to the bitmap font. The outline
// goes too: glyphFor ignores `outlined` for bitmap fonts, so layOut would add the plain glyphs a
// second time as strokes.
void Label::setBMFontFile(const std::string& fntFile) {
    m_bitmapFont = BitmapFont::get(fntFile);
    m_atlas.reset();
    m_fontPath.clear();
    m_outline = 0.0f;
    updateLayout();
}

// ---- setters ----

void Label::setString(const std::string& text) {
    if (text == m_text) return;
    m_text = text;
    updateLayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    updateLayout();
}

void Label::setMaxLineWidth(float width) {
    m_maxLineWidth = std::max(0.0f, width);
    updateLayout();
}

void Label::setDimensions(float width, float height) {
    m_dimensions = Size(std::max(0.0f, width), std::max(0.0f, height));
    updateLayout();
}

void Label::setLineHeight(float height) {
    m_lineHeight = std::max(0.0f, height);
    updateLayout();
}

float Label::getLineHeight() const {
    if (m_lineHeight > 0.0f) return m_lineHeight;
    if (m_atlas) return m_atlas->getLineHeight();
    return m_bitmapFont ? m_bitmapFont->getLineHeight() : 0.0f;
}

// Colour lives only in the vertices, so the letters stay valid and no new layout is needed.
void Label::setTextColor(const Color4B& color) {
    m_textColor = color;
    m_quadsDirty = true;
}

void Label::setOutline(const Color4B& color, float px) {
    m_outlineColor = color;
    // Must precede setTTF, which asks for the atlas of this outline width.
    m_outline = m_atlas ? std::max(0.0f, px) : 0.0f;
    if (m_atlas) setTTF(m_fontPath, m_fontSize);
    updateLayout();
}

void Label::setShadow(const Color4B& color, const Vec2& offset) {
    m_shadow = true;
    m_shadowColor = color;
    m_shadowOffset = offset;
    m_quadsDirty = true;
}

void Label::disableShadow() {
    m_shadow = false;
    m_quadsDirty = true;
}

// The quads carry the displayed colour.
void Label::updateDisplayedColor(const Color3B& parentColor) {
    // Compares before and after, so a parent update that leaves the result unchanged costs no
    // rebuild.
    const Color3B before = m_displayedColor;
    Node::updateDisplayedColor(parentColor);
    if (m_displayedColor != before) m_quadsDirty = true;
}

void Label::updateDisplayedOpacity(uint8_t parentOpacity) {
    const uint8_t before = m_displayedOpacity;
    Node::updateDisplayedOpacity(parentOpacity);
    if (m_displayedOpacity != before) m_quadsDirty = true;
}

// ---- layout ----

const GlyphInfo& Label::glyphFor(char32_t c, bool outlined) const {
    // Needs a font: with neither kind set this would dereference null, so layOut checks hasFont
    // first.
    return m_atlas ? m_atlas->glyph(c, outlined) : m_bitmapFont->glyph(c);
}

Label::LayoutBatch::LayoutBatch(Label* label) : m_label(label) { ++m_label->m_layoutHolds; }

Label::LayoutBatch::~LayoutBatch() {
    // With nested batches the count goes 2, 1, 0, and only the last one to end lays out, and only
    // if updateLayout was called meanwhile.
    if (--m_label->m_layoutHolds == 0 && m_label->m_layoutPending) m_label->layOut();
}

void Label::updateLayout() {
    if (m_layoutHolds > 0) {
        m_layoutPending = true;
        return;
    }
    layOut();
}

// Works in node space with y upwards: `top` starts at the upper edge of the text and falls by one
// line height per line.
void Label::layOut() {
    m_layoutPending = false;
    m_fill.clear();
    m_outlineLetters.clear();
    m_lineCount = 0;
    if (!hasFont()) {
        setContentSize(Size::ZERO);
        m_quadsDirty = true;
        return;
    }
    // The narrower limit wins: dimensions 300 with maximum 200 wrap at 200, dimensions 300 with
    // maximum 0 at 300. With both 0 the width stays 0, which means no wrapping.
    float wrapWidth = m_dimensions.width > 0.0f ? m_dimensions.width : m_maxLineWidth;
    if (m_maxLineWidth > 0.0f) wrapWidth = std::min(wrapWidth, m_maxLineWidth);
    auto advance = [this](char32_t c) { return glyphFor(c, false).advance; };
    std::vector<TextLayout::Line> lines;
    if (!m_text.empty()) lines = TextLayout::wrap(TextLayout::decodeUtf8(m_text), wrapWidth, advance);
    m_lineCount = static_cast<int>(lines.size());

    float lineHeight = getLineHeight();
    float textWidth = 0.0f;
    for (const auto& line : lines) textWidth = std::max(textWidth, line.width);
    float textHeight = lineHeight * static_cast<float>(lines.size());
    float boxWidth = m_dimensions.width > 0.0f ? m_dimensions.width : textWidth;
    float boxHeight = m_dimensions.height > 0.0f ? m_dimensions.height : textHeight;
    // The outline widens the box on both sides: text 100 wide with outline 2 gives a content width
    // of 104.
    float margin = m_outline;
    setContentSize(Size(boxWidth + 2.0f * margin, boxHeight + 2.0f * margin));

    // With margin 2, box height 100 and text height 60 the slack is 40, so the first line's top is
    // at 102 for Top, 82 for Center and 62 for Bottom. Text taller than the box makes the slack
    // negative and spills over.
    float slackY = boxHeight - textHeight;
    float top = margin + boxHeight - (m_vAlignment == TextVAlignment::Top      ? 0.0f
                                      : m_vAlignment == TextVAlignment::Center ? slackY * 0.5f
                                                                               : slackY);
    size_t letters = 0;
    for (const auto& line : lines) letters += line.text.size();
    m_fill.reserve(letters);
    if (m_outline > 0.0f) m_outlineLetters.reserve(letters);
    for (const auto& line : lines) {
        float slackX = boxWidth - line.width;
        float x = margin + (m_hAlignment == TextHAlignment::Left     ? 0.0f
                            : m_hAlignment == TextHAlignment::Center ? slackX * 0.5f
                                                                     : slackX);
        x = std::round(x);
        for (char32_t c : line.text) {
            // The address is kept in the letters, so glyphs must not move in memory. FontAtlas
            // stores them in an unordered_map, whose elements stay in place when it grows.
            const GlyphInfo& fill = glyphFor(c, false);
            // Only the pen's copy of `top` is rounded, so errors do not add up: with line height
            // 20.4, tops of 100, 79.6 and 59.2 are placed at 100, 80 and 59.
            Vec2 pen(x, std::round(top));
            if (fill.texture) m_fill.push_back({&fill, pen, false});
            if (m_outline > 0.0f) {
                const GlyphInfo& stroke = glyphFor(c, true);
                if (stroke.texture) m_outlineLetters.push_back({&stroke, pen, true});
            }
            // Blank glyphs add no letter but still move the pen. Strokes share the fill's pen and
            // advance, which keeps the two layers aligned.
            x += fill.advance;
        }
        top -= lineHeight;
    }
    m_quadsDirty = true;
}

// ---- quads ----

Color4B Label::tint(const Color4B& color) const {
    // Colour (200, 100, 0, 128) under a white displayed colour and full opacity gives alpha 0.502
    // and the premultiplied result (100, 50, 0, 128).
    float alpha = color.a / 255.0f * m_displayedOpacity / 255.0f;
    auto channel = [alpha](uint8_t c, uint8_t displayed) {
        return static_cast<uint8_t>(std::lround(c * (displayed / 255.0f) * alpha));
    };
    return Color4B(channel(color.r, m_displayedColor.r), channel(color.g, m_displayedColor.g),
                   channel(color.b, m_displayedColor.b), static_cast<uint8_t>(std::lround(alpha * 255.0f)));
}

// Compares each letter with the last batch only, which preserves letter order: textures A, B, A
// make three batches. The texture is not null here, as layOut stores no letter without one.
void Label::addQuads(const std::vector<Letter>& letters, const Vec2& offset, const Color4B& color,
                     std::vector<Batch>& batches) const {
    Color4B vertexColor = tint(color);
    for (const Letter& letter : letters) {
        const GlyphInfo& g = *letter.glyph;
        // Letters of one texture in one layer share a batch; a new layer starts new batches.
        if (&letter == &letters.front() || batches.back().texture != g.texture) batches.push_back({g.texture, {}});
        float w = static_cast<float>(g.texture->getPixelsWide());
        float h = static_cast<float>(g.texture->getPixelsHigh());
        float left = letter.topLeft.x + g.offsetX + offset.x;
        // offsetTop runs downwards while node space runs upwards, hence the subtraction. For the
        // same reason the smaller texture row, v0, goes to the upper corners.
        float top = letter.topLeft.y - g.offsetTop + offset.y;
        float u0 = g.texRect.getMinX() / w, u1 = g.texRect.getMaxX() / w;
        float v0 = g.texRect.getMinY() / h, v1 = g.texRect.getMaxY() / h;
        Quad quad;
        quad.tl = {left, top, 0.0f, vertexColor, u0, v0};
        quad.tr = {left + g.width, top, 0.0f, vertexColor, u1, v0};
        quad.bl = {left, top - g.height, 0.0f, vertexColor, u0, v1};
        quad.br = {left + g.width, top - g.height, 0.0f, vertexColor, u1, v1};
        batches.back().quads.push_back(quad);
    }
}

// Adds the layers from back to front, so that the fill covers its outline and both cover the
// shadow. Without an outline its letter list is empty and adds no batch.
void Label::buildQuads(const std::vector<Letter>& fill, const std::vector<Letter>& outline) {
    m_batches.clear();
    if (m_shadow) {
        addQuads(outline, m_shadowOffset, m_shadowColor, m_batches);
        addQuads(fill, m_shadowOffset, m_shadowColor, m_batches);
    }
    addQuads(outline, Vec2(), m_outlineColor, m_batches);
    addQuads(fill, Vec2(), m_textColor, m_batches);
}

void Label::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    if (m_quadsDirty) {
        buildQuads(m_fill, m_outlineLetters);
        m_quadsDirty = false;
    }
    for (const Batch& batch : m_batches) {
        QuadCommand command;
        command.globalZ = m_globalZOrder;
        command.texture = batch.texture;
        // The command borrows the quads and the transform by pointer; they stay owned by m_batches
        // and the caller.
        command.quads = batch.quads.data();
        command.quadCount = batch.quads.size();
        command.transform = &transform;
        renderer->addCommand(command);
    }
}

}  // namespace eng
