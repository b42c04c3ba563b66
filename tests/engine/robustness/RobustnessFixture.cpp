/*
 * Puts the scratch folder on the search path after the base set-up, and asks GL for its texture
 * limit.
 */
#include "tests/engine/robustness/RobustnessFixture.h"

#include <GLES2/gl2.h>

#include "engine/io/FileUtils.h"

namespace robustness {

void RobustnessTest::SetUp() {
    GLTest::SetUp();
    eng::FileUtils::getInstance()->addSearchPath(m_dir.path(), true);
}

int RobustnessTest::maxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

}  // namespace robustness
