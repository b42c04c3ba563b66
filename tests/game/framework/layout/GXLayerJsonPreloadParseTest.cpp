/*
 * Writes small layouts, atlases and pictures to disk, runs the preload readers over them and
 * compares the names they collect. The two layout tests go through parse, which picks the reader
 * for the format and returns the filled info with its images, skeletons and nested layouts; the
 * atlas test calls parseAtlasFile directly and also checks its answer and its log. Pictures are
 * written with empty content, so a name is collected because its file exists and not because it
 * can be decoded.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/io/JsonDocument.h"
#include "engine/skeleton/NamedTextures.h"
#include "game/framework/layout/GXLayerJson1x.h"
#include "game/framework/layout/GXLayerJson2x.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "tests/game/framework/layout/LayoutFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestTextures.h"

namespace {

using testing_support::LogCapture;
using Images = std::set<std::string>;

class PreloadParseTest : public LayoutTest {
protected:
    // What the reader of `file`'s format finds in it.
    std::unique_ptr<PreloadJsonResourceInfo> parse(const std::string& file) {
        // The info owns the PreloadInfo it is built from. The second argument is where the atlas
        // test passes its atlas path; a layout has none, so it stays empty.
        auto info = std::make_unique<PreloadJsonResourceInfo>(std::make_unique<PreloadInfo>(file, "", nullptr, nullptr));
        eng::JsonDocument document;
        EXPECT_TRUE(document.parseFile(file));
        // The content of the root picks the reader, so a test chooses the format through the JSON
        // it writes and not through the file name.
        if (GXLayerJson::isJson1x(document.root())) {
            GXLayerJson1x::parseJsonPreloadRoot(info.get(), document);
        } else {
            GXLayerJson2x::parseJsonPreloadRoot(info.get(), document);
        }
        return info;
    }
    // The folder must end in a slash, since the names are simply appended. The atlas text starts
    // with a line feed because a page name counts only after an empty line.
    void writeRig(const std::string& folder) {
        writeFile(folder + "rig.json", "{}");
        writeFile(folder + "rig.atlas", "\npage.png\nsize: 2, 2\n");
        writeFile(folder + "page.png", "");
    }
};

// The rest must be empty or start with its own comma, because it is pasted right behind the name.
std::string ctype(const std::string& kind, const std::string& rest) {
    return "{\"ctype\": \"" + kind + "\", \"Name\": \"n\"" + rest + "}";
}

// The leading comma lets results be chained with + and passed as the rest of ctype:
// file("FileData", "b.png") gives , "FileData": {"Path": "b.png"}.
std::string file(const std::string& key, const std::string& path) {
    return ", \"" + key + "\": {\"Path\": \"" + path + "\"}";
}

TEST_F(PreloadParseTest, TheCurrentFormatListsEveryPictureSkeletonAndNestedLayoutItShows) {
    writeRig("spine/");
    writeFile("digits.png", "");
    // Entries meant to be left out are mixed with the ones to be found. The picture absent.png
    // does not exist, the EditorOnly sprite drops its own picture and that of its child a_s2.png,
    // and the LayoutOnly skeleton drops other/rig.json. The font digits.fnt is expected as its
    // picture digits.png.
    std::string children =
        ctype("SpriteObjectData", file("FileData", "b.png")) + "," +
        ctype("SpriteObjectData", file("FileData", "absent.png")) + "," +
        ctype("SpriteObjectData", ", \"EditorOnly\": true" + file("FileData", "half.png") +
                                      ", \"Children\": [" + ctype("SpriteObjectData", file("FileData", "a_s2.png")) + "]") +
        "," + ctype("ButtonObjectData", file("NormalFileData", "btn/play.png") + file("PressedFileData", "btn/play_s.png") +
                                           file("DisabledFileData", "a_d.png")) +
        "," + ctype("ImageViewObjectData", file("FileData", "a_s.png")) + "," +
        ctype("QNSpineObjectData", file("JsonFile", "spine/rig.json")) + "," +
        ctype("QNSpineObjectData", ", \"LayoutOnly\": true" + file("JsonFile", "other/rig.json")) + "," +
        ctype("TextBMFontObjectData", file("LabelBMFont_CNB", "x.fnt") + file("LabelBMFontFile_CNB", "digits.fnt")) +
        "," + ctype("ProjectNodeObjectData", file("FileData", "inner.json")) + "," +
        ctype("ParticleObjectData", file("FileData", "b.plist"));
    // Frames count just for the FileData property: a_s1.png is collected and the frame with an
    // empty TextureFile adds nothing. The picture stripes.png stands under Position and under no
    // property at all, and must not appear.
    std::string timelines =
        "\"Animation\": {\"Duration\": 10, \"Timelines\": ["
        "{\"Property\": \"FileData\", \"Frames\": [{\"TextureFile\": {\"Path\": \"a_s1.png\"}}, {\"TextureFile\": {}}]},"
        "{\"Property\": \"Position\", \"Frames\": [{\"TextureFile\": {\"Path\": \"stripes.png\"}}]},"
        "{\"Frames\": [{\"TextureFile\": {\"Path\": \"stripes.png\"}}]}]}";
    writeLayout("all.json", ctype("LayerObjectData", file("FileData", "a.png") + ", \"Children\": [" + children + "]"),
                timelines);
    std::unique_ptr<PreloadJsonResourceInfo> info = parse("all.json");
    // The name spine/page.png is not in the layout; it comes from the page line of the atlas
    // beside the skeleton file.
    EXPECT_EQ(info->getImages(), (Images{"a.png", "b.png", "btn/play.png", "btn/play_s.png", "a_d.png", "a_s.png",
                                         "spine/page.png", "digits.png", "a_s1.png"}));
    // The layout names the .json alone, so the .atlas path is derived from it.
    EXPECT_EQ(info->getSkeletons(), (std::map<std::string, std::string>{{"spine/rig.json", "spine/rig.atlas"}}));
    EXPECT_EQ(info->getNestedLayouts(), (Images{"inner.json"}));
}

TEST_F(PreloadParseTest, TheOlderFormatListsItsAtlasPicturesInSpriteFrameMode) {
    writeRig("spine/");
    writeFile("old/sheet.png", "");
    writeFile("digits.png", "");
    // The customProperty value is a string that itself holds JSON, so its quotes are escaped once
    // for C++ and once more for the outer document.
    std::string skeleton =
        "{\"classname\": \"QNSpineView\", \"options\": {\"customProperty\":"
        " \"{\\\"JsonFile\\\": \\\"spine/rig.json\\\", \\\"AtlasFile\\\": \\\"spine/rig.atlas\\\"}\"}}";
    // This skeleton names no AtlasFile and x.json is not written, so the expected map leaves it
    // out.
    std::string lonely = "{\"classname\": \"QNSpineView\", \"options\": {\"customProperty\": \"{\\\"JsonFile\\\": \\\"x.json\\\"}\"}}";
    std::string tree =
        "{\"classname\": \"Panel\", \"children\": ["
        "{\"classname\": \"ImageView\", \"options\": {\"fileNameData\": {\"path\": \"b.png\"}}},"
        "{\"classname\": \"Button\", \"options\": {\"normalData\": {\"path\": \"btn/play.png\"}, \"pressedData\": {\"path\":"
        " \"btn/play_s.png\"}, \"disabledData\": {\"path\": \"a_d.png\"}}},"
        "{\"classname\": \"LabelBMFont\", \"options\": {\"fileNameData\": {\"path\": \"digits.fnt\"}}}," + skeleton + "," +
        lonely + "]}";
    struct Case {
        const char* label;
        const char* textures;
        Images images;
    };
    // One plist with one picture gives sprite-frame mode: the sheet replaces the single pictures,
    // digits.png included, and its name is taken relative to the layout's folder, so sheet.png
    // becomes old/sheet.png. Two plists with one picture fall back to the single files. The
    // skeleton page is needed in both modes.
    const Case kCases[] = {
        {"sprite-frame mode", ", \"textures\": [\"sheet.plist\"], \"texturesPng\": [\"sheet.png\"]",
         {"old/sheet.png", "spine/page.png"}},
        {"files", ", \"textures\": [\"sheet.plist\", \"more.plist\"], \"texturesPng\": [\"sheet.png\"]",
         {"b.png", "btn/play.png", "btn/play_s.png", "a_d.png", "digits.png", "spine/page.png"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // The same file is overwritten for each case; parse builds a fresh info, so no names carry
        // over.
        writeFile("old/old.json", "{\"widgetTree\": " + tree + c.textures + "}");
        std::unique_ptr<PreloadJsonResourceInfo> info = parse("old/old.json");
        EXPECT_EQ(info->getImages(), c.images);
        EXPECT_EQ(info->getSkeletons(), (std::map<std::string, std::string>{{"spine/rig.json", "spine/rig.atlas"}}));
        EXPECT_EQ(info->getNestedLayoutCount(), 0);
    }
}

// A false answer does not mean an empty image set: the case with a missing page still lists the
// page that follows it.
struct AtlasCase {
    const char* label;
    const char* text;
    bool ok;              // what parseAtlasFile answers
    Images images;
    const char* logLine;  // "" for none
};

TEST_F(PreloadParseTest, AnAtlasPageIsALineAfterAnEmptyOne) {
    writeFile("atlas/page.png", "");
    writeFile("atlas/second.png", "");
    // The registry gets a raw pointer, so this reference holds the texture until the name is
    // removed near the end of the test.
    eng::RefPtr<eng::Texture2D> named(testing_support::solidTexture(eng::Color4B::WHITE));
    eng::skel::NamedTextures::add("named.png", named.get());
    // A page name needs an empty line before it and a line feed after it, so page.png on the first
    // line and an unfinished last line are both passed over without an error. A lone carriage
    // return counts as an empty line. A missing page and one reached through ../ make the answer
    // false.
    const AtlasCase kCases[] = {
        {"one page", "\npage.png\nsize: 2, 2\nregion\n  xy: 0, 0\n", true, {"atlas/page.png"}, ""},
        {"the first line never counts", "page.png\nsize: 2, 2\n", true, {}, ""},
        {"carriage returns", "\r\npage.png\r\nsize: 2, 2\r\n\r\nsecond.png\r\n", true,
         {"atlas/page.png", "atlas/second.png"}, ""},
        {"text after the last line feed", "\npage.png", true, {}, ""},
        {"a page registered by name needs no loading", "\nnamed.png\n\npage.png\n", true, {"atlas/page.png"}, ""},
        {"a missing page", "\nmissing.png\n\npage.png\n", false, {"atlas/page.png"}, "missing page atlas/missing.png"},
        {"a page outside the folder", "\n../a.png\n", false, {}, "outside the atlas folder"},
    };
    for (const AtlasCase& c : kCases) {
        SCOPED_TRACE(c.label);
        writeFile("atlas/rig.atlas", c.text);
        PreloadJsonResourceInfo info(std::make_unique<PreloadInfo>("rig.json", "atlas/rig.atlas", nullptr, nullptr));
        LogCapture log;
        EXPECT_EQ(GXLayerJsonPreload::parseAtlasFile("atlas/rig.atlas", &info), c.ok);
        EXPECT_EQ(info.getImages(), c.images);
        // An empty logLine demands complete silence; otherwise exactly one line is allowed, so a
        // second message fails the case too.
        EXPECT_EQ(log.lines().size(), *c.logLine ? 1u : 0u);
        if (*c.logLine) {
            EXPECT_EQ(log.count(c.logLine), 1u);
        }
    }
    // The registry is reached through static calls, so the name would otherwise outlive this test
    // and its texture.
    eng::skel::NamedTextures::remove("named.png");
    // An atlas that cannot be read answers false and logs one line.
    PreloadJsonResourceInfo info(std::make_unique<PreloadInfo>("rig.json", "none.atlas", nullptr, nullptr));
    LogCapture log;
    EXPECT_FALSE(GXLayerJsonPreload::parseAtlasFile("none.atlas", &info));
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
