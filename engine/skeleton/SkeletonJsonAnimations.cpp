/*
 * Turns one animation's JSON into an Animation whose timelines address bones and slots by index.
 * readAnimation() runs the five timeline readers in turn, takes the duration from what they added
 * and hands the result to SkeletonData. Names are looked up in that SkeletonData, so its bones,
 * slots, skins with their attachments and events must be filled in first. Each reader walks its
 * keys in order with readKeyTime(), and the bone, colour and deform readers then add the easing
 * between keys with readCurves().
 */
#include <algorithm>
#include <set>

#include "engine/skeleton/AttachmentTimeline.h"
#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/ColorTimeline.h"
#include "engine/skeleton/DeformTimeline.h"
#include "engine/skeleton/DrawOrderTimeline.h"
#include "engine/skeleton/EventTimeline.h"
#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/SkeletonJson.h"

// The animation part of the skeleton reader.
namespace eng::skel {

// `previous` and `time` belong to the caller, which starts both at 0 for each key list, so the
// order is checked within one timeline only. Equal times pass: 0, 0.5, 0.5 is accepted, while 0,
// 0.5, 0.4 fails at the third key.
bool SkeletonJson::readKeyTime(JsonValue key, float& previous, float& time) {
    if (!key.isObject()) return fail("a key is not an object");
    time = key.getFloat("time");
    if (time < 0.0f || time < previous) return fail("key times must rise from 0");
    previous = time;
    return true;
}

bool SkeletonJson::readCurve(JsonValue key, size_t segment, Curve& curve) {
    JsonValue value = key.getItem("curve");
    // A missing curve counts as linear, and the segment is left as the Curve already has it.
    if (!value.isValid() || (value.isString() && std::string(value.asString()) == "linear")) return true;
    if (value.isString() && std::string(value.asString()) == "stepped") {
        curve.setStepped(segment);
        return true;
    }
    if (value.isArray() && value.size() == 4) {
        float c[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!value.getItemAt(i).isNumber()) return fail("a Bézier curve value is not a number");
            c[i] = value.getItemAt(i).asFloat();
        }
        curve.setBezier(segment, c[0], c[1], c[2], c[3]);
        return true;
    }
    return fail("a curve is neither linear, stepped nor four numbers");
}

bool SkeletonJson::readCurves(JsonValue keys, Curve& curve) {
    // A segment lies between two keys, so three keys give segments 0 and 1, and a curve on the
    // last key is not read. The 1 is added on the left because `keys.size() - 1` would wrap to a
    // huge size_t for an empty list.
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        if (!readCurve(keys.getItemAt(k), k, curve)) return false;
    }
    return true;
}

bool SkeletonJson::readAnimation(JsonValue map, const std::string& name, SkeletonData& data) {
    if (!map.isObject()) return fail("animation " + name + " is not an object");
    // Kept apart from `data` until complete: when a reader fails, the unique_ptr frees the
    // half-filled animation and data.animations is unchanged.
    auto animation = std::make_unique<Animation>(name, 0.0f);
    if (!readBoneTimelines(map.getItem("bones"), data, *animation) ||
        !readSlotTimelines(map.getItem("slots"), data, *animation) ||
        !readDeformTimelines(map.getItem("deform"), data, *animation) ||
        !readDrawOrderTimeline(map.getItem("drawOrder"), data, *animation) ||
        !readEventTimeline(map.getItem("events"), data, *animation))
        return false;
    float duration = 0.0f;
    // The animation lasts until its latest key: timelines ending at 0.8 and 1.2 give 1.2, and no
    // timelines at all give 0.
    for (const auto& timeline : animation->getTimelines()) duration = std::max(duration, timeline->getDuration());
    animation->setDuration(duration);
    data.animations.push_back(std::move(animation));
    return true;
}

