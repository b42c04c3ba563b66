#pragma once

#include <string>

#include "game/framework/layout/GXLayerJson.h"
#include "tests/game/framework/nodes/NodeTestFiles.h"
#include "tests/support/ScratchDir.h"

// A GL test with the node pictures (NodeTestFiles.h) and a scratch folder on the search path
// into which layout files are written.
class LayoutTest : public NodeFilesTest {
protected:
    void SetUp() override;

    // Writes `text` as `name` into the scratch folder; returns `name`.
    std::string writeFile(const std::string& name, const std::string& text) const;
    // Writes a current-format layout whose root node is `objectData` and whose content holds
    // `extra` members too (the timeline, say: "\"Animation\": {...}").
    std::string writeLayout(const std::string& name, const std::string& objectData,
                            const std::string& extra = "") const;
    // Loads a layout of `objectData` through GXLayerJson::create, added to the running scene.
    GXLayerJson* load(const std::string& objectData, const std::string& extra = "");

    static std::string generatedLayout(const std::string& name);  // assets/<name>, full path

    testing_support::ScratchDir m_files;
};
