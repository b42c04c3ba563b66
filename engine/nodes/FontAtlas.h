#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace eng {

// Where one glyph lies in a font's textures and how it sits on a line. Offsets are in points from
// the pen position on the line's top edge: x to the right, top downwards.
struct GlyphInfo {
    bool valid = false;          // false for characters no font has
    Texture2D* texture = nullptr;  // null for blank glyphs (space)
    Rect texRect;                // pixels in the texture
    float offsetX = 0.0f;
    float offsetTop = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float advance = 0.0f;
};

// Glyphs of one TrueType font file at one pixel size (and outline width), rendered with FreeType
// on first use into shared RGBA textures. Characters the main font lacks come from the CJK
// fallback font, placed on the main font's baseline. Textures hold white with premultiplied
// coverage, so a vertex colour tints them. Get atlases through FontAtlas::get: they are cached.
class FontAtlas : public Ref {
public:
    static constexpr int kPageSize = 1024;    // pixels per side of one texture

    // The cached atlas for the font file at `size` pixels, made on first use; null (one log line)
    // when the file cannot be opened as a font. Not autoreleased: the cache owns it.
    static FontAtlas* get(const std::string& fontPath, float size, float outline);
    static void purgeCache();                 // frees every atlas (tests, context loss)
    static void releaseFontLookup();          // frees the font configuration (at exit); reloaded when next needed

    // The default and the CJK fallback fonts, found through fontconfig ("" when missing).
    static const std::string& defaultFontPath();
    static const std::string& fallbackFontPath();
    // A family name to a font file through fontconfig; "" when no installed family matches.
    // Answers are kept: each family is matched once. Safe from any thread.
    static std::string findFamily(const std::string& family);

    ~FontAtlas() override;

    // The fill glyph, or with `outlined` the stroked glyph (only when the atlas has an outline).
    const GlyphInfo& glyph(uint32_t codepoint, bool outlined = false);
    float getLineHeight() const { return m_lineHeight; }
    float getOutline() const { return m_outline; }

private:
    static std::string matchFamily(const std::string& family);  // the fontconfig query itself
    struct Face;
    struct Page {
        RefPtr<Texture2D> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    FontAtlas() = default;
    bool init(const std::string& fontPath, float size, float outline);
    GlyphInfo renderGlyph(uint32_t codepoint, bool outlined);
    bool place(int width, int height, Page*& page, int& x, int& y);

    std::unique_ptr<Face> m_face;
    float m_outline = 0.0f;
    float m_ascender = 0.0f;
    float m_lineHeight = 0.0f;
    std::vector<Page> m_pages;
    std::unordered_map<uint64_t, GlyphInfo> m_glyphs;   // codepoint | outlined << 32
};

}  // namespace eng
