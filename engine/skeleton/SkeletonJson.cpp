/*
 * Turns a skeleton's JSON text into a SkeletonData, checking names, indices and list lengths on
 * the way. The sections are read in order of dependence: bones, slots, skins with their
 * attachments, events, then animations, since later ones refer to earlier ones by name or index.
 * The first problem is recorded through fail() and passed up as false or null, and the half-built
 * data is freed with its unique_ptr. m_source and m_error belong to the current read, so one
 * reader can serve several reads in turn but not at once.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <cstdlib>
#include <cstring>

#include "engine/io/FileUtils.h"
#include "engine/io/JsonDocument.h"
#include "engine/skeleton/AttachmentLoader.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/RegionAttachment.h"

namespace eng::skel {

namespace {

// Triangle indices are stored as uint16_t; with this limit the highest index is 65534, which fits.
constexpr size_t kMaxMeshVertices = 65535;

// The cast drops the fraction, so 3.5 becomes 3 and no longer compares equal. Negative whole
// numbers pass, which is why the caller checks the sign itself.
bool isWholeNumber(JsonValue value) { return value.isNumber() && value.asDouble() == static_cast<int>(value.asDouble()); }

}  // namespace

// Keeps the first message, the one closest to the cause, and returns false so that bool readers
// can end with return fail(...). Readers that give a pointer call it and then return null.
bool SkeletonJson::fail(const std::string& message) {
    if (m_error.empty()) m_error = m_source + ": " + message;
    return false;
}

std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonDataFile(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(filename)) {
        m_source = filename;
        // fail() does not replace an earlier message, so one left from a previous read has to go
        // first.
        m_error.clear();
        fail("file not found");
        return nullptr;
    }
    return readSkeletonData(files->getStringFromFile(filename), filename);
}

std::unique_ptr<SkeletonData> SkeletonJson::readSkeletonData(const std::string& text, const std::string& source) {
    m_source = source;
    m_error.clear();
    JsonDocument document;
    if (!document.parse(text, source)) {
        fail("not a JSON text");
        return nullptr;
    }
    JsonValue root = document.root();
    if (!root.isObject()) {
        fail("the top value is not an object");
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    JsonValue header = root.getItem("skeleton");
    data->name = header.getString("name");
    data->width = header.getFloat("width") * m_scale;
    data->height = header.getFloat("height") * m_scale;
    // The order is needed: slots look up bones, and skins look up slots and check mesh weights
    // against the bone count. The || chain stops at the first section that fails.
    if (!readBones(root.getItem("bones"), *data) || !readSlots(root.getItem("slots"), *data) ||
        !readSkins(root.getItem("skins"), *data) || !readEvents(root.getItem("events"), *data))
        return nullptr;
    JsonValue animations = root.getItem("animations");
    // Animations may be absent, but a value of another kind is refused. The same rule holds for
    // slots, skins and events; only bones must be there.
    if (animations.isValid() && !animations.isObject()) {
        fail("animations is not an object");
        return nullptr;
    }
    for (size_t i = 0; i < animations.size(); ++i) {
        JsonValue animation = animations.getItemAt(i);
        if (!readAnimation(animation, animation.getName(), *data)) return nullptr;
    }
    return data;
}

bool SkeletonJson::readColor(JsonValue map, Color4F& color) {
    // Set before the lookup, so a map without a color succeeds with white.
    color = Color4F::WHITE;
    JsonValue value = map.getItem("color");
    if (!value.isValid()) return true;
    const char* text = value.asString(nullptr);
    const size_t length = text ? std::strlen(text) : 0;
    // A value that is not a string has length 0 and is refused by the length test, before strspn()
    // could get the null pointer. The digit test is needed because strtol() would accept a sign or
    // stop early without complaint.
    if ((length != 6 && length != 8) || std::strspn(text, "0123456789abcdefABCDEF") != length)
        return fail(std::string("bad color: ") + (text ? text : "(not a string)"));
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Two digits make one channel: "ff8000" gives 1.0, 128 / 255 = 0.502 and 0.0, and alpha keeps
    // its 1.0 because only three pairs are read.
    for (size_t i = 0; i < length / 2; ++i) {
        char pair[3] = {text[i * 2], text[i * 2 + 1], '\0'};
        channels[i] = static_cast<float>(std::strtol(pair, nullptr, 16)) / 255.0f;
    }
    color = Color4F(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

bool SkeletonJson::readBones(JsonValue bones, SkeletonData& data) {
    if (!bones.isArray() || bones.size() == 0) return fail("bones is not a list of at least one bone");
    for (size_t i = 0; i < bones.size(); ++i) {
        JsonValue map = bones.getItemAt(i);
        BoneData bone;
        bone.index = static_cast<int>(i);
        bone.name = map.getString("name");
        if (!map.isObject() || bone.name.empty()) return fail("bone " + std::to_string(i) + " has no name");
        // Parents, slots and others refer to bones by name, so each name must mean one bone.
        if (data.findBoneIndex(bone.name) >= 0) return fail("bone named twice: " + bone.name);
        JsonValue parent = map.getItem("parent");
        if (parent.isValid()) {
            // Parents come first, so a parent named later (or the bone itself, or a loop) is refused.
            bone.parent = data.findBoneIndex(parent.asString());
            if (bone.parent < 0) return fail("parent of " + bone.name + " is not an earlier bone: " + parent.asString());
        }
        // Only lengths and positions take the file scale: at 0.5 a bone of length 100 becomes 50,
        // while angles and scale factors stay as written.
        bone.length = map.getFloat("length") * m_scale;
        bone.x = map.getFloat("x") * m_scale;
        bone.y = map.getFloat("y") * m_scale;
        bone.rotation = map.getFloat("rotation");
        bone.scaleX = map.getFloat("scaleX", 1.0f);
        bone.scaleY = map.getFloat("scaleY", 1.0f);
        bone.shearX = map.getFloat("shearX");
        bone.shearY = map.getFloat("shearY");
        bone.inheritRotation = map.getBool("inheritRotation", true);
        bone.inheritScale = map.getBool("inheritScale", true);
        data.bones.push_back(bone);
    }
    return true;
}

bool SkeletonJson::readSlots(JsonValue slots, SkeletonData& data) {
    if (slots.isValid() && !slots.isArray()) return fail("slots is not a list");
    // The position in this list is cast to BlendMode below, so the order must match the enum, and
    // the loop's 4 must match the length: "multiply" gives 2.
    static const char* const kBlendNames[] = {"normal", "additive", "multiply", "screen"};
    for (size_t i = 0; i < slots.size(); ++i) {
        JsonValue map = slots.getItemAt(i);
        SlotData slot;
        slot.index = static_cast<int>(i);
        slot.name = map.getString("name");
        if (!map.isObject() || slot.name.empty()) return fail("slot " + std::to_string(i) + " has no name");
        if (data.findSlotIndex(slot.name) >= 0) return fail("slot named twice: " + slot.name);
        slot.bone = data.findBoneIndex(map.getString("bone"));
        if (slot.bone < 0) return fail("slot " + slot.name + " names no bone of the skeleton");
        if (!readColor(map, slot.color)) return false;
        // Kept as a name and not looked up, since the skins that hold the attachments are read
        // after the slots.
        slot.attachmentName = map.getString("attachment");
        const std::string blend = map.getString("blend", "normal");
        int mode = -1;
        for (int m = 0; m < 4; ++m) {
            if (blend == kBlendNames[m]) mode = m;
        }
        if (mode < 0) return fail("slot " + slot.name + " has an unknown blend mode: " + blend);
        slot.blendMode = static_cast<BlendMode>(mode);
        data.slots.push_back(slot);
    }
    return true;
}

bool SkeletonJson::readSkins(JsonValue skins, SkeletonData& data) {
    if (skins.isValid() && !skins.isArray()) return fail("skins is not a list");
    for (size_t i = 0; i < skins.size(); ++i) {
        JsonValue map = skins.getItemAt(i);
        const std::string name = map.getString("name");
        if (!map.isObject() || name.empty()) return fail("skin " + std::to_string(i) + " has no name");
        if (data.findSkin(name)) return fail("skin named twice: " + name);
        data.skins.push_back(std::make_unique<Skin>(name));
        Skin& skin = *data.skins.back();
        // The skins are held by unique_ptr, so this pointer and the reference above stay valid
        // when the vector grows.
        if (name == "default") data.defaultSkin = &skin;
        JsonValue slots = map.getItem("attachments");
        if (slots.isValid() && !slots.isObject()) return fail("attachments of skin " + name + " is not an object");
        for (size_t s = 0; s < slots.size(); ++s) {
            JsonValue slotMap = slots.getItemAt(s);
            // The key of each entry is a slot name; attachments are filed under the slot's index.
            const int slotIndex = data.findSlotIndex(slotMap.getName());
            if (slotIndex < 0) return fail("skin " + name + " names an unknown slot: " + slotMap.getName());
            if (!slotMap.isObject()) return fail("attachments of slot " + std::string(slotMap.getName()) + " is not an object");
            for (size_t a = 0; a < slotMap.size(); ++a) {
                JsonValue attachment = slotMap.getItemAt(a);
                if (!readAttachment(attachment, attachment.getName(), slotIndex, data, skin)) return false;
            }
        }
    }
    return true;
}

bool SkeletonJson::readAttachment(JsonValue map, const std::string& name, int slotIndex, const SkeletonData& data,
                                  Skin& skin) {
    if (!map.isObject()) return fail("attachment " + name + " is not an object");
    // An attachment without a type is read as a region.
    const std::string type = map.getString("type", "region");
    std::unique_ptr<Attachment> attachment;
    if (type == "region") {
        attachment = readRegion(map, name);
    } else if (type == "mesh") {
        attachment = readMesh(map, name, data);
    } else {
        return fail("attachment " + name + " has an unknown type: " + type);
    }
    // readRegion() and readMesh() have already recorded the reason, so no message is added here.
    if (!attachment) return false;
    skin.addAttachment(slotIndex, name, std::move(attachment));
    return true;
}

std::unique_ptr<Attachment> SkeletonJson::readRegion(JsonValue map, const std::string& name) {
    auto region = std::make_unique<RegionAttachment>(name);
    // Without a path of its own the attachment is looked up in the atlas under its name. The
    // loader is given only the attachment, so the path has to be set before configureAttachment().
    region->setPath(map.getString("path", name.c_str()));
    region->x = map.getFloat("x") * m_scale;
    region->y = map.getFloat("y") * m_scale;
    region->rotation = map.getFloat("rotation");
    region->scaleX = map.getFloat("scaleX", 1.0f);
    region->scaleY = map.getFloat("scaleY", 1.0f);
    region->width = map.getFloat("width") * m_scale;
    region->height = map.getFloat("height") * m_scale;
    // Tested after scaling, so a reader scale of zero is refused here as well.
    if (region->width <= 0.0f || region->height <= 0.0f) {
        fail("region " + name + " has no size");
        return nullptr;
    }
    if (!readColor(map, region->color)) return nullptr;
    if (!m_loader.configureAttachment(*region)) {
        fail("atlas has no region " + region->getPath() + " for attachment " + name);
        return nullptr;
    }
    return region;
}

std::unique_ptr<Attachment> SkeletonJson::readMesh(JsonValue map, const std::string& name, const SkeletonData& data) {
    auto mesh = std::make_unique<MeshAttachment>(name);
    mesh->setPath(map.getString("path", name.c_str()));
    JsonValue uvs = map.getItem("uvs"), triangles = map.getItem("triangles"), vertices = map.getItem("vertices");
    if (!uvs.isArray() || !triangles.isArray() || !vertices.isArray()) {
        fail("mesh " + name + " needs the lists uvs, triangles and vertices");
        return nullptr;
    }
    // The uvs decide how many vertices the mesh has, two numbers for each: 8 numbers make 4
    // vertices. The triangle and vertex lists are then checked against that count.
    const size_t vertexCount = uvs.size() / 2;
    if (uvs.size() % 2 != 0 || vertexCount < 3 || vertexCount > kMaxMeshVertices) {
        fail("mesh " + name + " has a bad uvs length");
        return nullptr;
    }
    for (size_t i = 0; i < uvs.size(); ++i) {
        if (!uvs.getItemAt(i).isNumber()) {
            fail("mesh " + name + " has a uv that is not a number");
            return nullptr;
        }
        mesh->regionUVs.push_back(uvs.getItemAt(i).asFloat());
    }
    if (triangles.size() == 0 || triangles.size() % 3 != 0) {
        fail("mesh " + name + " has a triangle list not made of threes");
        return nullptr;
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        JsonValue index = triangles.getItemAt(i);
        // With 4 vertices the indices 0 to 3 are accepted. Drawing adds them to a batch offset
        // unchecked, so a larger one would reach past this mesh's vertices.
        if (!isWholeNumber(index) || index.asDouble() < 0 || index.asDouble() >= static_cast<double>(vertexCount)) {
            fail("mesh " + name + " has a triangle index out of range");
            return nullptr;
        }
        mesh->triangles.push_back(static_cast<uint16_t>(index.asInt()));
    }
    if (!readMeshVertices(vertices, vertexCount, data.bones.size(), *mesh)) return nullptr;
    mesh->hullLength = map.getInt("hull");
    mesh->width = map.getFloat("width") * m_scale;
    mesh->height = map.getFloat("height") * m_scale;
    if (!readColor(map, mesh->color)) return nullptr;
    if (!m_loader.configureAttachment(*mesh)) {
        fail("atlas has no region " + mesh->getPath() + " for attachment " + name);
        return nullptr;
    }
    return mesh;
}

bool SkeletonJson::readMeshVertices(JsonValue vertices, size_t vertexCount, size_t boneCount, MeshAttachment& mesh) {
    const std::string what = "mesh " + mesh.getName();
    std::vector<float> numbers;
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (!vertices.getItemAt(i).isNumber()) return fail(what + " has a vertex value that is not a number");
        numbers.push_back(vertices.getItemAt(i).asFloat());
    }
    // The length alone tells the two layouts apart. Plain vertices take 2 numbers each, weighted
    // ones at least 5 (a count and one group of four), so 4 vertices give 8 numbers or at least
    // 20. The plain layout adds nothing to mesh.bones.
    if (numbers.size() == vertexCount * 2) {
        for (float n : numbers) mesh.vertices.push_back(n * m_scale);
        return true;
    }
    // Weighted: per vertex a bone count, then (bone, x, y, weight) for each.
    size_t at = 0;
    // With scale 1, the run 2, 0, 10, 0, 0.75, 3, 4, 0, 0.25 is one vertex on two bones. It adds
    // 2, 0, 3 to mesh.bones and 10, 0, 0.75, 4, 0, 0.25 to mesh.vertices, and moves `at` on by 9.
    for (size_t v = 0; v < vertexCount; ++v) {
        if (at >= numbers.size()) return fail(what + " has fewer weighted vertices than uvs");
        const float count = numbers[at++];
        // Also makes sure that all the groups announced by the count are present, so the inner
        // loop can read four numbers at a time without further length checks.
        if (count < 1 || count != static_cast<int>(count) || at + static_cast<size_t>(count) * 4 > numbers.size())
            return fail(what + " has a bad bone count");
        mesh.bones.push_back(static_cast<int>(count));
        for (int n = 0; n < static_cast<int>(count); ++n, at += 4) {
            const float bone = numbers[at];
            if (bone < 0 || bone != static_cast<int>(bone) || bone >= static_cast<float>(boneCount))
                return fail(what + " weights a bone that does not exist");
            mesh.bones.push_back(static_cast<int>(bone));
            mesh.vertices.push_back(numbers[at + 1] * m_scale);
            mesh.vertices.push_back(numbers[at + 2] * m_scale);
            // The weight is a share, not a length, so it is not scaled.
            mesh.vertices.push_back(numbers[at + 3]);
        }
    }
    // Every number must be used up; leftovers mean that the uvs and the vertices disagree about
    // the vertex count.
    if (at != numbers.size()) return fail(what + " has more vertex values than its uvs describe");
    return true;
}

bool SkeletonJson::readEvents(JsonValue events, SkeletonData& data) {
    if (events.isValid() && !events.isObject()) return fail("events is not an object");
    for (size_t i = 0; i < events.size(); ++i) {
        JsonValue map = events.getItemAt(i);
        EventData event;
        // The event's name is its key in the object, and the values read here are kept with it in
        // file order.
        event.name = map.getName();
        event.intValue = map.getInt("int");
        event.floatValue = map.getFloat("float");
        event.stringValue = map.getString("string");
        data.events.push_back(event);
    }
    return true;
}

}  // namespace eng::skel
