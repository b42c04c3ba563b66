#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Color.h"

namespace eng::skel {

struct AtlasRegion;
class Skeleton;
class Slot;

enum class AttachmentType { Region, Mesh };

// A picture hung on a slot: vertices placed by bones, texture coordinates into an atlas page
// and the triangles between them.
class Attachment {
public:
    virtual ~Attachment() = default;
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    AttachmentType getType() const { return m_type; }
    const std::string& getName() const { return m_name; }
    const std::string& getPath() const { return m_path; }  // the atlas region's name
    void setPath(const std::string& path) { m_path = path; }
    AtlasRegion* getRegion() const { return m_region; }
    virtual void setRegion(AtlasRegion* region) = 0;  // also computes the texture coordinates
    Color4F color;

    virtual size_t getVertexCount() const = 0;
    // Positions in skeleton space, x y pairs, getVertexCount() of them.
    virtual void computeWorldVertices(const Skeleton& skeleton, const Slot& slot, float* out) const = 0;
    virtual const float* getUVs() const = 0;  // u v pairs into the region's page
    virtual const uint16_t* getTriangles() const = 0;
    virtual size_t getTriangleIndexCount() const = 0;

protected:
    Attachment(AttachmentType type, std::string name) : m_type(type), m_name(std::move(name)), m_path(m_name) {}

    AtlasRegion* m_region = nullptr;

private:
    AttachmentType m_type;
    std::string m_name;
    std::string m_path;
};

}  // namespace eng::skel
