// The JSON reader on its own: parsing the generated 300-node layout, and parsing it plus the
// member lookups a layout loader makes on every node (the node's general keys at once, then its
// nested values and kind keys one by one, most of them absent). The baselines do the same with
// RapidJSON alone: a bare in-place parse, and exact-case member lookups on its document.

#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "bench/support/RatioReporter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/JsonDocument.h"

namespace {

// Times two ways of reading the same JSON text, each as a bare parse and as a parse followed by a
// walk over the node tree. main loads the text and proves it parses before any timing, and each
// iteration then builds and frees its own document. The two readNode overloads ask for the same
// keys, taken largely from the shared arrays, and add the answers into a sum that keeps the
// lookups from being optimised away.
const char* const kLayout = "showcase/layout/crowd.json";

// Filled once by main and shared by all four benchmarks, so none may change it.
std::string g_text;

// Asked of every node at once, as the loader's general pass does.
constexpr std::array<std::string_view, 13> kGeneralKeys = {
    "Tag",    "ActionTag",       "AnchorPoint", "Position", "Scale",       "Rotation",    "RotationSkewX",
    "RotationSkewY", "CColor", "VisibleForFrame", "Alpha", "UserData", "CallBackName"};
// Nested values of the general keys.
constexpr std::array<std::string_view, 4> kVectorKeys = {"X", "Y", "ScaleX", "ScaleY"};
constexpr std::array<std::string_view, 3> kColorKeys = {"R", "G", "B"};
// Asked one by one; a node has only a few of them.
constexpr std::array<std::string_view, 20> kKindKeys = {
    "Scale9Enable", "FlipX",        "FlipY",          "BlendFunc",      "ComboBoxIndex",  "BackColorAlpha",
    "LabelText",    "FontSize",     "OutlineEnabled", "ShadowEnabled",  "ButtonText",     "DisplayState",
    "EditorOnly",   "ClipAble",     "IsCustomSize",   "LayoutOnly",     "Scale9OriginX",  "Scale9Width",
    "ShadowOffsetX", "HorizontalAlignmentType"};
constexpr std::array<std::string_view, 5> kFileKeys = {"FileData", "NormalFileData", "PressedFileData",
                                                       "DisabledFileData", "FontResource"};

// ---- ours ----

double readValue(const eng::JsonValue& value) {
    // A string adds the code of its first character, so "Tone" adds 84; anything else goes through
    // asFloat with 0.5 as the default.
    return value.isString() ? static_cast<double>(*value.asString()) : value.asFloat(0.5f);
}

// Takes the general keys in one getItems call and the rest singly, then recurses through Children.
// getString must give a readable pointer even for an absent key, as its result is dereferenced
// directly.
double readNode(const eng::JsonValue& node) {
    double sum = static_cast<double>(*node.getString("ctype")) + static_cast<double>(*node.getString("Name"));
    for (const eng::JsonValue& item : node.getItems(kGeneralKeys)) sum += readValue(item);
    for (std::string_view key : {"Position", "Scale", "AnchorPoint", "Size"}) {
        const eng::JsonValue vector = node.getChild(key);
        for (std::string_view axis : kVectorKeys) sum += vector.getFloat(axis, 1.0f);
    }
    for (std::string_view key : {"CColor", "SingleColor"}) {
        const eng::JsonValue color = node.getChild(key);
        for (std::string_view channel : kColorKeys) sum += color.getInt(channel, 255);
    }
    for (std::string_view key : kKindKeys) sum += readValue(node.getItem(key));
    for (std::string_view key : kFileKeys) sum += static_cast<double>(*node.getChild(key).getString("Path"));
    const eng::JsonValue children = node.getChild("Children");
    for (size_t i = 0; i < children.size(); ++i) sum += readNode(children.getItemAt(i));
    return sum;
}

// ---- RapidJSON alone ----

const rapidjson::Value* member(const rapidjson::Value* object, std::string_view key) {
    // Null in gives null out, so lookups can be nested without a test at each level; FindMember
    // itself requires an object.
    if (!object || !object->IsObject()) return nullptr;
    // StringRef borrows the key's bytes with their length, so nothing is copied and no terminator
    // is needed.
    auto it = object->FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), key.size())));
    return it == object->MemberEnd() ? nullptr : &it->value;
}

