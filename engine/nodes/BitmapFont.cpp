/*
 * Loads line-based text font descriptions and shares each loaded font by name. get() answers from
 * the cache or reads the file and hands it to parse(), which loads the page textures and fills the
 * glyph table that glyph() looks up. The cache owns the fonts, so a caller that keeps one beyond
 * purgeCache() must hold its own reference. A font enters the cache only after it parsed
 * completely.
 */
#include "engine/nodes/BitmapFont.h"

#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/NumberCast.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// Keyed by the name as requested, not the resolved path, so two spellings of one file load it
// twice.
std::map<std::string, RefPtr<BitmapFont>>& cache() {
    static std::map<std::string, RefPtr<BitmapFont>> s_cache;
    return s_cache;
}

// The key=value pairs of one line; quoted values lose their quotes.
std::map<std::string, std::string> readPairs(std::istringstream& line) {
    std::map<std::string, std::string> pairs;
    std::string token;
    while (line >> token) {
        size_t equals = token.find('=');
        if (equals == std::string::npos) continue;
        std::string value = token.substr(equals + 1);
        if (!value.empty() && value.front() == '"') {
            // Splitting at whitespace breaks quoted values apart, so the pieces are joined up to
            // the closing quote: "Open and Sans" become "Open Sans", with a run of blanks reduced
            // to one. The size test keeps a lone opening quote from passing as its own closing
            // one, as happens with a quoted space.
            while (value.size() < 2 || value.back() != '"') {
                std::string more;
                if (!(line >> more)) break;
                value += " " + more;
            }
            value = value.substr(1, value.size() >= 2 ? value.size() - 2 : 0);
        }
        pairs[token.substr(0, equals)] = value;
    }
    return pairs;
}

// A page id comes from the file and decides how far m_pages grows, so this also limits that
// growth.
constexpr int kMaxPageId = 255;

// A missing key and text that is no number both give 0. Ids pass through here as well: a float
// holds integers exactly up to 16777216, well above the highest Unicode code point, 1114111.
float number(const std::map<std::string, std::string>& pairs, const char* key) {
    auto found = pairs.find(key);
    return found == pairs.end() ? 0.0f : std::strtof(found->second.c_str(), nullptr);
}

Texture2D* loadPage(const std::string& path) {
    return FileUtils::getInstance()->isFileExist(path) ? TextureCache::getInstance()->addImage(path) : nullptr;
}

}  // namespace

BitmapFont* BitmapFont::get(const std::string& fntFile) {
    auto found = cache().find(fntFile);
    if (found != cache().end()) return found->second.get();
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->isFileExist(fntFile) ? files->fullPathForFilename(fntFile) : std::string();
    std::string text = path.empty() ? std::string() : files->getStringFromFile(path);
    if (text.empty()) {
        // Failures are not cached, so each further request tries the file again and logs again.
        engineLog("BitmapFont", "cannot read the font file " + fntFile);
        return nullptr;
    }
    auto* made = new BitmapFont();
    RefPtr<BitmapFont> font(made);
    made->release();   // the cache's RefPtr is the one owner
    size_t slash = path.find_last_of('/');
    if (!font->parse(text, slash == std::string::npos ? "" : path.substr(0, slash + 1), fntFile)) return nullptr;
    cache()[fntFile] = font;
    return font.get();
}

void BitmapFont::purgeCache() { cache().clear(); }

// An unknown code point gets one shared default GlyphInfo instead of an error; parse() sets
// `valid` on the real ones.
const GlyphInfo& BitmapFont::glyph(uint32_t codepoint) const {
    static const GlyphInfo s_missing;
    auto found = m_glyphs.find(codepoint);
    return found == m_glyphs.end() ? s_missing : found->second;
}

bool BitmapFont::parse(const std::string& text, const std::string& directory, const std::string& fntFile) {
    std::istringstream lines(text);
    std::string line;
    // Character lines wait here until the whole file is read, so they may stand before the page
    // lines they refer to.
    std::vector<std::pair<uint32_t, std::map<std::string, std::string>>> chars;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        auto pairs = readPairs(words);
        if (kind == "common") {
            m_lineHeight = number(pairs, "lineHeight");
        } else if (kind == "page") {
            // A page line without an id counts as page 0, since number() gives 0 for it.
            const int id = clampedInteger<int>(number(pairs, "id"), -1);
            const std::string& file = pairs["file"];
            // Pages come from the font's own folder and number at most 256.
            Texture2D* texture = FileUtils::isContainedRelativePath(file) ? loadPage(directory + file) : nullptr;
            if (!texture || id < 0 || id > kMaxPageId) {
                engineLog("BitmapFont", fntFile + " names a page that cannot be loaded: " + file + " (id " +
                                            std::to_string(id) + ")");
                return false;
            }
            // Pages may come in any order: id 2 first makes three slots, and 0 and 1 stay empty
            // until their lines arrive. A repeated id replaces the earlier texture.
            if (m_pages.size() <= size_t(id)) m_pages.resize(size_t(id) + 1);
            m_pages[size_t(id)] = texture;
        } else if (kind == "char") {
            chars.emplace_back(clampedInteger<uint32_t>(number(pairs, "id")), std::move(pairs));
        }
    }
    for (auto& [id, pairs] : chars) {
        const size_t page = clampedInteger<size_t>(number(pairs, "page"));
        GlyphInfo info;
        info.valid = true;
        // A page that was not declared leaves the glyph without a texture but keeps its metrics:
        // with only page 0 loaded, page=1 fails the test 1 < 1.
        info.texture = page < m_pages.size() ? m_pages[page].get() : nullptr;
        info.width = number(pairs, "width");
        info.height = number(pairs, "height");
        info.texRect = Rect(number(pairs, "x"), number(pairs, "y"), info.width, info.height);
        info.offsetX = number(pairs, "xoffset");
        info.offsetTop = number(pairs, "yoffset");
        info.advance = number(pairs, "xadvance");
        // A glyph without area, such as a space, has nothing to draw, but its advance still
        // counts.
        if (info.width <= 0.0f || info.height <= 0.0f) info.texture = nullptr;
        m_glyphs[id] = info;
    }
    // Pages are required, characters are not: a font without any loads, and glyph() then finds
    // nothing in it.
    if (m_pages.empty()) {
        engineLog("BitmapFont", fntFile + " has no page");
        return false;
    }
    return true;
}

}  // namespace eng
