#pragma once

#include <memory>
#include <string>

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AttachmentLoader.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/ScratchDir.h"

namespace testing_support {

// A small rig written to a scratch folder: a 32 x 32 page of four 16 x 16 squares (red, green,
// blue, white from the top-left), its atlas "rig.atlas" with the regions red, green, blue and
// white, and the skeleton "rig.json" (kRigJson): bones root > body > arm, slots body, arm and
// glow (additive, a mesh), skins default and blue, the event "step" and animations wave, swap,
// bend and fade.
class SkeletonTest : public GLTest {
public:
    static const char* const kRigJson;
    static const char* const kRigAtlas;

protected:
    void SetUp() override;
    void TearDown() override;  // also empties the skeleton-data cache

    std::string writeRig(const std::string& json = kRigJson, const std::string& atlas = kRigAtlas);
    std::unique_ptr<eng::skel::Atlas> loadAtlas(const std::string& text = kRigAtlas);
    // The rig's data read with the fixture's atlas; null (test fails) on error.
    std::unique_ptr<eng::skel::SkeletonData> readRig(const std::string& json = kRigJson, std::string* error = nullptr);

    ScratchDir m_dir;
    std::unique_ptr<eng::skel::Atlas> m_atlas;
    std::unique_ptr<eng::skel::AttachmentLoader> m_loader;
};

}  // namespace testing_support
