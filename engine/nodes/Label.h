#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/BitmapFont.h"
#include "engine/nodes/FontAtlas.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace eng {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A text node: UTF-8 text drawn from a TrueType font (through FreeType; characters the font lacks
// come from the CJK fallback font) or a bitmap font. Text wraps to the maximum line width or to
// the width of the dimensions, and lines align inside the dimensions. The content size is the
// dimensions when set, else the extents of the text (plus the outline on every side).
class Label : public Node {
public:
    // Holds off the layout while several settings change and lays the label out once when it
    // ends; the content size is up to date again from then on. Batches may nest.
    class LayoutBatch {
    public:
        explicit LayoutBatch(Label* label);
        ~LayoutBatch();
        LayoutBatch(const LayoutBatch&) = delete;
        LayoutBatch& operator=(const LayoutBatch&) = delete;

    private:
        Label* m_label;
    };

    // A font file (resolved through FileUtils) or an installed family name. A font that cannot be
    // found logs one line and the default font is used instead.
    static Label* createWithTTF(const std::string& text, const std::string& fontFileOrFamily, float size,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    static Label* createWithSystemFont(const std::string& text, const std::string& family, float size,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    // A bitmap font; when the .fnt file or a page is missing the label logs one line and stays empty.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::Left, float maxLineWidth = 0.0f);

    // ---- text ----
    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    int getStringNumLines() const { return m_lineCount; }
    bool hasFont() const { return m_atlas || m_bitmapFont; }

    // ---- font ----
    // Switches to a font file or installed family at `size` ("" keeps the present TrueType font
    // and changes only its size), keeping text, layout and looks; a bitmap font is dropped.
    void setFont(const std::string& fontFileOrFamily, float size);
    // Switches to a bitmap font; when it cannot be loaded the label logs one line and draws nothing.
    void setBMFontFile(const std::string& fntFile);
    float getFontSize() const { return m_fontSize; }
    const std::string& getFontPath() const { return m_fontPath; }  // the TrueType file in use

    // ---- layout ----
    void setAlignment(TextHAlignment hAlignment) { setAlignment(hAlignment, m_vAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return m_hAlignment; }
    TextVAlignment getVerticalAlignment() const { return m_vAlignment; }
    void setMaxLineWidth(float width);                 // 0 = no wrapping (unless dimensions have a width)
    float getMaxLineWidth() const { return m_maxLineWidth; }
    void setDimensions(float width, float height);     // 0 = fit the text in that direction
    Size getDimensions() const { return m_dimensions; }
    void setLineHeight(float height);                  // points between line tops; 0 = the font's
    float getLineHeight() const;

    // ---- look ----
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return m_textColor; }
    void setOutline(const Color4B& color, float px);   // a stroke around each glyph; TTF only; 0 px = none
    void setShadow(const Color4B& color, const Vec2& offset);  // a copy of the text behind it
    void disableShadow();

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

protected:
    Label() = default;

private:
    // Quads of one texture drawn with one colour layer (shadow, outline or fill).
    struct Batch {
        Texture2D* texture;
        std::vector<Quad> quads;
    };
    struct Letter {
        const GlyphInfo* glyph;
        Vec2 topLeft;          // the pen position on the line top, in node space
        bool outlined;
    };

    bool setTTF(const std::string& fontPath, float size);
    void updateLayout();  // now, or when the open batches end
    void layOut();
    const GlyphInfo& glyphFor(char32_t c, bool outlined) const;
    void addQuads(const std::vector<Letter>& letters, const Vec2& offset, const Color4B& color,
                  std::vector<Batch>& batches) const;
    void buildQuads(const std::vector<Letter>& fill, const std::vector<Letter>& outline);
    Color4B tint(const Color4B& color) const;           // premultiplied, with the displayed colour

    std::vector<Letter> m_fill;        // of the last layout
    std::vector<Letter> m_outlineLetters;

    std::string m_text;
    std::string m_fontPath;
    float m_fontSize = 0.0f;
    RefPtr<FontAtlas> m_atlas;
    RefPtr<BitmapFont> m_bitmapFont;

    TextHAlignment m_hAlignment = TextHAlignment::Left;
    TextVAlignment m_vAlignment = TextVAlignment::Top;
    float m_maxLineWidth = 0.0f;
    Size m_dimensions;
    float m_lineHeight = 0.0f;
    Color4B m_textColor = Color4B::WHITE;
    Color4B m_outlineColor = Color4B::BLACK;
    float m_outline = 0.0f;
    bool m_shadow = false;
    Color4B m_shadowColor = Color4B(0, 0, 0, 128);
    Vec2 m_shadowOffset;

    int m_lineCount = 0;
    int m_layoutHolds = 0;             // open LayoutBatches
    bool m_layoutPending = false;      // a setting changed while held
    std::vector<Batch> m_batches;      // in drawing order; drawing rebuilds them when dirty
    bool m_quadsDirty = true;          // layout, colours or shadow changed since they were built
};

}  // namespace eng
