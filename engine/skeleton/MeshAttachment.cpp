/*
 * Places mesh vertices in world space and maps their texture coordinates onto the atlas page.
 * setRegion() prepares the coordinates once, while computeWorldVertices() adds the slot's deform
 * and then applies the bones on each call. The bones' world transforms must be current by then.
 */
#include "engine/skeleton/MeshAttachment.h"

#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/Slot.h"

namespace eng::skel {

size_t MeshAttachment::getDeformLength() const {
    // A weighted influence stores x, y and weight, but only x and y can be offset: 12 floats make
    // 4 influences and 8 deform floats.
    return isWeighted() ? vertices.size() / 3 * 2 : vertices.size();
}

void MeshAttachment::setRegion(AtlasRegion* region) {
    m_region = region;
    // Without a region the coordinates stay zero but keep their full length.
    m_uvs.assign(regionUVs.size(), 0.0f);
    if (!region) return;
    const float width = region->u2 - region->u, height = region->v2 - region->v;
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        const float ru = regionUVs[i], rv = regionUVs[i + 1];
        if (region->rotate) {
            // (ru, rv) over the picture is (1 - rv, ru) over the clockwise-turned page rectangle.
            m_uvs[i] = region->u + (1.0f - rv) * width;
            m_uvs[i + 1] = region->v + ru * height;
        } else {
            m_uvs[i] = region->u + ru * width;
            m_uvs[i + 1] = region->v + rv * height;
        }
    }
}

void MeshAttachment::computeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out) const {
    // A deform of any other length is ignored, which keeps the offset reads below within its
    // bounds.
    const bool deformed = slot.deform.size() == getDeformLength();
    const float* offsets = deformed ? slot.deform.data() : nullptr;
    if (!isWeighted()) {
        const Bone& bone = slot.getBone();
        for (size_t i = 0; i + 1 < vertices.size(); i += 2) {
            const float vx = vertices[i] + (offsets ? offsets[i] : 0.0f);
            const float vy = vertices[i + 1] + (offsets ? offsets[i + 1] : 0.0f);
            out[i] = vx * bone.a + vy * bone.b + bone.worldX;
            out[i + 1] = vx * bone.c + vy * bone.d + bone.worldY;
        }
        return;
    }
    const auto& allBones = skeleton.getBones();
    // Positions in bones, vertices and offsets. They run on from vertex to vertex, because
    // influence counts differ and no vertex start can be calculated.
    size_t b = 0, w = 0, o = 0;
    for (size_t v = 0, count = getVertexCount(); v < count; ++v) {
        float wx = 0.0f, wy = 0.0f;
        for (int n = bones[b++]; n > 0; --n, w += 3, o += 2) {
            const Bone& bone = *allBones[static_cast<size_t>(bones[b++])];
            const float vx = vertices[w] + (offsets ? offsets[o] : 0.0f);
            const float vy = vertices[w + 1] + (offsets ? offsets[o + 1] : 0.0f);
            const float weight = vertices[w + 2];
            // Weights are used as given, without normalizing, so they should sum to 1: x 10 and x
            // 20 at 0.5 each give 15.
            wx += (vx * bone.a + vy * bone.b + bone.worldX) * weight;
            wy += (vx * bone.c + vy * bone.d + bone.worldY) * weight;
        }
        out[v * 2] = wx;
        out[v * 2 + 1] = wy;
    }
}

}  // namespace eng::skel
