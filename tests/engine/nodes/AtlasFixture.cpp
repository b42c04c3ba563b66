/*
 * Builds a small sprite atlas on disk, a PNG and a plist describing it, for tests to load.
 * writeAtlas draws the picture through writePicture, joins one frame entry per sprite and writes
 * the plist beside it. The rectangles in the plist text and the loops that paint the pixels are
 * separate literals, so a sprite that moves must be changed in both.
 */
#include "tests/engine/nodes/AtlasFixture.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"

namespace nodes_test {

namespace {

eng::Color4B plainPixel(int x, int y) {
    bool top = y < 4;
    bool left = x < 8;
    return top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow);
}

void writePicture(const std::string& path) {
    const int width = 64, height = 32;
    std::vector<eng::Color4B> pixels(width * height, kClear);
    auto set = [&](int x, int y, const eng::Color4B& c) { pixels[static_cast<size_t>(y * width + x)] = c; };
    // The turned copy covers columns 20 to 27 and rows 0 to 15: red pixel (0, 0) lands at (27, 0)
    // and green pixel (15, 0) at (27, 15).
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            set(x, y, plainPixel(x, y));
            // Turned clockwise: the picture's row y becomes the atlas column 7 - y.
            set(20 + (7 - y), x, plainPixel(x, y));
        }
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) set(32 + x, y, kMagenta);
    }
    eng::RefPtr<eng::Image> image(eng::Image::create());
    image->initWithRawData(&pixels[0].r, width, height, true);
    image->saveToFile(path);
}

std::string frame(int format, const std::string& name, const std::string& rect, bool rotated, const std::string& offset,
                  const std::string& source, const std::string& alias = "") {
    std::string body = "<key>" + name + "</key><dict>";
    if (format == 3) {
        body += "<key>textureRect</key><string>" + rect + "</string>";
        body += "<key>spriteOffset</key><string>" + offset + "</string>";
        body += "<key>spriteSourceSize</key><string>" + source + "</string>";
        body += std::string("<key>textureRotated</key>") + (rotated ? "<true/>" : "<false/>");
        body += "<key>aliases</key><array>" + (alias.empty() ? "" : "<string>" + alias + "</string>") + "</array>";
    } else {
        body += "<key>frame</key><string>" + rect + "</string>";
        body += "<key>offset</key><string>" + offset + "</string>";
        body += "<key>sourceSize</key><string>" + source + "</string>";
        if (format == 2) body += std::string("<key>rotated</key>") + (rotated ? "<true/>" : "<false/>");
    }
    return body + "</dict>";
}

}  // namespace

// `directory` must end with a separator, because the file names are appended to it directly. The
// picture is named atlas.png whatever `textureName` says.
std::string writeAtlas(const std::string& directory, int format, const std::string& textureName) {
    std::filesystem::create_directories(directory);
    writePicture(directory + "atlas.png");
    std::string frames = frame(format, "plain.png", "{{0,0},{16,8}}", false, "{0,0}", "{16,8}", "plain-alias.png");
    // The plist rectangle gives the unturned size, 16 x 8, though the stored pixels are 8 wide and
    // 16 high.
    if (format != 1) frames += frame(format, "turned.png", "{{20,0},{16,8}}", true, "{0,0}", "{16,8}");
    frames += frame(format, "trimmed.png", "{{32,0},{8,8}}", false, "{4,-4}", "{16,16}");
    std::string plist = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                        "<key>frames</key><dict>" + frames + "</dict>"
                        "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
                        "</integer><key>textureFileName</key><string>" + textureName +
                        "</string></dict></dict></plist>\n";
    std::string path = directory + "atlas-" + std::to_string(format) + ".plist";
    // The temporary stream closes at the end of this statement, so its buffer is flushed before
    // the path is returned.
    std::ofstream(path) << plist;
    return path;
}

}  // namespace nodes_test
