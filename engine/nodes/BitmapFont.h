#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/FontAtlas.h"
#include "engine/render/Texture2D.h"

namespace eng {

// A bitmap font from a text .fnt file: "info", "common" (lineHeight, base), "page" (id, file) and
// "char" (id, x, y, width, height, xoffset, yoffset, xadvance, page) lines of key=value pairs.
// Page pictures are found beside the .fnt file (or in folders below it). Other lines are ignored.
class BitmapFont : public Ref {
public:
    // The cached font, loaded on first use; null and one log line when the file is missing or
    // unreadable, or one of its pages cannot be loaded. Not autoreleased: the cache owns it.
    static BitmapFont* get(const std::string& fntFile);
    static void purgeCache();

    const GlyphInfo& glyph(uint32_t codepoint) const;   // invalid for characters the font lacks
    float getLineHeight() const { return m_lineHeight; }

private:
    BitmapFont() = default;
    bool parse(const std::string& text, const std::string& directory, const std::string& fntFile);

    float m_lineHeight = 0.0f;
    std::vector<RefPtr<Texture2D>> m_pages;
    std::unordered_map<uint32_t, GlyphInfo> m_glyphs;
};

}  // namespace eng
