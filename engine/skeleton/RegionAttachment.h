#pragma once

#include "engine/skeleton/Attachment.h"

namespace eng::skel {

// A rectangle picture placed on its bone: centre (x, y), rotation in degrees counter-clockwise,
// scale and size in skeleton units. Call updateOffset() after changing the placement or region.
// Corners are kept in the order bottom-left, top-left, top-right, bottom-right.
class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string name) : Attachment(AttachmentType::Region, std::move(name)) {}

    float x = 0.0f, y = 0.0f, rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float width = 0.0f, height = 0.0f;

    void setRegion(AtlasRegion* region) override;
    void updateOffset();  // the corners in bone space, from placement and the region's trim
    const float* getOffsets() const { return m_offsets; }

    size_t getVertexCount() const override { return 4; }
    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out) const override;
    const float* getUVs() const override { return m_uvs; }
    const uint16_t* getTriangles() const override;
    size_t getTriangleIndexCount() const override { return 6; }

private:
    float m_offsets[8] = {};
    float m_uvs[8] = {};
};

}  // namespace eng::skel
