/*
 * Reads a text atlas into pages and regions and finds the page textures. createFromFile resolves
 * the path and passes the text to createFromText, where the Parser fills the new Atlas line by
 * line; the first error drops the half-filled atlas. Property lines fill the current region or
 * page, and a region is checked and given its texture coordinates only when a following name, a
 * blank line or the end of the text closes it. Textures are left to getTexture, except where a
 * page does not state its size.
 */
#include "engine/skeleton/Atlas.h"

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/skeleton/NamedTextures.h"

namespace eng::skel {

namespace {

std::string trim(const std::string& text) {
    // '\r' is included because std::getline leaves it on lines ending in CR LF, where a blank line
    // would otherwise not count as empty.
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Empty text gives no values and a trailing comma adds none, but "1,,2" has an empty middle value,
// which parseNumber refuses.
std::vector<std::string> splitValues(const std::string& text) {
    std::vector<std::string> values;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) values.push_back(trim(item));
    return values;
}

bool parseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The whole text must be a number: "12px" stops at the p and fails.
    return end && *end == '\0';
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    // The slash is kept so that a page name can be appended directly: "ui/hero.atlas" gives "ui/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

Texture2D* AtlasPage::getTexture() {
    if (texture) return texture.get();
    if (Texture2D* named = NamedTextures::get(name)) {
        texture = named;
    } else {
        texture = TextureCache::getInstance()->addImage(path);
    }
    // A miss is not remembered, so the next call searches and logs again.
    if (!texture) {
        engineLog("atlas", "page texture missing: " + path);
        return nullptr;
    }
    texture->setFilter(filter);
    return texture.get();
}

// Reads the text line by line: a line after a blank one (or the first) names a page, a line
// without a colon names a region, "key: value" lines belong to the region or page above them.
class Atlas::Parser {
public:
    Parser(Atlas& atlas, std::string directory, std::string source)
        : m_atlas(atlas), m_directory(std::move(directory)), m_source(std::move(source)) {}

    bool parse(const std::string& text) {
        std::stringstream stream(text);
        std::string raw;
        bool afterBlank = true;
        while (std::getline(stream, raw)) {
            // Blank lines count too, so messages give the line's real place in the text, starting
            // at 1.
            ++m_line;
            std::string line = trim(raw);
            if (line.empty()) {
                if (!finishRegion()) return false;
                m_region = nullptr;
                afterBlank = true;
                continue;
            }
            size_t colon = line.find(':');
            // The colon is tested first, so a name that contains one is read as a property. Only
            // the first colon splits the line; later ones stay in the values.
            bool ok = colon != std::string::npos
                          ? property(trim(line.substr(0, colon)), splitValues(line.substr(colon + 1)))
                          : (afterBlank || !m_page) ? startPage(line) : startRegion(line);
            if (!ok) return false;
            afterBlank = false;
        }
        // The last region may have no line after it to close it.
        if (!finishRegion()) return false;
        if (m_atlas.m_pages.empty()) return fail("no page");
        return true;
    }

private:
    bool fail(const std::string& message) {
        // An error found by finishRegion carries the number of the line that closed the region,
        // not of the region's own lines.
        engineLog("atlas", m_source + ":" + std::to_string(m_line) + ": " + message);
        return false;
    }

    bool startPage(const std::string& name) {
        if (!finishRegion()) return false;
        m_region = nullptr;
        // Only existence is checked here; no texture is loaded.
        if (!NamedTextures::contains(name) && !FileUtils::getInstance()->isFileExist(m_directory + name))
            return fail("page not found: " + name);
        auto page = std::make_unique<AtlasPage>();
        page->name = name;
        page->path = m_directory + name;
        // Pages and regions are held by unique_ptr, so these raw pointers, and the page pointer in
        // each region, stay valid as the vectors grow.
        m_page = page.get();
        m_atlas.m_pages.push_back(std::move(page));
        return true;
    }

    bool startRegion(const std::string& name) {
        if (!finishRegion()) return false;
        // Asked here and not in startPage, because the size line comes after the page's name.
        if (!pageSizeKnown()) return false;
        auto region = std::make_unique<AtlasRegion>();
        region->name = name;
        region->page = m_page;
        m_region = region.get();
        m_hasOrig = false;
        m_atlas.m_regions.push_back(std::move(region));
        return true;
    }

    // A page without a size line is measured by its texture, which only the main thread may load.
    bool pageSizeKnown() {
        if (m_page->width > 0 && m_page->height > 0) return true;
        if (!Director::isMainThread()) return fail("page without a size line read off the main thread: " + m_page->name);
        Texture2D* texture = m_page->getTexture();
        if (!texture) return fail("page size unknown: " + m_page->name);
        // Stored on the page, so its later regions pass the first test without asking the texture.
        m_page->width = texture->getPixelsWide();
        m_page->height = texture->getPixelsHigh();
        return true;
    }

    bool pair(const std::vector<std::string>& values, float& a, float& b, const std::string& key) {
        if (values.size() != 2 || !parseNumber(values[0], a) || !parseNumber(values[1], b))
            return fail("bad " + key);
        return true;
    }

    bool property(const std::string& key, const std::vector<std::string>& values) {
        if (!m_page) return fail("property before any page");
        return m_region ? regionProperty(key, values) : pageProperty(key, values);
    }

