/*
 * Plays and draws one skeleton as a scene node. The factories build a node and run an init path
 * that leads to initWithData(), where the skeleton and its animation state are made from the same
 * data. While scheduled, update() advances the state and poses the skeleton; draw() then walks the
 * slots in draw order and gathers their triangles in the batch members, which flushBatch() hands
 * to the renderer. The animation, skin and geometry methods use those objects unchecked, so they
 * need a successful init first.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <new>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/AttachmentLoader.h"
#include "engine/skeleton/SkeletonJson.h"

namespace eng {

namespace {

// The init step comes as a lambda because the init methods are protected: written inside a static
// member, the lambda has the access this free function lacks. A node that fails init is deleted,
// not autoreleased.
template <typename Init>
SkeletonAnimation* make(SkeletonAnimation* node, Init init) {
    if (node && init(node)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

}  // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& json, const std::string& atlas, float scale) {
    return make(new (std::nothrow) SkeletonAnimation(),
                [&](SkeletonAnimation* n) { return n->initWithJsonFile(json, atlas, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& json, skel::Atlas* atlas, float scale) {
    return make(new (std::nothrow) SkeletonAnimation(),
                [&](SkeletonAnimation* n) { return n->initWithJsonFile(json, atlas, scale); });
}

SkeletonAnimation* SkeletonAnimation::createWithData(skel::SkeletonData* data, bool ownsData) {
    return make(new (std::nothrow) SkeletonAnimation(),
                [&](SkeletonAnimation* n) { return n->initWithData(data, ownsData); });
}

SkeletonAnimation::~SkeletonAnimation() {
    // Both were built from *m_data, so they must go before it is deleted; the member destructors
    // run only after this body. The loader and then the atlas follow last.
    m_state.reset();
    m_skeleton.reset();
    if (m_ownsData) delete m_data;
}

bool SkeletonAnimation::initWithData(skel::SkeletonData* data, bool ownsData) {
    if (!data || !Node::init()) {
        // With ownsData the data is taken over even when init fails. m_data is still null here, so
        // the destructor does not delete it a second time.
        if (ownsData) delete data;
        if (!data) engineLog("skeleton", "no skeleton data");
        return false;
    }
    m_data = data;
    m_ownsData = ownsData;
    m_skeleton = std::make_unique<skel::Skeleton>(*data);
    m_state = std::make_unique<skel::AnimationState>(*data);
    // The hook looks up m_listener when an event comes, so setListener() can change it later
    // without touching the state.
    m_state->setListener([this](skel::TrackEntry* entry, skel::AnimationEventType type, const skel::Event* event) {
        onAnimationStateEvent(entry, type, event);
    });
    return true;
}

bool SkeletonAnimation::initWithJsonFile(const std::string& json, skel::Atlas* atlas, float scale) {
    if (!atlas) {
        engineLog("skeleton", "no atlas for " + json);
        return false;
    }
    // Declared after m_ownAtlas, so the loader is destroyed before an atlas the node owns.
    m_ownLoader = std::make_unique<skel::AttachmentLoader>(*atlas);
    skel::SkeletonJson reader(*m_ownLoader, scale);
    std::unique_ptr<skel::SkeletonData> data = reader.readSkeletonDataFile(json);
    if (!data) {
        engineLog("skeleton", reader.getError());
        return false;
    }
    return initWithData(data.release(), true);
}

bool SkeletonAnimation::initWithJsonFile(const std::string& json, const std::string& atlas, float scale) {
    m_ownAtlas = skel::Atlas::createFromFile(atlas);
    return m_ownAtlas && initWithJsonFile(json, m_ownAtlas.get(), scale);
}

// ---- animations ----

skel::Animation* SkeletonAnimation::findAnimation(const std::string& name) const { return m_data->findAnimation(name); }

skel::TrackEntry* SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
    // The name is resolved first, so an unknown one leaves the track as it was.
    skel::Animation* animation = findAnimation(name);
    if (!animation) {
        engineLog("skeleton", "no animation " + name);
        return nullptr;
    }
    return m_state->setAnimation(track, animation, loop);
}

skel::TrackEntry* SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
    skel::Animation* animation = findAnimation(name);
    if (!animation) {
        engineLog("skeleton", "no animation " + name);
        return nullptr;
    }
    return m_state->addAnimation(track, animation, loop, delay);
}

bool SkeletonAnimation::setMix(const std::string& from, const std::string& to, float duration) {
    skel::Animation* a = findAnimation(from);
    skel::Animation* b = findAnimation(to);
    if (!a || !b) return false;
    m_state->setMix(a, b, duration);
    return true;
}

void SkeletonAnimation::setTrackEntryListener(skel::TrackEntry* entry, skel::AnimationListener listener) {
    if (!entry) return;
    // The wrapper keeps its own copy of the listener. An empty one is still wrapped: the hook runs
    // and its check skips the call.
    entry->listener = [this, listener](skel::TrackEntry* e, skel::AnimationEventType type, const skel::Event* event) {
        onTrackEntryEvent(e, type, event, listener);
    };
}

void SkeletonAnimation::onAnimationStateEvent(skel::TrackEntry* entry, skel::AnimationEventType type,
                                              const skel::Event* event) {
    if (m_listener) m_listener(entry, type, event);
}

void SkeletonAnimation::onTrackEntryEvent(skel::TrackEntry* entry, skel::AnimationEventType type,
                                          const skel::Event* event, const skel::AnimationListener& listener) {
    if (listener) listener(entry, type, event);
}

// ---- skin and slots ----

bool SkeletonAnimation::setSkin(const std::string& name) { return m_skeleton->setSkin(name); }

bool SkeletonAnimation::setAttachment(const std::string& slot, const std::string& attachment) {
    return m_skeleton->setAttachment(slot, attachment);
}

// ---- geometry ----

Rect SkeletonAnimation::getSkeletonBounds() const { return m_skeleton->getBounds(); }

Rect SkeletonAnimation::getBoundingBox() const {
    return getNodeToParentTransform().toAffine().apply(getSkeletonBounds());
}

// ---- frame ----

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    // The order matters: time moves first, apply() then poses the skeleton for that time, and the
    // world transforms are derived from that pose.
    m_state->update(dt);
    m_state->apply(*m_skeleton);
    m_skeleton->updateWorldTransform();
}

// Source colours already carry their alpha, so no case uses GL_SRC_ALPHA as the source factor.
// With opaque 0.5 over 0.5, Additive gives 1.0, Multiply 0.5 * 0.5 = 0.25 and Screen 0.5 + 0.5 *
// (1 - 0.5) = 0.75. Normal leaves the switch for the shared return.
BlendFunc SkeletonAnimation::blendFuncFor(skel::BlendMode mode) {
    switch (mode) {
        case skel::BlendMode::Additive: return BlendFunc{GL_ONE, GL_ONE};
        case skel::BlendMode::Multiply: return BlendFunc{GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA};
        case skel::BlendMode::Screen: return BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_COLOR};
        case skel::BlendMode::Normal: break;
    }
    return BlendFunc::ALPHA_PREMULTIPLIED;
}

void SkeletonAnimation::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer) return;
    const Color3B& tint = getDisplayedColor();
    const float nodeAlpha = getDisplayedOpacity() / 255.0f;
    const Color4F& skeletonColor = m_skeleton->color;
    for (const skel::Slot* slot : m_skeleton->getDrawOrder()) {
        const skel::Attachment* attachment = slot->getAttachment();
        if (!attachment || !attachment->getRegion()) continue;
        Texture2D* texture = attachment->getRegion()->page->getTexture();
        if (!texture) continue;
        const Color4F& sc = slot->color;
        const Color4F& ac = attachment->color;
        // The four alphas multiply: a slot at 0.5 in a node of opacity 128, the rest at 1, gives
        // about 0.251, stored as 64. A zero in one of them skips the slot.
        const float alpha = skeletonColor.a * sc.a * ac.a * nodeAlpha;
        if (alpha <= 0.0f) continue;
        // Premultiplied: the colour carries the alpha too.
        auto channel = [alpha](float value) { return static_cast<uint8_t>(std::min(1.0f, value * alpha) * 255.0f + 0.5f); };
        const Color4B color(channel(skeletonColor.r * sc.r * ac.r * tint.r / 255.0f),
                            channel(skeletonColor.g * sc.g * ac.g * tint.g / 255.0f),
                            channel(skeletonColor.b * sc.b * ac.b * tint.b / 255.0f),
                            static_cast<uint8_t>(std::min(1.0f, alpha) * 255.0f + 0.5f));
        const BlendFunc blend = blendFuncFor(slot->getData().blendMode);
        const size_t vertexCount = attachment->getVertexCount();
        // Only neighbours in draw order share a batch, which keeps the blending order.
        // m_batchTexture is null at the start, so the first visible slot comes through here too,
        // with nothing yet to flush.
        if (texture != m_batchTexture || blend != m_batchBlend ||
            m_batchVertices.size() + vertexCount > Renderer::kMaxBatchVertices) {
            flushBatch(renderer, transform);
            m_batchTexture = texture;
            m_batchBlend = blend;
        }
        m_worldVertices.resize(vertexCount * 2);
        attachment->computeWorldVertices(*m_skeleton, *slot, m_worldVertices.data());
        const float* uvs = attachment->getUVs();
        // Must be taken before the vertices are appended. With 4 vertices already in the batch,
        // the attachment's triangle 0, 1, 2 becomes 4, 5, 6. Indices have 16 bits, so
        // kMaxBatchVertices must not exceed 65536.
        const uint16_t base = static_cast<uint16_t>(m_batchVertices.size());
        for (size_t i = 0; i < vertexCount; ++i) {
            Vertex v;
            v.x = m_worldVertices[i * 2];
            v.y = m_worldVertices[i * 2 + 1];
            v.color = color;
            v.u = uvs[i * 2];
            v.v = uvs[i * 2 + 1];
            m_batchVertices.push_back(v);
        }
        const uint16_t* triangles = attachment->getTriangles();
        for (size_t i = 0, n = attachment->getTriangleIndexCount(); i < n; ++i)
            m_batchIndices.push_back(static_cast<uint16_t>(base + triangles[i]));
    }
    // The loop flushes only when a new batch begins, so the last one is still waiting here.
    flushBatch(renderer, transform);
}

void SkeletonAnimation::flushBatch(Renderer* renderer, const Mat4& transform) {
    if (!m_batchVertices.empty()) {
        TrianglesCommand command;
        command.globalZ = getGlobalZOrder();
        command.texture = m_batchTexture;
        command.blend = m_batchBlend;
        // The command points into the batch vectors, which are cleared right after addCommand()
        // returns.
        command.vertices = m_batchVertices.data();
        command.vertexCount = m_batchVertices.size();
        command.indices = m_batchIndices.data();
        command.indexCount = m_batchIndices.size();
        command.transform = &transform;
        renderer->addCommand(command);
    }
    m_batchVertices.clear();
    m_batchIndices.clear();
    // Makes the next drawn slot start a new batch, whatever m_batchBlend still holds.
    m_batchTexture = nullptr;
}

}  // namespace eng