bool SkeletonJson::readBoneTimelines(JsonValue bones, const SkeletonData& data, Animation& animation) {
    static const struct {
        const char* key;
        BoneTimeline::Property property;
    } kProperties[] = {{"rotate", BoneTimeline::Property::Rotate},
                       {"translate", BoneTimeline::Property::Translate},
                       {"scale", BoneTimeline::Property::Scale},
                       {"shear", BoneTimeline::Property::Shear}};
    for (size_t b = 0; b < bones.size(); ++b) {
        JsonValue boneMap = bones.getItemAt(b);
        const int boneIndex = data.findBoneIndex(boneMap.getName());
        if (boneIndex < 0) return fail("animation " + animation.getName() + " keys an unknown bone: " + boneMap.getName());
        // The table, not the document, sets the order in which a bone's timelines are added.
        for (const auto& kind : kProperties) {
            JsonValue keys = boneMap.getItem(kind.key);
            if (!keys.isValid()) continue;
            if (!keys.isArray()) return fail(std::string(kind.key) + " keys are not a list");
            auto timeline = std::make_unique<BoneTimeline>(kind.property, boneIndex);
            const bool rotate = kind.property == BoneTimeline::Property::Rotate;
            // Only translations are lengths and follow m_scale: with a scale of 0.5, x = 40 is
            // stored as 20. Angles, scale factors and shear stay as written.
            const float positionScale = kind.property == BoneTimeline::Property::Translate ? m_scale : 1.0f;
            // Stands in for a missing x or y, so a scale key that gives just x keeps y at 1 and
            // does not flatten it to 0.
            const float unit = kind.property == BoneTimeline::Property::Scale ? 1.0f : 0.0f;
            float previous = 0.0f, time = 0.0f;
            for (size_t k = 0; k < keys.size(); ++k) {
                JsonValue key = keys.getItemAt(k);
                if (!readKeyTime(key, previous, time)) return false;
                float values[2] = {key.getFloat("angle"), 0.0f};
                if (!rotate) {
                    values[0] = key.getFloat("x", unit) * positionScale;
                    values[1] = key.getFloat("y", unit) * positionScale;
                }
                timeline->addFrame(time, values);
            }
            timeline->finishFrames();
            // Segment k joins frames k and k + 1, which fits because each key added exactly one
            // frame above.
            if (!readCurves(keys, timeline->getCurve())) return false;
            animation.addTimeline(std::move(timeline));
        }
    }
    return true;
}

// A slot can have an attachment timeline, a colour timeline, both or neither. Attachment keys
// switch at once, so their timeline gets no curves.
bool SkeletonJson::readSlotTimelines(JsonValue slots, const SkeletonData& data, Animation& animation) {
    for (size_t s = 0; s < slots.size(); ++s) {
        JsonValue slotMap = slots.getItemAt(s);
        const int slotIndex = data.findSlotIndex(slotMap.getName());
        if (slotIndex < 0) return fail("animation " + animation.getName() + " keys an unknown slot: " + slotMap.getName());
        JsonValue attachmentKeys = slotMap.getItem("attachment");
        if (attachmentKeys.isValid()) {
            auto timeline = std::make_unique<AttachmentTimeline>(slotIndex);
            float previous = 0.0f, time = 0.0f;
            for (size_t k = 0; k < attachmentKeys.size(); ++k) {
                JsonValue key = attachmentKeys.getItemAt(k);
                if (!readKeyTime(key, previous, time)) return false;
                // The attachment is passed on by name and is not looked up in a skin here.
                timeline->addFrame(time, key.getString("name"));
            }
            animation.addTimeline(std::move(timeline));
        }
        JsonValue colorKeys = slotMap.getItem("color");
        if (colorKeys.isValid()) {
            auto timeline = std::make_unique<ColorTimeline>(slotIndex);
            float previous = 0.0f, time = 0.0f;
            for (size_t k = 0; k < colorKeys.size(); ++k) {
                JsonValue key = colorKeys.getItemAt(k);
                Color4F color;
                if (!readKeyTime(key, previous, time) || !readColor(key, color)) return false;
                const float values[4] = {color.r, color.g, color.b, color.a};
                timeline->addFrame(time, values);
            }
            timeline->finishFrames();
            if (!readCurves(colorKeys, timeline->getCurve())) return false;
            animation.addTimeline(std::move(timeline));
        }
    }
    return true;
}

