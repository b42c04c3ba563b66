#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"

namespace eng {

// A particle system drawn as one textured, coloured, rotated square per particle, all in one
// QuadCommand. Built from a particle property list: the texture is textureFileName (beside the
// list or on the search paths) or, when that file does not exist, the embedded textureImageData.
// A list that cannot be read, or whose texture cannot be had, logs one line and gives an empty
// system: it exists, is inactive and draws nothing.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config, Texture2D* texture);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { m_config.blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_config.blend; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ParticleSystemQuad() = default;

private:
    static Texture2D* loadTexture(const ParticleConfig& config, const std::string& directory,
                                  const std::string& plistFile);
    void updateQuads();

    RefPtr<Texture2D> m_texture;
    std::vector<Quad> m_quads;
};

}  // namespace eng
