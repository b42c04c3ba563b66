/*
 * Test layouts are written as JSON into a scratch folder that SetUp puts on the search path, so
 * they load by bare name. Loading wraps the object data in the two nested "Content" objects,
 * writes the file and creates the layer from it.
 */
#include "tests/game/framework/layout/LayoutFixture.h"

#include "engine/io/FileUtils.h"

void LayoutTest::SetUp() {
    NodeFilesTest::SetUp();
    eng::FileUtils::getInstance()->addSearchPath(m_files.path(), true);
}

std::string LayoutTest::writeFile(const std::string& name, const std::string& text) const {
    m_files.write(name, text);
    return name;
}

std::string LayoutTest::writeLayout(const std::string& name, const std::string& objectData,
                                    const std::string& extra) const {
    std::string content = "\"ObjectData\": " + objectData + (extra.empty() ? "" : ", " + extra);
    return writeFile(name, "{\"Content\": {\"Content\": {" + content + "}}}");
}

GXLayerJson* LayoutTest::load(const std::string& objectData, const std::string& extra) {
    GXLayerJson* layout = GXLayerJson::create(writeLayout("layout.json", objectData, extra));
    // A layout that failed to load comes back as null and never reaches the scene.
    if (layout) m_scene->addChild(layout);
    return layout;
}

std::string LayoutTest::generatedLayout(const std::string& name) {
    return std::string(ZARVELLE_SOURCE_DIR) + "/assets/" + name;
}
