/*
 * Finds font files through fontconfig and rasterises their characters with FreeType into texture
 * pages. get() keeps one atlas per path, size and outline. An atlas answers glyph() from its table
 * and, on a miss, renderGlyph() picks a face, draws the character and asks place() for room on a
 * page. The main face is required, while the fallback face and the stroker may be null. The
 * FreeType library has to outlive the atlases, which free their faces when destroyed.
 */
#include "engine/nodes/FontAtlas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <tuple>
#include <strings.h>

#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr int kPadding = 1;   // empty pixels around each glyph, so filtering never bleeds

FT_Library library() {
    // One library for the process; faces are freed with their atlas.
    static FT_Library s_library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) engineLog("FontAtlas", "FreeType could not start");
        return lib;
    }();
    return s_library;
}

using AtlasKey = std::tuple<std::string, float, float>;  // font path, size, outline

// Transparent, so a lookup needs no copy of the path.
std::map<AtlasKey, RefPtr<FontAtlas>, std::less<>>& cache() {
    static std::map<AtlasKey, RefPtr<FontAtlas>, std::less<>> s_cache;
    return s_cache;
}

// Null for an empty path, a library that did not start or a file FreeType cannot open. The size is
// rounded to whole pixels, the width following the height: 23.6 renders at 24, though the cache
// still keys the two sizes separately.
FT_Face openFace(const std::string& path, float size) {
    FT_Face face = nullptr;
    if (path.empty() || !library() || FT_New_Face(library(), path.c_str(), 0, &face) != 0) return nullptr;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::lround(size)));
    return face;
}

}  // namespace

// Owns one atlas's FreeType handles. A null member was not needed or could not be made, so the
// destructor also copes with an init() that stopped halfway.
struct FontAtlas::Face {
    FT_Face main = nullptr;
    FT_Face fallback = nullptr;
    FT_Stroker stroker = nullptr;
    ~Face() {
        if (stroker) FT_Stroker_Done(stroker);
        if (fallback) FT_Done_Face(fallback);
        if (main) FT_Done_Face(main);
    }
};

// ---- cache and font lookup ----

FontAtlas* FontAtlas::get(const std::string& fontPath, float size, float outline) {
    auto found = cache().find(std::forward_as_tuple(fontPath, size, outline));
    if (found != cache().end()) return found->second.get();
    auto* made = new FontAtlas();
    RefPtr<FontAtlas> atlas(made);
    made->release();   // the cache's RefPtr is the one owner
    // A failed atlas is destroyed with the local RefPtr and is not cached, so the next request
    // tries the font again.
    if (!atlas->init(fontPath, size, outline)) return nullptr;
    cache()[AtlasKey(fontPath, size, outline)] = atlas;
    return atlas.get();
}

void FontAtlas::purgeCache() { cache().clear(); }

void FontAtlas::releaseFontLookup() { FcFini(); }

// Empty answers are remembered too, so a family that is not installed costs one match only. The
// lock is held during the match, which keeps two threads from asking at once.
std::string FontAtlas::findFamily(const std::string& family) {
    // A fontconfig match costs far more than drawing a label; the installed fonts do not change
    // while the program runs, so each family is asked for once.
    static std::mutex s_mutex;
    static std::map<std::string, std::string> s_found;
    std::lock_guard<std::mutex> lock(s_mutex);
    auto found = s_found.find(family);
    if (found != s_found.end()) return found->second;
    std::string path = matchFamily(family);
    s_found.emplace(family, path);
    return path;
}

std::string FontAtlas::matchFamily(const std::string& family) {
    if (family.empty() || !FcInit()) return "";
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return "";
    // Both substitutions fill in the pattern from the configuration and the defaults; fontconfig
    // expects them before a match.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return "";
    // fontconfig always answers with something; only a font of the asked family counts.
    std::string path;
    FcChar8* name = nullptr;
    // A font can list several family names, so each is compared, ignoring case. Without a hit the
    // path stays empty, which callers take as not installed.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) != 0) continue;
        FcChar8* file = nullptr;
        // Copied into a std::string because the pattern owns the text and is destroyed below.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<const char*>(file);
        break;
    }
    FcPatternDestroy(match);
    return path;
}

const std::string& FontAtlas::defaultFontPath() {
    static const std::string s_path = findFamily("DejaVu Sans");
    return s_path;
}

const std::string& FontAtlas::fallbackFontPath() {
    static const std::string s_path = findFamily("Droid Sans Fallback");
    return s_path;
}

// ---- atlas ----

FontAtlas::~FontAtlas() = default;