    bool pageProperty(const std::string& key, const std::vector<std::string>& values) {
        if (key == "size") {
            float w = 0, h = 0;
            if (!pair(values, w, h, key)) return false;
            // Values below 1 are refused because 0.5 would be cut to 0, which pageSizeKnown takes
            // for a size not given.
            if (w < 1 || h < 1) return fail("bad size");
            m_page->width = static_cast<int>(w);
            m_page->height = static_cast<int>(h);
        } else if (key == "filter") {
            // Only the first value counts, and anything but "Nearest" there means Linear.
            bool nearest = !values.empty() && values[0] == "Nearest";
            m_page->filter = nearest ? Texture2D::Filter::Nearest : Texture2D::Filter::Linear;
        }
        return true;  // format, repeat and unknown keys carry nothing we use
    }

    bool regionProperty(const std::string& key, const std::vector<std::string>& values) {
        AtlasRegion& r = *m_region;
        float a = 0, b = 0;
        if (key == "rotate") {
            if (values.size() != 1) return fail("bad rotate");
            // Both spellings mean a quarter turn; any other value leaves the region unrotated.
            r.rotate = values[0] == "true" || values[0] == "90";
        } else if (key == "xy" || key == "size" || key == "orig" || key == "offset") {
            if (!pair(values, a, b, key)) return false;
            if (key == "xy") {
                r.x = static_cast<int>(a);
                r.y = static_cast<int>(b);
            } else if (key == "size") {
                r.width = static_cast<int>(a);
                r.height = static_cast<int>(b);
            } else if (key == "orig") {
                r.originalWidth = a;
                r.originalHeight = b;
                m_hasOrig = true;
            } else {
                r.offsetX = a;
                r.offsetY = b;
            }
        } else if (key == "index") {
            if (values.size() != 1 || !parseNumber(values[0], a)) return fail("bad index");
            r.index = static_cast<int>(a);
        }
        return true;
    }

    // The checks wait until the region closes because its lines may come in any order: rotate, for
    // one, may follow size and xy.
    bool finishRegion() {
        if (!m_region) return true;
        AtlasRegion& r = *m_region;
        // Without an orig line nothing counts as trimmed off, so the original size is the region's
        // own.
        if (!m_hasOrig) {
            r.originalWidth = static_cast<float>(r.width);
            r.originalHeight = static_cast<float>(r.height);
        }
        int packedWidth = r.rotate ? r.height : r.width;
        int packedHeight = r.rotate ? r.width : r.height;
        // Comes before the bounds test, which a negative size could slip through.
        if (r.width <= 0 || r.height <= 0) return fail("region without size: " + r.name);
        // Touching the edge is allowed: x 200 with a packed width of 56 fits a page 256 wide.
        if (r.x < 0 || r.y < 0 || r.x + packedWidth > r.page->width || r.y + packedHeight > r.page->height)
            return fail("region outside its page: " + r.name);
        if (r.originalWidth == 0 || r.originalHeight == 0) return fail("bad orig: " + r.name);
        // Neither divisor is 0: startRegion accepts a region only once its page has a positive
        // size.
        const float pw = static_cast<float>(r.page->width), ph = static_cast<float>(r.page->height);
        r.u = r.x / pw;
        r.v = r.y / ph;
        // A rotated 100 x 40 region at 0, 0 of a 256 x 256 page gets u2 = 40 / 256 = 0.15625 and
        // v2 = 100 / 256 = 0.390625.
        r.u2 = (r.x + packedWidth) / pw;
        r.v2 = (r.y + packedHeight) / ph;
        // With no open region a further call does nothing, so startPage and startRegion can call
        // this even after a blank line has closed it.
        m_region = nullptr;
        return true;
    }

    Atlas& m_atlas;
    std::string m_directory;
    std::string m_source;
    AtlasPage* m_page = nullptr;
    AtlasRegion* m_region = nullptr;
    bool m_hasOrig = false;
    int m_line = 0;
};

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(filename)) {
        engineLog("atlas", "file not found: " + filename);
        return nullptr;
    }
    const std::string path = files->fullPathForFilename(filename);
    // Pages are looked for beside the resolved file, while messages name the file as the caller
    // wrote it.
    return createFromText(files->getStringFromFile(path), directoryOf(path), filename);
}

std::unique_ptr<Atlas> Atlas::createFromText(const std::string& text, const std::string& directory,
                                             const std::string& source) {
    // std::make_unique cannot reach the private constructor.
    std::unique_ptr<Atlas> atlas(new Atlas());
    Parser parser(*atlas, directory, source);
    if (!parser.parse(text)) return nullptr;
    return atlas;
}

// Searches in file order, so the first region wins when several share a name and differ only in
// index.
AtlasRegion* Atlas::findRegion(const std::string& name) {
    for (auto& region : m_regions) {
        if (region->name == name) return region.get();
    }
    return nullptr;
}

bool Atlas::loadTextures() {
    bool all = true;
    // getTexture stands left of && so that the remaining pages are still loaded after one is
    // missing.
    for (auto& page : m_pages) all = page->getTexture() != nullptr && all;
    return all;
}

}  // namespace eng::skel
