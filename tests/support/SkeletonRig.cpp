/*
 * Builds a tiny skeleton rig in a scratch folder for tests. SetUp paints and saves the page
 * picture, parses the atlas text against that folder and builds a loader on the atlas. readRig
 * turns JSON text into skeleton data through that loader, so it needs a SetUp that succeeded, but
 * no JSON file on disk. Tests that load by path call writeRig first, which puts both texts beside
 * the picture.
 */
#include "tests/support/SkeletonRig.h"

#include <vector>

#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonJson.h"
#include "game/effects/GXSkeletonDataCache.h"

namespace testing_support {

// The page name has to match the picture SetUp saves, and each region's xy and size one of its
// painted squares. Only red spells out rotate, orig, offset and index.
const char* const SkeletonTest::kRigAtlas = R"(
page.png
size: 32, 32
format: RGBA8888
filter: Nearest,Nearest
repeat: none
red
  rotate: false
  xy: 0, 0
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
green
  xy: 16, 0
  size: 16, 16
blue
  xy: 0, 16
  size: 16, 16
white
  xy: 16, 16
  size: 16, 16
)";

// At rest body sits at (0, 20), so arm starts at (10, 20) and, turned 90 degrees, ends at (10,
// 40). In bend, offset 4 skips two x, y pairs, so the third mesh vertex moves from (5, 5) to (15,
// 15) at time 1.
const char* const SkeletonTest::kRigJson = R"({
  "skeleton": {"name": "rig", "width": 40, "height": 40},
  "bones": [
    {"name": "root"},
    {"name": "body", "parent": "root", "y": 20},
    {"name": "arm", "parent": "body", "x": 10, "rotation": 90, "length": 20}
  ],
  "slots": [
    {"name": "body", "bone": "body", "attachment": "red"},
    {"name": "arm", "bone": "arm", "attachment": "green", "color": "ffffff80"},
    {"name": "glow", "bone": "root", "attachment": "mesh", "blend": "additive"}
  ],
  "skins": [
    {"name": "default", "attachments": {
      "body": {"red": {"width": 20, "height": 20}, "white": {"path": "white", "width": 20, "height": 20}},
      "arm": {"green": {"width": 10, "height": 10, "x": 5}},
      "glow": {"mesh": {"type": "mesh", "path": "blue", "uvs": [0,1, 1,1, 1,0, 0,0],
                         "triangles": [0,1,2, 2,3,0], "vertices": [-5,-5, 5,-5, 5,5, -5,5], "hull": 4}}
    }},
    {"name": "blue", "attachments": {"body": {"red": {"path": "blue", "width": 20, "height": 20}}}}
  ],
  "events": {"step": {"int": 1, "string": "left"}},
  "animations": {
    "wave": {
      "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
                "body": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 10, "y": 0}]}},
      "events": [{"time": 0.5, "name": "step"}, {"time": 0.75, "name": "step", "string": "right"}]
    },
    "swap": {
      "slots": {"body": {"attachment": [{"time": 0, "name": "red"}, {"time": 0.5, "name": "white"}]}},
      "drawOrder": [{"time": 0.5, "order": ["glow", "arm", "body"]}]
    },
    "bend": {
      "deform": {"default": {"glow": {"mesh": [{"time": 0}, {"time": 1, "offset": 4, "vertices": [10, 10]}]}}}
    },
    "fade": {
      "slots": {"body": {"color": [{"time": 0, "color": "ffffffff", "curve": "stepped"},
                                   {"time": 1, "color": "00000000"}]}},
      "bones": {"body": {"scale": [{"time": 0, "x": 1, "y": 1, "curve": [0.25, 0, 0.75, 1]},
                                   {"time": 2, "x": 3, "y": 2}]}}
    }
  }
})";

void SkeletonTest::SetUp() {
    GLTest::SetUp();
    ASSERT_FALSE(m_dir.path().empty());
    // Four 16 x 16 squares: red, green / blue, white.
    std::vector<uint8_t> pixels(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>((y * 32 + x) * 4)];
            const bool right = x >= 16, bottom = y >= 16;
            // The bottom-right square gets red and green here and blue below, which makes it
            // white. Pixel (20, 4) is right but not bottom, giving 0, 255, 0.
            p[0] = (!bottom && !right) || (bottom && right) ? 255 : 0;
            p[1] = (!bottom && right) || (bottom && right) ? 255 : 0;
            p[2] = bottom ? 255 : 0;
            p[3] = 255;
        }
    }
    eng::RefPtr<eng::Image> image(new eng::Image());
    // The RefPtr holds a reference of its own, so the one from new is given up here.
    image->release();
    ASSERT_TRUE(image->initWithRawData(pixels.data(), 32, 32, true));
    ASSERT_TRUE(image->saveToFile(m_dir.file("page.png")));
    m_atlas = loadAtlas();
    ASSERT_TRUE(m_atlas);
    m_loader = std::make_unique<eng::skel::AttachmentLoader>(*m_atlas);
}

void SkeletonTest::TearDown() {
    // The loader goes before the atlas it was built on, and both before the base class takes down
    // its part.
    GXSkeletonDataCache::destroyInstance();
    m_loader.reset();
    m_atlas.reset();
    GLTest::TearDown();
}

std::string SkeletonTest::writeRig(const std::string& json, const std::string& atlas) {
    m_dir.write("rig.atlas", atlas);
    return m_dir.write("rig.json", json);
}

std::unique_ptr<eng::skel::Atlas> SkeletonTest::loadAtlas(const std::string& text) {
    return eng::skel::Atlas::createFromText(text, m_dir.path());
}

std::unique_ptr<eng::skel::SkeletonData> SkeletonTest::readRig(const std::string& json, std::string* error) {
    eng::skel::SkeletonJson reader(*m_loader);
    auto data = reader.readSkeletonData(json, "rig.json");
    if (error) *error = reader.getError();
    return data;
}

}  // namespace testing_support
