/*
 * Checks how property-list XML becomes a tree of eng::Value and how such a tree is written out
 * again, by way of FileUtils. parse() hands text straight to getValueMapFromData(), while the file
 * tests give a fresh singleton a temporary root and destroy it at the end, so that root does not
 * stay behind for later tests. Good input is compared as a whole tree. Bad input must give an
 * empty container and exactly one log line with the reason, never a partly filled result.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/io/FileUtils.h"
#include "engine/io/PlistParser.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

using eng::FileUtils;
using eng::Value;
using eng::ValueMap;
using eng::ValueMapIntKey;
using eng::ValueVector;
using testing_support::LogCapture;
using testing_support::ScratchDir;

namespace {

// Holds an entry for each plist value type, along with the awkward forms: escaped characters, a
// self-closing string, data split over indented lines and empty containers. The frames array mixes
// dictionaries and arrays, so each nested value has to land in its own parent. Change
// everyTypeExpected() together with this text; the rejection test also uses its first half as
// truncated input.
const char kEveryType[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>name</key><string>a &lt; b &amp; c</string>
    <key>empty</key><string/>
    <key>count</key><integer>-42</integer>
    <key>ratio</key><real>0.25</real>
    <key>exponent</key><real>-1.5e3</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>when</key><date>2024-05-01T10:00:00Z</date>
    <key>blob</key><data>
        SGVs
        bG8=
    </data>
    <key>frames</key>
    <array>
        <dict>
            <key>rect</key><string>{{0,0},{32,32}}</string>
            <key>rotated</key><false/>
        </dict>
        <array><integer>1</integer><integer>2</integer></array>
        <dict/>
        <array/>
    </array>
</dict>
</plist>
)";

ValueMap everyTypeExpected() {
    ValueMap frame{{"rect", Value("{{0,0},{32,32}}")}, {"rotated", Value(false)}};
    ValueVector frames{Value(frame), Value(ValueVector{Value(1), Value(2)}), Value(ValueMap{}),
                       Value(ValueVector{})};
    return ValueMap{
        {"name", Value("a < b & c")}, {"empty", Value("")},
        {"count", Value(-42)},        {"ratio", Value(0.25)},
        {"exponent", Value(-1500.0)}, {"yes", Value(true)},
        {"no", Value(false)},         {"when", Value("2024-05-01T10:00:00Z")},
        {"blob", Value("SGVsbG8=")},  // base64 kept as text, line breaks dropped
        {"frames", Value(frames)},
    };
}

// A failed parse and an empty <dict> both give an empty map, so a test that must tell them apart
// has to look at the log as well.
ValueMap parse(const std::string& text) {
    return FileUtils::getInstance()->getValueMapFromData(text.data(), text.size());
}

}  // namespace

TEST(PlistParser, ReadsNestedDictionariesAndArraysOfEveryType) {
    EXPECT_EQ(parse(kEveryType), everyTypeExpected());

    // The <plist> wrapper is optional.
    EXPECT_EQ(parse("<dict><key>k</key><integer>7</integer></dict>"), (ValueMap{{"k", Value(7)}}));
}

TEST(PlistParser, ReadsArrayRootsFromFiles) {
    ScratchDir dir;
    dir.write("list.plist", "<plist><array><string>a</string><real>1</real><true/></array></plist>");
    dir.write("dict.plist", "<plist><dict/></plist>");
    FileUtils::destroyInstance();
    FileUtils* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(dir.path());

    // An array root needs the vector reader. <real>1</real> stays a double although it has no
    // fraction, hence Value(1.0).
    EXPECT_EQ(files->getValueVectorFromFile("list.plist"),
              (ValueVector{Value("a"), Value(1.0), Value(true)}));

    LogCapture log;
    // Both files are well-formed; what fails is asking for the other kind of root. The <dict/> is
    // empty anyway, so it is the log line that proves the refusal.
    EXPECT_TRUE(files->getValueVectorFromFile("dict.plist").empty());
    EXPECT_TRUE(files->getValueMapFromFile("list.plist").empty());
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("not an <array>"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("not a <dict>"), std::string::npos);
    FileUtils::destroyInstance();
}

TEST(PlistParser, RejectsBadInputWithOneLineAndAnEmptyResult) {
    const std::string everyType = kEveryType;
    // Two thousand "<" signs in a row, which is broken markup and not nesting.
    const std::string deep = std::string(2000, '<') + "array>";
    // Real nesting, 300 arrays deep with each one closed: the text is well-formed and is refused
    // for its depth, under the same "malformed XML" reason.
    std::string deeplyNested = "<plist>";
    for (int i = 0; i < 300; ++i) deeplyNested += "<array>";
    for (int i = 0; i < 300; ++i) deeplyNested += "</array>";
    deeplyNested += "</plist>";

    struct Case {
        const char* name;
        std::string text;
        // A part of the expected log line, so the wording around it is free to change.
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "empty document"},
        {"truncated", everyType.substr(0, everyType.size() / 2), "malformed XML"},
        {"not xml", "{\"json\": true}", "malformed XML"},
        {"garbage", deep, "malformed XML"},
        {"too deep", deeplyNested, "malformed XML"},
        {"empty plist", "<plist>\n</plist>", "line 1: empty <plist>"},
        {"array root", "<plist><array/></plist>", "not a <dict>"},
        {"scalar root", "<plist><string>x</string></plist>", "not a <dict>"},
        {"key without value", "<dict><key>a</key><integer>1</integer><key>b</key></dict>",
         "key 'b' has no value"},
        {"value without key", "<dict><string>x</string></dict>", "<string> in <dict> where a <key> belongs"},
        {"two keys", "<dict><key>a</key><key>b</key><true/></dict>", "key 'a' has no value"},
        {"unknown element", "<dict><key>c</key><colour>red</colour></dict>", "unexpected element <colour>"},
        {"integer text", "<dict><key>n</key><integer>12abc</integer></dict>", "'12abc' is not a number"},
        {"empty integer", "<dict><key>n</key><integer/></dict>", "is not a number"},
        {"integer range", "<dict><key>n</key><integer>99999999999</integer></dict>", "out of range"},
        {"real text", "<dict><key>r</key><real>1.5.2</real></dict>", "not a finite number"},
        {"real nan", "<dict><key>r</key><real>nan</real></dict>", "not a finite number"},
        {"nested error",
         "<dict>\n<key>list</key>\n<array>\n<dict><key>k</key><integer>x</integer></dict>\n</array>\n</dict>",
         "line 4: <integer> 'x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opened anew for each case, so the count starts from zero.
        LogCapture log;
        EXPECT_TRUE(parse(c.text).empty());
        // An assertion, because the checks after it read lines()[0], which must exist.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("getValueMapFromData: "), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.reason), std::string::npos) << log.lines()[0];
    }
}

TEST(PlistParser, WrittenMapsReadBackEqual) {
    ValueMap nested{{"inner", Value(ValueVector{Value(1), Value("two"), Value(ValueMap{{"x", Value(3)}})})}};
    // These entries must come back unchanged. They sit at the edges of what text can carry: 1/3
    // and DBL_MIN need enough digits, markup needs escaping, padding must not be trimmed, and an
    // empty key is allowed.
    ValueMap original{
        {"bool", Value(true)},
        {"false", Value(false)},
        {"int", Value(INT_MIN)},
        {"double", Value(1.0 / 3.0)},
        {"tiny", Value(DBL_MIN)},
        {"huge", Value(-DBL_MAX)},
        {"text", Value("<tag attr=\"q\"> & 'apostrophe'")},
        {"padded", Value("  spaces kept  ")},
        {"unicode", Value("粉色的裙子")},
        {"empty", Value("")},
        {"nested", Value(nested)},
        {"emptyList", Value(ValueVector{})},
        {"", Value("empty key")},
    };
    // A copy, so original stays the exact expectation while entries that change on the way through
    // the file are added here.
    ValueMap written = original;
    written["float"] = Value(0.1f);
    written["intKeys"] = Value(ValueMapIntKey{{-1, Value("minus one")}, {7, Value(7)}});
    written["null"] = Value();
    written["infinite"] = Value(INFINITY);

    ScratchDir dir;
    FileUtils::destroyInstance();
    FileUtils* files = FileUtils::getInstance();
    files->setDefaultResourceRootPath(dir.path());
    ASSERT_TRUE(files->writeValueMapToFile(written, dir.file("out.plist")));
    ValueMap read = files->getValueMapFromFile("out.plist");

    // Floats come back as doubles that narrow to the same float.
    EXPECT_EQ(read["float"].getType(), Value::Type::Double);
    EXPECT_EQ(read["float"].asFloat(), 0.1f);
    // Int-keyed maps become dicts of decimal keys, null an empty string, non-finite numbers 0.
    EXPECT_EQ(read["intKeys"], Value(ValueMap{{"-1", Value("minus one")}, {"7", Value(7)}}));
    EXPECT_EQ(read["null"], Value(""));
    EXPECT_EQ(read["infinite"], Value(0.0));
    // With the converted entries taken out, the rest is compared as one map, which also shows that
    // no key was lost or added.
    for (const char* key : {"float", "intKeys", "null", "infinite"}) read.erase(key);
    EXPECT_EQ(read, original);
    FileUtils::destroyInstance();
}
