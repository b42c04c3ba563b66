#pragma once

#include <memory>
#include <string>

#include "engine/io/JsonValue.h"
#include "engine/skeleton/SkeletonData.h"

namespace eng::skel {

class AttachmentLoader;
class Attachment;
class Curve;

// Reads a skeleton file (format in SkeletonFormat.md). Positions and lengths are multiplied by
// `scale`. On bad input the read gives null and getError() says what and where; nothing is
// logged here. Touches no GL: may run on any thread.
class SkeletonJson {
public:
    explicit SkeletonJson(const AttachmentLoader& loader, float scale = 1.0f) : m_loader(loader), m_scale(scale) {}

    std::unique_ptr<SkeletonData> readSkeletonDataFile(const std::string& filename);
    std::unique_ptr<SkeletonData> readSkeletonData(const std::string& text, const std::string& source = "text");
    const std::string& getError() const { return m_error; }

private:
    bool fail(const std::string& message);
    bool readBones(JsonValue bones, SkeletonData& data);
    bool readSlots(JsonValue slots, SkeletonData& data);
    bool readSkins(JsonValue skins, SkeletonData& data);
    bool readAttachment(JsonValue map, const std::string& name, int slotIndex, const SkeletonData& data, Skin& skin);
    std::unique_ptr<Attachment> readRegion(JsonValue map, const std::string& name);
    std::unique_ptr<Attachment> readMesh(JsonValue map, const std::string& name, const SkeletonData& data);
    bool readMeshVertices(JsonValue vertices, size_t vertexCount, size_t boneCount, class MeshAttachment& mesh);
    bool readEvents(JsonValue events, SkeletonData& data);
    bool readAnimation(JsonValue map, const std::string& name, SkeletonData& data);
    bool readBoneTimelines(JsonValue bones, const SkeletonData& data, Animation& animation);
    bool readSlotTimelines(JsonValue slots, const SkeletonData& data, Animation& animation);
    bool readDeformTimelines(JsonValue deform, const SkeletonData& data, Animation& animation);
    bool readDrawOrderTimeline(JsonValue keys, const SkeletonData& data, Animation& animation);
    bool readEventTimeline(JsonValue keys, const SkeletonData& data, Animation& animation);
    bool readKeyTime(JsonValue key, float& previous, float& time);  // rising, not negative
    bool readCurve(JsonValue key, size_t segment, Curve& curve);
    bool readCurves(JsonValue keys, Curve& curve);  // the curve of every key but the last
    bool readColor(JsonValue map, Color4F& color);  // "color": "rrggbb" or "rrggbbaa"; white when absent

    const AttachmentLoader& m_loader;
    float m_scale;
    std::string m_source;
    std::string m_error;
};

}  // namespace eng::skel