// The keys nest as skin, slot, attachment, so one attachment name used in two skins gives two
// timelines, each tied to the Attachment found in its own skin.
bool SkeletonJson::readDeformTimelines(JsonValue deform, const SkeletonData& data, Animation& animation) {
    for (size_t sk = 0; sk < deform.size(); ++sk) {
        JsonValue skinMap = deform.getItemAt(sk);
        const Skin* skin = data.findSkin(skinMap.getName());
        if (!skin) return fail("deform keys of an unknown skin: " + std::string(skinMap.getName()));
        for (size_t s = 0; s < skinMap.size(); ++s) {
            JsonValue slotMap = skinMap.getItemAt(s);
            const int slotIndex = data.findSlotIndex(slotMap.getName());
            if (slotIndex < 0) return fail("deform keys of an unknown slot: " + std::string(slotMap.getName()));
            for (size_t a = 0; a < slotMap.size(); ++a) {
                JsonValue keys = slotMap.getItemAt(a);
                const Attachment* attachment = skin->getAttachment(slotIndex, keys.getName());
                // This check is what makes the static_cast below valid.
                if (!attachment || attachment->getType() != AttachmentType::Mesh)
                    return fail("deform keys of something that is not a mesh: " + std::string(keys.getName()));
                const size_t length = static_cast<const MeshAttachment*>(attachment)->getDeformLength();
                auto timeline = std::make_unique<DeformTimeline>(slotIndex, attachment);
                float previous = 0.0f, time = 0.0f;
                for (size_t k = 0; k < keys.size(); ++k) {
                    JsonValue key = keys.getItemAt(k);
                    if (!readKeyTime(key, previous, time)) return false;
                    // A key lists one run of values and the rest stay 0. With length 8, offset 2
                    // and three values, entries 2, 3 and 4 are filled.
                    std::vector<float> offsets(length, 0.0f);
                    JsonValue values = key.getItem("vertices");
                    const int start = key.getInt("offset");
                    // The sign is tested first because a negative start turns huge as a size_t and
                    // the sum can wrap back into range: -1 plus one value would give 0. For length
                    // 8, offset 6 with three values reaches 9 and fails.
                    if (start < 0 || static_cast<size_t>(start) + values.size() > length)
                        return fail("deform key outside the mesh " + std::string(keys.getName()));
                    for (size_t v = 0; v < values.size(); ++v)
                        offsets[static_cast<size_t>(start) + v] = values.getItemAt(v).asFloat() * m_scale;
                    timeline->addFrame(time, std::move(offsets));
                }
                timeline->finishFrames();
                if (!readCurves(keys, timeline->getCurve())) return false;
                animation.addTimeline(std::move(timeline));
            }
        }
    }
    return true;
}

bool SkeletonJson::readDrawOrderTimeline(JsonValue keys, const SkeletonData& data, Animation& animation) {
    if (!keys.isValid()) return true;
    if (!keys.isArray()) return fail("drawOrder is not a list");
    auto timeline = std::make_unique<DrawOrderTimeline>();
    float previous = 0.0f, time = 0.0f;
    for (size_t k = 0; k < keys.size(); ++k) {
        JsonValue key = keys.getItemAt(k);
        if (!readKeyTime(key, previous, time)) return false;
        JsonValue names = key.getItem("order");
        std::vector<int> order;
        std::set<int> seen;
        for (size_t i = 0; i < names.size(); ++i) {
            const int slot = data.findSlotIndex(names.getItemAt(i).asString());
            // insert() reports false for a slot already in `seen`, which starts empty for each
            // key, so only repeats within one key are refused.
            if (slot < 0 || !seen.insert(slot).second) return fail("a draw order names an unknown or repeated slot");
            order.push_back(slot);
        }
        // Known, distinct and as many as there are slots makes a full permutation: of three slots,
        // 2, 0, 1 passes and 2, 0 fails. An empty list is accepted too and stored as an empty
        // frame.
        if (!order.empty() && order.size() != data.slots.size()) return fail("a draw order must name every slot");
        timeline->addFrame(time, std::move(order));
    }
    animation.addTimeline(std::move(timeline));
    return true;
}

bool SkeletonJson::readEventTimeline(JsonValue keys, const SkeletonData& data, Animation& animation) {
    if (!keys.isValid()) return true;
    if (!keys.isArray()) return fail("events keys are not a list");
    auto timeline = std::make_unique<EventTimeline>();
    float previous = 0.0f, time = 0.0f;
    for (size_t k = 0; k < keys.size(); ++k) {
        JsonValue key = keys.getItemAt(k);
        if (!readKeyTime(key, previous, time)) return false;
        const EventData* eventData = data.findEvent(key.getString("name"));
        if (!eventData) return fail("an event key names an unknown event: " + std::string(key.getString("name")));
        Event event;
        // The event points at the EventData and does not copy it, so that definition must stay in
        // place for as long as the event is used.
        event.data = eventData;
        event.time = time;
        // The definition supplies what the key leaves out: if its intValue is 3, a key without
        // "int" carries 3 and a key with "int" 7 carries 7.
        event.intValue = key.getInt("int", eventData->intValue);
        event.floatValue = key.getFloat("float", eventData->floatValue);
        event.stringValue = key.getString("string", eventData->stringValue.c_str());
        timeline->addFrame(std::move(event));
    }
    animation.addTimeline(std::move(timeline));
    return true;
}

}  // namespace eng::skel
