/*
 * Feeds the JSON skeleton reader a complete rig text and checks what comes back. Good input is
 * compared field by field with the bones, slots, skins, events and animations that the rig
 * describes. Bad input is made by swapping one passage of that same rig, so a case differs from
 * the working text in a single place. The fixture's readRig does the reading for most tests, while
 * the scale and file tests build their own reader because they need its constructor argument or
 * its error text.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"
#include "tests/support/SkeletonRig.h"

namespace {

using eng::skel::AttachmentType;
using eng::skel::BlendMode;
using testing_support::SkeletonTest;

using SkeletonJsonTest = SkeletonTest;

// The rig with one piece of text replaced (which must be there).
std::string rigWith(const std::string& from, const std::string& to) {
    // A fresh copy is edited, so the shared rig text stays intact for the following cases.
    std::string json = SkeletonTest::kRigJson;
    const size_t at = json.find(from);
    // A non-fatal check is used because ASSERT macros cannot return from a function with a result.
    // The guard below is then needed, since replace at npos would throw. Only the first match is
    // replaced, so the passage must be long enough to pick out the right place.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) json.replace(at, from.size(), to);
    return json;
}

TEST_F(SkeletonJsonTest, ReadsBonesSlotsSkinsEventsAndAnimations) {
    auto data = readRig();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "rig");
    ASSERT_EQ(data->bones.size(), 3u);
    // Parents are held as indices into the bone list: bone 2 hangs on bone 1.
    EXPECT_EQ(data->bones[2].parent, 1);
    EXPECT_FLOAT_EQ(data->bones[2].rotation, 90.0f);
    EXPECT_FLOAT_EQ(data->bones[2].length, 20.0f);
    ASSERT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->slots[2].blendMode, BlendMode::Additive);
    // The last two hex digits of a slot color are its alpha: ffffff80 ends in 80, which is 128 of
    // 255.
    EXPECT_NEAR(data->slots[1].color.a, 128 / 255.0f, 1e-6);
    ASSERT_TRUE(data->defaultSkin);
    ASSERT_TRUE(data->findSkin("blue"));
    auto* mesh = data->defaultSkin->getAttachment(2, "mesh");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->getType(), AttachmentType::Mesh);
    EXPECT_EQ(mesh->getVertexCount(), 4u);
    // The attachment is looked up as "mesh" but draws the region "blue", so the two names must be
    // kept apart.
    EXPECT_EQ(mesh->getRegion()->name, "blue");
    ASSERT_TRUE(data->findEvent("step"));
    EXPECT_EQ(data->findEvent("step")->stringValue, "left");
    ASSERT_TRUE(data->findAnimation("wave"));
    EXPECT_FLOAT_EQ(data->findAnimation("wave")->getDuration(), 1.0f);
    EXPECT_FLOAT_EQ(data->findAnimation("fade")->getDuration(), 2.0f);
    EXPECT_EQ(data->findAnimation("walk"), nullptr);
}

// The factor 2 has to reach bone positions and attachment sizes alike: body's y goes from 20 to 40
// and red's width from 20 to 40. The first offset is then the left corner, half the scaled width
// below zero, at -20.
TEST_F(SkeletonJsonTest, ScaleMultipliesPositionsAndSizes) {
    eng::skel::SkeletonJson reader(*m_loader, 2.0f);
    auto data = reader.readSkeletonData(kRigJson);
    ASSERT_TRUE(data) << reader.getError();
    EXPECT_FLOAT_EQ(data->bones[1].y, 40.0f);
    auto* red = static_cast<eng::skel::RegionAttachment*>(data->defaultSkin->getAttachment(0, "red"));
    EXPECT_FLOAT_EQ(red->width, 40.0f);
    EXPECT_FLOAT_EQ(red->getOffsets()[0], -20.0f);
}

TEST_F(SkeletonJsonTest, WeightedMeshesKeepEachBoneInfluence) {
    // A weighted list gives for each vertex a bone count, then bone index, x, y and weight for
    // each influence. The third vertex, "2, 0,5,5,0.5, 2,0,0,0.5", is shared equally by bones 0
    // and 2.
    auto data = readRig(rigWith(R"("vertices": [-5,-5, 5,-5, 5,5, -5,5])",
                                R"("vertices": [1, 0,-5,-5,1, 1, 0,5,-5,1, 2, 0,5,5,0.5, 2,0,0,0.5, 1, 1,-5,5,1])"));
    ASSERT_TRUE(data);
    auto* mesh = static_cast<eng::skel::MeshAttachment*>(data->defaultSkin->getAttachment(2, "mesh"));
    EXPECT_TRUE(mesh->isWeighted());
    // Counts and bone indices stay interleaved without the positions: one bone (0), one (0), two
    // (0 and 2), one (1).
    EXPECT_EQ(mesh->bones, (std::vector<int>{1, 0, 1, 0, 2, 0, 2, 1, 1}));
    // Deforms move influences rather than vertices: 1 + 1 + 2 + 1 = 5 influences with x and y each
    // make 10 values.
    EXPECT_EQ(mesh->getDeformLength(), 10u);
}

TEST_F(SkeletonJsonTest, BadFilesGiveNullAndSayWhy) {
    // Replacements keep the JSON well formed, so the reader gets as far as the fault meant; the
    // animations case, for instance, hands the old object to a spare key "x". Several cases sit
    // just past a limit. Triangle index 4 is one too high for four vertices, and a deform of two
    // values at offset 7 would end at 9 where the mesh has 8 values.
    const struct {
        std::string json;
        const char* error;
    } cases[] = {
        {std::string(kRigJson).substr(0, 200), "not a JSON text"},
        {"[1, 2]", "the top value is not an object"},
        {R"({"bones": {"name": "root"}})", "bones is not a list"},
        {rigWith(R"({"name": "body", "parent": "root", "y": 20})", R"({"name": "body", "parent": "arm", "y": 20})"),
         "parent of body is not an earlier bone: arm"},
        {rigWith(R"("parent": "root", "y": 20)", R"("parent": "body", "y": 20)"), "parent of body is not an earlier bone"},
        {rigWith(R"({"name": "root"})", R"({"name": 7})"), "bone 0 has no name"},
        {rigWith(R"("bone": "arm", "attachment")", R"("bone": "leg", "attachment")"), "slot arm names no bone"},
        {rigWith(R"("blend": "additive")", R"("blend": "burn")"), "unknown blend mode: burn"},
        {rigWith(R"("color": "ffffff80")", R"("color": "white")"), "bad color: white"},
        {rigWith(R"("path": "white")", R"("path": "black")"), "atlas has no region black"},
        {rigWith(R"("triangles": [0,1,2, 2,3,0])", R"("triangles": [0,1,2, 2,3,4])"), "triangle index out of range"},
        {rigWith(R"("triangles": [0,1,2, 2,3,0])", R"("triangles": [0,1,2, 2,3])"), "not made of threes"},
        {rigWith(R"("vertices": [-5,-5, 5,-5, 5,5, -5,5])", R"("vertices": [1, 9,0,0,1, 1,0,0,0,1, 1,0,0,0,1, 1,0,0,0,1])"),
         "weights a bone that does not exist"},
        {rigWith(R"("vertices": [-5,-5, 5,-5, 5,5, -5,5])", R"("vertices": [-5,-5, 5,-5, 5])"), "bad bone count"},
        {rigWith(R"("uvs": [0,1, 1,1, 1,0, 0,0])", R"("uvs": "square")"), "needs the lists"},
        {rigWith(R"("type": "mesh")", R"("type": "path")"), "unknown type: path"},
        {rigWith(R"("width": 10, "height": 10, "x": 5)", R"("height": 10)"), "region green has no size"},
        {rigWith(R"("glow": {"mesh")", R"("tail": {"mesh")"), "unknown slot: tail"},
        {rigWith(R"({"time": 0.75, "name": "step")", R"({"time": 0.75, "name": "jump")"), "unknown event: jump"},
        {rigWith(R"({"time": 0.75, "name": "step")", R"({"time": 0.25, "name": "step")"), "key times must rise"},
        {rigWith(R"("order": ["glow", "arm", "body"])", R"("order": ["glow", "arm"])"), "must name every slot"},
        {rigWith(R"("order": ["glow", "arm", "body"])", R"("order": ["glow", "arm", "arm"])"), "unknown or repeated slot"},
        {rigWith(R"("curve": "stepped")", R"("curve": "bouncy")"), "a curve is neither"},
        {rigWith(R"("offset": 4, "vertices": [10, 10])", R"("offset": 7, "vertices": [10, 10])"), "deform key outside"},
        {rigWith(R"("arm": {"rotate")", R"("leg": {"rotate")"), "keys an unknown bone: leg"},
        {rigWith(R"("animations": {)", R"("animations": 5, "x": {)"), "animations is not an object"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        std::string error;
        // Both halves of the contract are checked: no data is returned, and the error text holds
        // the expected words.
        EXPECT_EQ(readRig(c.json, &error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the file name.
        EXPECT_EQ(error.rfind("rig.json: ", 0), 0u) << error;
    }
}

TEST_F(SkeletonJsonTest, MissingFileIsAnError) {
    eng::skel::SkeletonJson reader(*m_loader);
    EXPECT_EQ(reader.readSkeletonDataFile(m_dir.file("none.json")), nullptr);
    EXPECT_NE(reader.getError().find("file not found"), std::string::npos);
}

}  // namespace
