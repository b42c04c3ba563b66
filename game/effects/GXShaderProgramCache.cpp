/*
 * Finds shader programs by name in the engine's program cache and compiles on a miss; an existing
 * name wins, so a different source passed for it is ignored.
 */
#include "game/effects/GXShaderProgramCache.h"

#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"

eng::GLProgram* GXShaderProgramCache::addShader(const std::string& name, const char* fragmentSource) {
    eng::GLProgramCache* cache = eng::GLProgramCache::getInstance();
    if (eng::GLProgram* program = cache->getProgram(name)) return program;
    eng::GLProgram* program =
        eng::GLProgram::createWithSources(eng::GLProgram::kVertexShader, fragmentSource);
    // Null is not cached, so the next call tries again.
    if (program) cache->addProgram(program, name);
    return program;
}

eng::GLProgram* GXShaderProgramCache::getShader(const std::string& name) {
    return eng::GLProgramCache::getInstance()->getProgram(name);
}