bool FontAtlas::init(const std::string& fontPath, float size, float outline) {
    m_face = std::make_unique<Face>();
    m_face->main = openFace(fontPath, size);
    if (!m_face->main) {
        engineLog("FontAtlas", "cannot open the font " + fontPath);
        return false;
    }
    // No second face when the requested font is itself the fallback; if the fallback is not
    // installed, its empty path gives null.
    if (fallbackFontPath() != fontPath) m_face->fallback = openFace(fallbackFontPath(), size);
    m_outline = std::max(0.0f, outline);
    if (m_outline > 0.0f && FT_Stroker_New(library(), &m_face->stroker) == 0) {
        // FreeType takes the radius in 1/64 pixel, so an outline of 1.5 becomes 96.
        FT_Stroker_Set(m_face->stroker, static_cast<FT_Fixed>(m_outline * 64.0f), FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    }
    // Metrics come from the main face alone, also in 1/64 pixel, so fallback characters sit on the
    // same baseline and do not change the line height.
    const FT_Size_Metrics& metrics = m_face->main->size->metrics;
    m_ascender = static_cast<float>(metrics.ascender) / 64.0f;
    m_lineHeight = static_cast<float>(metrics.height) / 64.0f;
    return true;
}

const GlyphInfo& FontAtlas::glyph(uint32_t codepoint, bool outlined) {
    // Without a stroker, an outlined request shares the plain glyph's entry.
    outlined = outlined && m_face->stroker;
    // The outline flag sits in bit 32, above the codepoint: an outlined 'A' (65) has the key
    // 0x100000041.
    uint64_t key = codepoint | (static_cast<uint64_t>(outlined) << 32);
    auto found = m_glyphs.find(key);
    if (found != m_glyphs.end()) return found->second;
    // Failures are stored as well, so a character that neither font has is looked up only once.
    return m_glyphs[key] = renderGlyph(codepoint, outlined);
}

GlyphInfo FontAtlas::renderGlyph(uint32_t codepoint, bool outlined) {
    GlyphInfo info;
    FT_Face face = m_face->main;
    FT_UInt index = FT_Get_Char_Index(face, codepoint);
    // Index 0 means the face lacks the character. The fallback is taken only if it has it;
    // otherwise the index stays 0 and the result is invalid.
    if (index == 0 && m_face->fallback) {
        FT_UInt fallbackIndex = FT_Get_Char_Index(m_face->fallback, codepoint);
        if (fallbackIndex != 0) {
            face = m_face->fallback;
            index = fallbackIndex;
        }
    }
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) return info;
    // Valid from here on even if no bitmap follows: a space has an advance but no pixels, and text
    // layout still needs the advance.
    info.valid = true;
    info.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return info;
    // Replaces the glyph with its outer border, the original being freed by the last argument. The
    // advance was read before, so plain and outlined versions step equally.
    if (outlined) FT_Glyph_StrokeBorder(&glyph, m_face->stroker, 0, 1);
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        // The conversion frees the source glyph only when it succeeds, so it must be freed here.
        FT_Done_Glyph(glyph);
        return info;
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    Page* page = nullptr;
    int x = 0, y = 0;
    if (width > 0 && height > 0 && place(width, height, page, x, y)) {
        // White with the coverage premultiplied in, so the vertex colour alone tints the glyph.
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
        for (int row = 0; row < height; ++row) {
            // Rows are stepped by the bitmap's pitch, which can differ from its width.
            const uint8_t* source = bitmap.buffer + row * bitmap.pitch;
            for (int col = 0; col < width; ++col) {
                std::fill_n(&rgba[(static_cast<size_t>(row) * width + col) * 4], 4, source[col]);
            }
        }
        page->texture->updateWithData(rgba.data(), x, y, width, height);
        info.texture = page->texture.get();
        info.texRect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                            static_cast<float>(height));
        info.offsetX = static_cast<float>(bitmapGlyph->left);
        // Turns the height above the baseline into a distance down from the line's top: ascender
        // 15 and top 12 give 3.
        info.offsetTop = m_ascender - static_cast<float>(bitmapGlyph->top);
        info.width = static_cast<float>(width);
        info.height = static_cast<float>(height);
    }
    FT_Done_Glyph(glyph);
    return info;
}

// Reserves a spot and creates the page texture when needed. False, with no space taken, when the
// glyph is larger than a page or the texture cannot be made.
bool FontAtlas::place(int width, int height, Page*& page, int& x, int& y) {
    int w = width + kPadding, h = height + kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    // Shelves left to right, top to bottom; a new page when the last one is full.
    if (!m_pages.empty()) {
        Page& last = m_pages.back();
        // The row is full: the next shelf starts below the tallest glyph of this one.
        if (last.shelfX + w > kPageSize) {
            last.shelfY += last.shelfHeight;
            last.shelfX = 0;
            last.shelfHeight = 0;
        }
        // Only the last page is ever filled; earlier ones are not searched for gaps.
        if (last.shelfY + h > kPageSize) m_pages.emplace_back();
    } else {
        m_pages.emplace_back();
    }
    page = &m_pages.back();
    if (!page->texture) {
        page->texture = Texture2D::createEmpty(kPageSize, kPageSize);
        if (!page->texture) {
            // Drops the page without a texture, so a later glyph can try to create it again.
            m_pages.pop_back();
            return false;
        }
    }
    // A 10 by 12 glyph on a new page lands at (1,1) and moves shelfX to 11; the next one starts at
    // x 12, leaving column 11 empty.
    x = page->shelfX + kPadding;
    y = page->shelfY + kPadding;
    page->shelfX += w;
    page->shelfHeight = std::max(page->shelfHeight, h);
    return true;
}

}  // namespace eng
