/*
 * Hands out shared GL programs by name, building the built-in ones when they are first asked for.
 * getProgram() looks in the map first and turns to buildBuiltIn() only on a miss; addProgram()
 * writes to the same map. The map holds a reference to each program, so the pointers handed out
 * stay valid until the entry is replaced or the cache destroyed, unless retained elsewhere.
 */
#include "engine/render/GLProgramCache.h"

#include "engine/base/Log.h"

namespace eng {

GLProgramCache* GLProgramCache::s_instance = nullptr;

namespace {

const char* const kTextureColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

const char* const kColorFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// The test uses the texture's own alpha, before the vertex colour, so fading a sprite does not
// change its cut-out shape. With a threshold of 0.5, a texel of alpha 0.5 is discarded.
const char* const kAlphaTestFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
    vec4 color = texture2D(u_texture, v_texCoord);
    if (color.a <= u_alphaThreshold) discard;
    gl_FragColor = v_color * color;
}
)";

// The weights add up to 1, so white stays white; pure red becomes a grey of 0.299.
const char* const kGreyFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 color = v_color * texture2D(u_texture, v_texCoord);
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, color.a);
}
)";

}  // namespace

GLProgramCache* GLProgramCache::getInstance() {
    if (!s_instance) s_instance = new GLProgramCache();
    return s_instance;
}

// A later getInstance() starts again with an empty cache.
void GLProgramCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

GLProgram* GLProgramCache::getProgram(const std::string& name) {
    auto it = m_programs.find(name);
    if (it != m_programs.end()) return it->second.get();
    // Reached only on a miss, so a program added under a built-in name takes that name's place.
    return buildBuiltIn(name);
}

void GLProgramCache::addProgram(GLProgram* program, const std::string& name) {
    if (!program) {
        engineLog("GLProgramCache", "addProgram: no program for '" + name + "'");
        return;
    }
    m_programs[name] = program;
}

GLProgram* GLProgramCache::buildBuiltIn(const std::string& name) {
    const char* vertex = GLProgram::kVertexShader;
    const char* fragment = nullptr;
    if (name == kPositionTextureColor) {
        fragment = kTextureColorFragment;
    } else if (name == kPositionColor) {
        vertex = GLProgram::kVertexShaderNoTexture;
        fragment = kColorFragment;
    } else if (name == kPositionTextureColorAlphaTest) {
        fragment = kAlphaTestFragment;
    } else if (name == kPositionTextureGrey) {
        fragment = kGreyFragment;
    } else {
        return nullptr;
    }
    GLProgram* program = GLProgram::compile(vertex, fragment);
    // A failed build is not stored, so the next request compiles and logs again.
    if (program) m_programs[name] = program;
    return program;
}

}  // namespace eng
