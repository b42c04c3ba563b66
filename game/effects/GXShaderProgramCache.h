#pragma once

#include <string>

namespace eng {
class GLProgram;
}

// The framework's shader programs by name, each compiled once from its fragment source behind the
// engine's position-texture-colour vertex shader for world-space vertices. They live in the
// engine's program cache (so they go with the GL context); a source that does not compile is
// logged there and replaced by the engine's plain sprite program. Main (GL) thread only.
class GXShaderProgramCache {
public:
    GXShaderProgramCache() = delete;

    // The cached program for `name`, compiling `fragmentSource` the first time.
    static eng::GLProgram* addShader(const std::string& name, const char* fragmentSource);
    static eng::GLProgram* getShader(const std::string& name);  // null when never added
};
