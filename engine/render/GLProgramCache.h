#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"

namespace eng {

// Programs by name: the built-in ones, compiled on first request, and any the game adds.
// Built-in fragment shaders (all with the standard vertex shaders of GLProgram):
//   kPositionTextureColor           texture x vertex colour; the default for sprites
//   kPositionColor                  vertex colour only; layers and shapes
//   kPositionTextureColorAlphaTest  as the default, discarding fragments whose alpha is at or below
//                                   the uniform float u_alphaThreshold (set it in a ProgramState;
//                                   0 until set); stencil clipping draws its masks with it
//   kPositionTextureGrey            the luminance 0.299 R + 0.587 G + 0.114 B of texture x colour,
//                                   alpha kept
// Main (GL) thread only; programs belong to the context that was current when they were built.
class GLProgramCache {
public:
    static constexpr const char* kPositionTextureColor = "PositionTextureColor";
    static constexpr const char* kPositionColor = "PositionColor";
    static constexpr const char* kPositionTextureColorAlphaTest = "PositionTextureColorAlphaTest";
    static constexpr const char* kPositionTextureGrey = "PositionTextureGrey";

    static GLProgramCache* getInstance();
    static void destroyInstance();        // releases every program (before the context goes)

    GLProgram* getProgram(const std::string& name);   // null for an unknown name
    GLProgram* getDefaultProgram() { return getProgram(kPositionTextureColor); }
    void addProgram(GLProgram* program, const std::string& name);  // retains; replaces the same name

private:
    GLProgramCache() = default;
    GLProgram* buildBuiltIn(const std::string& name);

    std::unordered_map<std::string, RefPtr<GLProgram>> m_programs;
    static GLProgramCache* s_instance;
};

}  // namespace eng
