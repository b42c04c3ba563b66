#pragma once

#include <vector>

#include "engine/skeleton/Attachment.h"

namespace eng::skel {

// A picture cut into triangles whose vertices follow one bone (the slot's) or, when weighted,
// several bones each. Region texture coordinates are 0..1 over the atlas region.
//
// Unweighted: vertices are x y pairs in the slot bone's space. Weighted: for each vertex, the
// number of bones, then that many (bone index, x, y, weight) with x y in that bone's space.
// A slot's deform adds one x y offset per x y pair of this data before the bones place it.
class MeshAttachment : public Attachment {
public:
    explicit MeshAttachment(std::string name) : Attachment(AttachmentType::Mesh, std::move(name)) {}

    std::vector<float> regionUVs;
    std::vector<uint16_t> triangles;
    std::vector<float> vertices;   // unweighted x y pairs, or the (x, y, weight) of each influence
    std::vector<int> bones;        // weighted only: per vertex the count, then the bone indices
    int hullLength = 0;
    float width = 0.0f, height = 0.0f;

    bool isWeighted() const { return !bones.empty(); }
    size_t getDeformLength() const;  // floats a deform key of this mesh holds

    void setRegion(AtlasRegion* region) override;
    size_t getVertexCount() const override { return regionUVs.size() / 2; }
    void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out) const override;
    const float* getUVs() const override { return m_uvs.data(); }
    const uint16_t* getTriangles() const override { return triangles.data(); }
    size_t getTriangleIndexCount() const override { return triangles.size(); }

private:
    std::vector<float> m_uvs;
};

}  // namespace eng::skel
