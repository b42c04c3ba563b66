#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/GLTestFixture.h"
#include "tests/support/ScratchDir.h"

namespace robustness {

// A GL test whose scratch folder is a search path, so crafted files can be loaded by name.
class RobustnessTest : public testing_support::GLTest {
protected:
    void SetUp() override;

    std::string write(const std::string& name, const std::string& text) const {
        return m_dir.write(name, text);
    }
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        return m_dir.write(name, bytes);
    }
    static int maxTextureSize();  // of the GL context the test runs on

    testing_support::ScratchDir m_dir;
};

}  // namespace robustness
