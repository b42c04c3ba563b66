/*
 * Keeps a set of uniform values for one program and sends them all to GL in apply(). Setters go
 * through slot(), which finds or creates the entry for the name's location; getters go through
 * find(), which never creates one. Both identify an entry by location and check its kind against
 * the type asked for. Setters only store, so a change reaches GL at the next apply(), which needs
 * the GL context current.
 */
#include "engine/render/ProgramState.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLStateCache.h"

namespace eng {

ProgramState* ProgramState::create(GLProgram* program) {
    // A null program falls back to the default one; the result is null only when that is missing
    // too.
    if (!program) program = GLProgramCache::getInstance()->getDefaultProgram();
    if (!program) return nullptr;
    auto* state = new ProgramState(program);
    state->autorelease();
    return state;
}

ProgramState::Uniform* ProgramState::slot(const std::string& name, Kind kind) {
    GLint location = m_program->getUniformLocation(name);
    // A name without a location gets no entry, so the setters silently ignore it.
    if (location < 0) return nullptr;
    for (Uniform& uniform : m_uniforms) {
        if (uniform.location != location) continue;
        // Setting a uniform with another type resets the whole entry, so nothing of the old value
        // remains: a Vec4 turned Float starts from zeroed values.
        if (uniform.kind != kind) uniform = Uniform{location, kind, {}, 0, nullptr};
        return &uniform;
    }
    m_uniforms.emplace_back();
    m_uniforms.back().location = location;
    m_uniforms.back().kind = kind;
    return &m_uniforms.back();
}

const ProgramState::Uniform* ProgramState::find(const std::string& name, Kind kind) const {
    GLint location = m_program->getUniformLocation(name);
    if (location < 0) return nullptr;
    for (const Uniform& uniform : m_uniforms) {
        // A location has at most one entry, so a kind mismatch ends the search: a value stored as
        // Vec3 is not found as a Vec4.
        if (uniform.location == location) return uniform.kind == kind ? &uniform : nullptr;
    }
    return nullptr;
}

bool ProgramState::getUniformInt(const std::string& name, int& out) const {
    const Uniform* u = find(name, Kind::Int);
    // When nothing matches, out keeps its earlier value, so a caller can preload a default; the
    // returned pointer converts to whether an entry was found.
    if (u) out = u->intValue;
    return u;
}

bool ProgramState::getUniformFloat(const std::string& name, float& out) const {
    const Uniform* u = find(name, Kind::Float);
    if (u) out = u->values[0];
    return u;
}

bool ProgramState::getUniformVec2(const std::string& name, Vec2& out) const {
    const Uniform* u = find(name, Kind::Vec2);
    if (u) out = Vec2(u->values[0], u->values[1]);
    return u;
}

bool ProgramState::getUniformVec3(const std::string& name, float (&out)[3]) const {
    const Uniform* u = find(name, Kind::Vec3);
    if (u) std::memcpy(out, u->values, sizeof out);
    return u;
}

bool ProgramState::getUniformVec4(const std::string& name, Color4F& out) const {
    const Uniform* u = find(name, Kind::Vec4);
    if (u) out = Color4F(u->values[0], u->values[1], u->values[2], u->values[3]);
    return u;
}

bool ProgramState::getUniformMat4(const std::string& name, Mat4& out) const {
    const Uniform* u = find(name, Kind::Mat4);
    if (u) out = Mat4(u->values);
    return u;
}

Texture2D* ProgramState::getUniformTexture(const std::string& name) const {
    const Uniform* u = find(name, Kind::Texture);
    // Null means either no texture entry or one set to null.
    return u ? u->texture.get() : nullptr;
}

void ProgramState::setUniformInt(const std::string& name, int value) {
    if (Uniform* u = slot(name, Kind::Int)) u->intValue = value;
}

void ProgramState::setUniformFloat(const std::string& name, float value) {
    if (Uniform* u = slot(name, Kind::Float)) u->values[0] = value;
}

void ProgramState::setUniformVec2(const std::string& name, const Vec2& value) {
    if (Uniform* u = slot(name, Kind::Vec2)) {
        u->values[0] = value.x;
        u->values[1] = value.y;
    }
}

void ProgramState::setUniformVec3(const std::string& name, float x, float y, float z) {
    if (Uniform* u = slot(name, Kind::Vec3)) {
        u->values[0] = x;
        u->values[1] = y;
        u->values[2] = z;
    }
}

void ProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    if (Uniform* u = slot(name, Kind::Vec4)) {
        u->values[0] = x;
        u->values[1] = y;
        u->values[2] = z;
        u->values[3] = w;
    }
}

void ProgramState::setUniformMat4(const std::string& name, const Mat4& value) {
    if (Uniform* u = slot(name, Kind::Mat4)) std::memcpy(u->values, value.m, sizeof(value.m));
}

void ProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    Uniform* u = slot(name, Kind::Texture);
    if (!u) return;
    if (u->intValue == 0) {  // units start at 1, so 0 means none assigned yet
        // A sampler keeps its unit when its texture is replaced. With a limit of 8, units 1 to 7
        // are handed out and an eighth sampler is refused.
        if (m_nextTextureUnit >= GLStateCache::kMaxTextureUnits) {
            engineLog("ProgramState", "no texture unit left for '" + name + "'");
            return;
        }
        u->intValue = m_nextTextureUnit++;
    }
    u->texture = texture;
}

void ProgramState::apply() const {
    // The glUniform calls write to the program in use, so this has to come first.
    m_program->use();
    GLStateCache& cache = GLStateCache::get();
    for (const Uniform& u : m_uniforms) {
        switch (u.kind) {
            case Kind::Int: glUniform1i(u.location, u.intValue); break;
            case Kind::Float: glUniform1f(u.location, u.values[0]); break;
            case Kind::Vec2: glUniform2fv(u.location, 1, u.values); break;
            case Kind::Vec3: glUniform3fv(u.location, 1, u.values); break;
            case Kind::Vec4: glUniform4fv(u.location, 1, u.values); break;
            // OpenGL ES 2.0 accepts only GL_FALSE for transpose, so the values must already be in
            // column-major order.
            case Kind::Mat4: glUniformMatrix4fv(u.location, 1, GL_FALSE, u.values); break;
            case Kind::Texture:
                // The sampler uniform receives the unit number, not the texture name; a null
                // texture binds 0 to that unit.
                cache.bindTexture2D(u.intValue, u.texture ? u.texture->getName() : 0);
                glUniform1i(u.location, u.intValue);
                break;
        }
    }
}

}  // namespace eng
