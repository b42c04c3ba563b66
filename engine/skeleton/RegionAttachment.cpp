#include "engine/skeleton/RegionAttachment.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/Slot.h"

namespace eng::skel {

namespace {

constexpr uint16_t kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};

}  // namespace

const uint16_t* RegionAttachment::getTriangles() const { return kQuadTriangles; }

void RegionAttachment::setRegion(AtlasRegion* region) {
    m_region = region;
    if (!region) return;
    if (region->rotate) {
        // Stored turned clockwise: the picture's top edge lies along the page rectangle's right.
        const float uv[8] = {region->u, region->v, region->u2, region->v, region->u2, region->v2, region->u, region->v2};
        std::copy(uv, uv + 8, m_uvs);
    } else {
        const float uv[8] = {region->u, region->v2, region->u, region->v, region->u2, region->v, region->u2, region->v2};
        std::copy(uv, uv + 8, m_uvs);
    }
}

void RegionAttachment::updateOffset() {
    if (!m_region) return;
    const AtlasRegion& r = *m_region;
    // The packed picture sits inside the original (untrimmed) box at the region's offset; the
    // original box is stretched over width x height. A negative original height mirrors it.
    const float regionScaleX = width / r.originalWidth * scaleX;
    const float regionScaleY = height / r.originalHeight * scaleY;
    const float left = -width / 2.0f * scaleX + r.offsetX * regionScaleX;
    const float bottom = -height / 2.0f * scaleY + r.offsetY * regionScaleY;
    const float right = left + r.width * regionScaleX;
    const float top = bottom + r.height * regionScaleY;
    const float radians = degreesToRadians(rotation);
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float corners[8] = {left, bottom, left, top, right, top, right, bottom};
    for (int i = 0; i < 8; i += 2) {
        m_offsets[i] = corners[i] * cosine - corners[i + 1] * sine + x;
        m_offsets[i + 1] = corners[i] * sine + corners[i + 1] * cosine + y;
    }
}

void RegionAttachment::computeWorldVertices(const Skeleton&, const Slot& slot, float* out) const {
    const Bone& bone = slot.getBone();
    for (int i = 0; i < 8; i += 2) {
        const float ox = m_offsets[i], oy = m_offsets[i + 1];
        out[i] = ox * bone.a + oy * bone.b + bone.worldX;
        out[i + 1] = ox * bone.c + oy * bone.d + bone.worldY;
    }
}

}  // namespace eng::skel
