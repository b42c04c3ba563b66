#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace eng::skel {

// One picture of an atlas. The texture is found when first asked for (on the main thread):
// a texture registered under the page name (NamedTextures) wins over a file of that name.
struct AtlasPage {
    std::string name;  // as written in the atlas
    std::string path;  // the file, relative to the atlas' folder
    int width = 0, height = 0;
    Texture2D::Filter filter = Texture2D::Filter::Linear;
    RefPtr<Texture2D> texture;

    Texture2D* getTexture();  // loads it when needed; null (and a log line) when it cannot
};

// A rectangle of a page. x, y, width and height are pixels of the page with y down; a rotated
// region is stored turned 90 degrees clockwise, so it covers height x width pixels of the page.
// The original size and offset describe the whitespace trimmed off around it.
struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    float originalWidth = 0.0f, originalHeight = 0.0f;
    float offsetX = 0.0f, offsetY = 0.0f;
    bool rotate = false;
    int index = -1;
    float u = 0.0f, v = 0.0f, u2 = 0.0f, v2 = 0.0f;  // corners in texture coordinates
};

// A text atlas (format in SkeletonFormat.md): pages and the regions cut from them. Parsing reads
// no texture and touches no GL, so it may run on any thread; a page without a "size" line takes
// its size from its texture, which only the main thread may load (elsewhere the atlas fails).
class Atlas {
public:
    // Null and one "D/eng: atlas: ..." line when the text is malformed, names a page that is
    // neither a file nor a registered texture, or places a region outside its page.
    static std::unique_ptr<Atlas> createFromFile(const std::string& filename);
    static std::unique_ptr<Atlas> createFromText(const std::string& text, const std::string& directory,
                                                 const std::string& source = "text");

    AtlasRegion* findRegion(const std::string& name);  // null when missing
    const std::vector<std::unique_ptr<AtlasPage>>& getPages() const { return m_pages; }
    const std::vector<std::unique_ptr<AtlasRegion>>& getRegions() const { return m_regions; }
    bool loadTextures();  // every page's texture now; false when one is missing

private:
    Atlas() = default;
    class Parser;

    std::vector<std::unique_ptr<AtlasPage>> m_pages;
    std::vector<std::unique_ptr<AtlasRegion>> m_regions;
};

}  // namespace eng::skel
