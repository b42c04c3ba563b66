/*
 * Turns a pair of GLSL sources into a linked GL program and remembers where its uniforms live.
 * createWithSources() and compile() both go through build(), which compiles the two stages, links
 * them and reads the uniform table; they differ only in what they return on failure. Errors travel
 * up as one string and are logged once, at the public entry points. Installing and deleting a
 * program goes through GLStateCache, so the cache's idea of the current program stays true.
 */
#include "engine/render/GLProgram.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"

namespace eng {

const char* const GLProgram::kVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

const char* const GLProgram::kVertexShaderNoTexture = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_projection;
varying lowp vec4 v_color;
void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
}
)";

namespace {

// Shaders and programs have separate GL queries, hence isProgram. The length GL reports includes
// the terminating null, so 1 means an empty log just as 0 means none.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 1) return "(no info log)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    std::string log(text.data());
    // One log line: fold GL's multi-line report.
    for (char& c : log) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    while (!log.empty() && log.back() == ' ') log.pop_back();
    return log;
}

// Returns a compiled shader that the caller must delete, or 0 with error filled in and nothing
// left to clean up.
GLuint compileStage(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        error = "glCreateShader failed: no current GL context?";
        return 0;
    }
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader does not compile: " +
                infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// On success the caller gets an autoreleased program and must retain it to keep it. On failure the
// half-built object is released at once and error says which step failed.
GLProgram* GLProgram::build(const std::string& vertexSource, const std::string& fragmentSource, std::string& error) {
    auto* program = new GLProgram();
    if (!program->link(vertexSource, fragmentSource, error)) {
        program->release();
        return nullptr;
    }
    program->autorelease();
    return program;
}

GLProgram* GLProgram::compile(const std::string& vertexSource, const std::string& fragmentSource) {
    std::string error;
    GLProgram* program = build(vertexSource, fragmentSource, error);
    if (!program) engineLog("GLProgram", error);
    return program;
}

// The fallback cannot recurse: the cache builds its default program with compile(), which has no
// fallback of its own. If that fails too, the result is null.
GLProgram* GLProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource) {
    std::string error;
    GLProgram* program = build(vertexSource, fragmentSource, error);
    if (program) return program;
    engineLog("GLProgram", error + "; drawing with the default program instead");
    return GLProgramCache::getInstance()->getDefaultProgram();
}

// m_program is 0 when linking failed, and deleteProgram() ignores 0.
GLProgram::~GLProgram() { GLStateCache::get().deleteProgram(m_program); }

bool GLProgram::link(const std::string& vertexSource, const std::string& fragmentSource, std::string& error) {
    GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexSource, error);
    if (!vertex) return false;
    GLuint fragment = compileStage(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        // The vertex stage has already compiled, so it must be deleted here or it would leak.
        glDeleteShader(vertex);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    // Attribute locations take effect only at link time, so these calls must precede
    // glLinkProgram. Fixed locations let one vertex layout serve every program; binding a name the
    // shader lacks, such as a_texCoord in the untextured one, is harmless.
    glBindAttribLocation(m_program, kAttribPosition, "a_position");
    glBindAttribLocation(m_program, kAttribColor, "a_color");
    glBindAttribLocation(m_program, kAttribTexCoord, "a_texCoord");
    glLinkProgram(m_program);
    // The program keeps the compiled stages; the shader objects are no longer needed.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = "program does not link: " + infoLog(m_program, true);
        glDeleteProgram(m_program);
        // Zeroed so that the destructor does not delete the same name a second time.
        m_program = 0;
        return false;
    }
    readUniforms();
    return true;
}

// Fills m_uniforms once after linking, so later lookups need no GL call. Uniforms the linker
// dropped as unused are not reported and therefore look up as -1.
void GLProgram::readUniforms() {
    GLint count = 0;
    GLint maxLength = 0;
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLength);
    std::vector<char> name(static_cast<size_t>(maxLength > 0 ? maxLength : 1));
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_program, static_cast<GLuint>(i), maxLength, nullptr, &size, &type, name.data());
        std::string uniform(name.data());
        GLint location = glGetUniformLocation(m_program, uniform.c_str());
        m_uniforms[uniform] = location;
        // Arrays are reported as "name[0]"; let "name" find them too.
        size_t bracket = uniform.find('[');
        // "u_weights[0]" is stored under that name and also as "u_weights", both with the location
        // of the first element.
        if (bracket != std::string::npos) m_uniforms[uniform.substr(0, bracket)] = location;
    }
    m_projectionLocation = getUniformLocation("u_projection");
    m_textureLocation = getUniformLocation("u_texture");
    if (m_textureLocation >= 0) {
        // glUniform1i writes to the program in use, so this one must be installed first. The value
        // stays with the program, so setting the sampler to unit 0 once is enough.
        use();
        glUniform1i(m_textureLocation, 0);
    }
}

GLint GLProgram::getUniformLocation(const std::string& name) const {
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? -1 : it->second;
}

// Unlike uniforms, attributes are not remembered: each call asks GL.
GLint GLProgram::getAttribLocation(const std::string& name) const {
    return glGetAttribLocation(m_program, name.c_str());
}

void GLProgram::use() const { GLStateCache::get().useProgram(m_program); }

// The program must already be in use, because glUniformMatrix4fv writes to the current one. The
// stamp stands for the matrix: a changed projection needs a new stamp or it is not sent.
// m_projectionStamp starts at 0, so stamps have to start above 0.
void GLProgram::applyProjection(const Mat4& projection, uint64_t stamp) {
    if (stamp == m_projectionStamp || m_projectionLocation < 0) return;
    // GL ES 2 accepts only GL_FALSE for transpose, so the matrix must be stored column by column.
    glUniformMatrix4fv(m_projectionLocation, 1, GL_FALSE, projection.m);
    m_projectionStamp = stamp;
}

}  // namespace eng
