/*
 * Loads a particle list with its picture and draws the simulated particles as textured squares.
 * create reads the list, checks it and finds the texture through loadTexture, then passes both to
 * createWithConfig; a failure on the way ends in a system with a count of 0 rather than a null
 * result. At draw time updateQuads rebuilds the squares from the base class's particles, and draw
 * hands them to the renderer in one command. The texture affects both sides: setTexture may adjust
 * the blend source, and updateQuads scales colours by alpha for premultiplied pictures.
 */
#include "engine/nodes/ParticleSystemQuad.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/EmbeddedImage.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->isFileExist(plistFile) ? files->fullPathForFilename(plistFile) : std::string();
    ValueMap map = path.empty() ? ValueMap() : files->getValueMapFromFile(path);
    // An empty map gives the default config, whose count is 100; the reset to 0 below is what
    // keeps a failed load from emitting.
    ParticleConfig config = ParticleConfig::fromValueMap(map);
    Texture2D* texture = nullptr;
    if (map.empty()) {
        engineLog("ParticleSystemQuad", "cannot read the particle list " + plistFile);
    } else if (config.maxParticles > ParticleConfig::kMaxParticleLimit) {
        engineLog("ParticleSystemQuad", plistFile + ": maxParticles " + std::to_string(config.maxParticles) +
                                            " is beyond the limit of " +
                                            std::to_string(ParticleConfig::kMaxParticleLimit));
    } else {
        // The directory keeps its slash so a file name can be appended directly:
        // particles/fire.plist gives particles/, and a path without a slash gives an empty
        // directory.
        size_t slash = path.find_last_of('/');
        texture = loadTexture(config, slash == std::string::npos ? "" : path.substr(0, slash + 1), plistFile);
    }
    if (!texture) config.maxParticles = 0;   // the empty system
    ParticleSystemQuad* system = createWithConfig(config, texture);
    // The source position becomes the node's own position here; createWithConfig leaves placing
    // the system to its caller.
    system->setPosition(config.sourcePosition);
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    auto* system = new ParticleSystemQuad();
    system->init();
    // Must come before setTexture, which may change m_config.blend; in the other order the copied
    // config would overwrite that change.
    system->initWithConfig(config);
    system->setTexture(texture);
    system->autorelease();
    return system;
}

Texture2D* ParticleSystemQuad::loadTexture(const ParticleConfig& config, const std::string& directory,
                                           const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    TextureCache* cache = TextureCache::getInstance();
    const std::string& name = config.textureFileName;
    // A named picture is looked for beside the list and through the search paths, never outside them.
    const bool contained = FileUtils::isContainedRelativePath(name);
    // A name that fails this test skips the cache as well as the files, but the embedded picture
    // can still be used.
    if (contained) {
        // The bare name is also the key an embedded picture is registered under below, so a later
        // system can pick it up without decoding again.
        if (Texture2D* cached = cache->getTextureForKey(name)) return cached;
        // The file beside the list wins over one on the search paths. The first that exists
        // settles the result, and the embedded data is then not tried.
        for (const std::string& candidate : {directory + name, name}) {
            if (files->isFileExist(candidate)) return cache->addImage(candidate);
        }
    }
    if (config.textureImageData.empty()) {
        engineLog("ParticleSystemQuad", name.empty() || contained
                                            ? plistFile + " has no texture '" + name + "' and no embedded picture"
                                            : plistFile + ": texture '" + name + "' is outside the asset folders");
        return nullptr;
    }
    std::string error;
    Image* image = EmbeddedImage::decode(config.textureImageData, error);
    if (!image) {
        engineLog("ParticleSystemQuad", plistFile + ": " + error);
        return nullptr;
    }
    // Registered under the file name, so systems from the same list share one texture.
    return cache->addImage(image, name.empty() ? plistFile : name);
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    m_texture = texture;
    // Premultiplied pictures blend their colour as they are: alpha is already in it.
    if (texture && texture->hasPremultipliedAlpha() && m_config.blend.src == GL_SRC_ALPHA) m_config.blend.src = GL_ONE;
}

void ParticleSystemQuad::updateQuads() {
    m_quads.clear();
    // Leaves the list empty, which makes draw send no command.
    if (!m_texture) return;
    bool premultiply = m_texture->hasPremultipliedAlpha();
    for (const Particle& p : particles()) {
        // Advancing adds small steps without clamping, so colours can drift slightly past 0..1.
        // They are clamped here, before the casts to bytes.
        float a = clampf(p.color.a, 0.0f, 1.0f);
        // For a premultiplied texture the vertex colour must be premultiplied too: red 1 with
        // alpha 0.5 becomes 127.5, rounded to 128, the same as the alpha byte.
        float tint = premultiply ? a : 1.0f;
        auto channel = [tint](float c) { return static_cast<uint8_t>(std::lround(clampf(c, 0.0f, 1.0f) * tint * 255.0f)); };
        Color4B color(channel(p.color.r), channel(p.color.g), channel(p.color.b), static_cast<uint8_t>(std::lround(a * 255.0f)));
        Vec2 centre = drawPosition(p);
        float half = p.size * 0.5f;
        // Rotation is clockwise in degrees, as for nodes.
        float radians = -degreesToRadians(p.rotation);
        float cs = std::cos(radians), sn = std::sin(radians);
        // Turns an offset from the particle's centre by its rotation, then moves it to the centre,
        // so squares spin about their middle.
        auto corner = [&](float x, float y, float u, float v) {
            return Vertex{centre.x + x * cs - y * sn, centre.y + x * sn + y * cs, 0.0f, color, u, v};
        };
        Quad quad;
        // Texture v runs downwards while y runs upwards, so the bottom corners take v 1 and the
        // top ones v 0.
        quad.bl = corner(-half, -half, 0.0f, 1.0f);
        quad.br = corner(half, -half, 1.0f, 1.0f);
        quad.tl = corner(-half, half, 0.0f, 0.0f);
        quad.tr = corner(half, half, 1.0f, 0.0f);
        m_quads.push_back(quad);
    }
}

void ParticleSystemQuad::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    // Rebuilt for each draw, as particles and emitter may both have moved since the last one.
    updateQuads();
    if (m_quads.empty()) return;
    QuadCommand command;
    command.globalZ = m_globalZOrder;
    command.texture = m_texture.get();
    command.blend = m_config.blend;
    // The command points into m_quads, a member, so the data outlives this call; the next
    // updateQuads overwrites it.
    command.quads = m_quads.data();
    command.quadCount = m_quads.size();
    command.transform = &transform;
    renderer->addCommand(command);
}

}  // namespace eng