double readValue(const rapidjson::Value* value) {
    if (value && value->IsString()) return static_cast<double>(*value->GetString());
    // Missing members, booleans and objects all count as 0.5.
    return value && value->IsNumber() ? value->GetDouble() : 0.5;
}

double readString(const rapidjson::Value* value) {
    return value && value->IsString() ? static_cast<double>(*value->GetString()) : 0.0;
}

// Calls member 74 times per node: 2 names, 13 general keys, 4 vectors with 16 axes, 2 colours with
// 6 channels, 20 kind keys, 5 files with 5 paths, and Children.
double readNode(const rapidjson::Value* node) {
    double sum = readString(member(node, "ctype")) + readString(member(node, "Name"));
    for (std::string_view key : kGeneralKeys) sum += readValue(member(node, key));
    for (std::string_view key : {"Position", "Scale", "AnchorPoint", "Size"}) {
        const rapidjson::Value* vector = member(node, key);
        // A Position holding only X = 10 and Y = 20 adds 10 + 20 + 0.5 + 0.5 = 31. The other
        // overload passes 1 and 255 as defaults, so the two sums need not agree.
        for (std::string_view axis : kVectorKeys) sum += readValue(member(vector, axis));
    }
    for (std::string_view key : {"CColor", "SingleColor"}) {
        const rapidjson::Value* color = member(node, key);
        for (std::string_view channel : kColorKeys) sum += readValue(member(color, channel));
    }
    for (std::string_view key : kKindKeys) sum += readValue(member(node, key));
    for (std::string_view key : kFileKeys) sum += readString(member(member(node, key), "Path"));
    const rapidjson::Value* children = member(node, "Children");
    if (children && children->IsArray()) {
        for (const rapidjson::Value& child : children->GetArray()) sum += readNode(&child);
    }
    return sum;
}

// ---- the benchmarks ----

void BM_JsonParse(benchmark::State& state) {
    for (auto _ : state) {
        eng::JsonDocument document;
        benchmark::DoNotOptimize(document.parse(g_text));
    }
}

void BM_RapidJsonParse(benchmark::State& state) {
    for (auto _ : state) {
        // ParseInsitu rewrites its buffer, so each pass needs a fresh copy, and the copying is
        // timed too.
        std::string text = g_text;
        rapidjson::Document document;
        document.ParseInsitu(text.data());
        benchmark::DoNotOptimize(document.HasParseError());
    }
}

void BM_JsonReadNodes(benchmark::State& state) {
    for (auto _ : state) {
        eng::JsonDocument document;
        document.parse(g_text);
        benchmark::DoNotOptimize(
            readNode(document.root().getChild("Content").getChild("Content").getChild("ObjectData")));
    }
}

void BM_RapidJsonReadNodes(benchmark::State& state) {
    for (auto _ : state) {
        // Declared before document so that it is destroyed after it: the parsed strings point into
        // this buffer and readNode reads them.
        std::string text = g_text;
        rapidjson::Document document;
        document.ParseInsitu(text.data());
        // A missing level hands readNode a null pointer, and the sum is then (13 + 16 + 6 + 20) *
        // 0.5 = 27.5.
        benchmark::DoNotOptimize(readNode(member(member(member(&document, "Content"), "Content"), "ObjectData")));
    }
}

BENCHMARK(BM_JsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RapidJsonParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JsonReadNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RapidJsonReadNodes)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->addSearchPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets/");
    g_text = files->getStringFromFile(files->fullPathForFilename(kLayout));
    // Needed ahead of the timing, because the read benchmarks walk the tree without looking at the
    // parse result.
    eng::JsonDocument check;
    if (!check.parse(g_text)) {
        std::fprintf(stderr, "bench_json: %s does not parse\n", kLayout);
        return 1;
    }
    RatioReporter reporter;
    runRatioBenchmarks(argc, argv, reporter);
    // The names must match the registered functions; json_read is printed only if the json_parse
    // call returned true.
    const bool printed = printRatio(reporter, "json_parse", "BM_JsonParse", "BM_RapidJsonParse") &&
                         printRatio(reporter, "json_read", "BM_JsonReadNodes", "BM_RapidJsonReadNodes");
    benchmark::Shutdown();
    return printed ? 0 : 1;
}
