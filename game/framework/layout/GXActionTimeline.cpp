/*
 * Turns a layout's JSON content into tracks of keyframes, then binds, trims and edits them.
 * createActionTimeline takes the duration, speed and named frame ranges and passes each track to
 * readTimeline, which lets readFrame pick a reader by property name and then adds the index, tween
 * flag and easing common to the kinds. Binding goes by action tag unless an animation target is
 * set. The position edits change the stored keyframes in place, so they last for later plays of
 * the same timeline; those that look at a keyframe's node pass over keyframes that have none.
 */
#include "game/framework/layout/GXActionTimeline.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <typeinfo>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/timeline/Frames.h"
#include "engine/timeline/Timeline.h"
#include "game/framework/layout/GXInnerActionFrame.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/layout/GXLayerJson2x.h"

namespace {

// A coordinate the file leaves out becomes defaultValue: readScaleFrame passes 1, so a missing
// axis keeps its size, and the other readers pass 0.
eng::Vec2 roundedPoint(const eng::JsonValue& frame, float defaultValue) {
    return eng::Vec2(GXLayerJson2x::Json_getFloatRound2(frame, "X", defaultValue),
                     GXLayerJson2x::Json_getFloatRound2(frame, "Y", defaultValue));
}

// Passes a failed creation on as null, so a reader can create, fill and return its frame in one
// expression.
template <typename T>
T* withPoint(T* frame, const eng::Vec2& point) {
    if (frame) frame->setPoint(point);
    return frame;
}

}  // namespace

GXActionTimeline* GXActionTimeline::create() {
    auto* timeline = new (std::nothrow) GXActionTimeline();
    if (timeline) timeline->autorelease();
    return timeline;
}

GXActionTimeline* GXActionTimeline::createActionTimeline(const eng::JsonValue& content) {
    eng::JsonValue animation = content.getChild("Animation");
    int duration = animation.getInt("Duration", 0);
    // A missing Duration reads as 0 and ends here too, before anything has been created.
    if (duration < 1) return nullptr;
    GXActionTimeline* timeline = create();
    if (!timeline) return nullptr;
    timeline->setDuration(duration);
    timeline->setTimeSpeed(animation.getFloat("Speed", 1.0f));
    eng::JsonValue list = content.getChild("AnimationList");
    for (size_t i = 0; i < list.size(); ++i) {
        eng::JsonValue entry = list.getItemAt(i);
        // Ranges are kept as given, in frames, and are not checked against the duration.
        timeline->addAnimationInfo(
            {entry.getString("Name"), entry.getInt("StartIndex", 0), entry.getInt("EndIndex", 0)});
    }
    eng::JsonValue tracks = animation.getChild("Timelines");
    // A track whose property has no reader is still added, without keyframes; code that walks the
    // tracks has to expect empty ones.
    for (size_t i = 0; i < tracks.size(); ++i) timeline->addTimeline(timeline->readTimeline(tracks.getItemAt(i)));
    return timeline;
}

// ---- reading ----

eng::Timeline* GXActionTimeline::readTimeline(const eng::JsonValue& track) {
    eng::Timeline* timeline = eng::Timeline::create();
    if (!timeline) return nullptr;
    timeline->setActionTag(track.getInt("ActionTag", 0));
    const char* property = track.getString("Property");
    eng::JsonValue frames = track.getChild("Frames");
    timeline->reserveFrames(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        eng::JsonValue object = frames.getItemAt(i);
        eng::Frame* frame = readFrame(property, object);
        // A frame that could not be created ends the loop as well; the keyframes read before it
        // are then kept.
        if (!frame) break;  // a property this timeline does not animate: the track stays empty
        frame->setFrameIndex(object.getInt("FrameIndex", 0));
        frame->setTween(object.getBool("Tween", true));
        readFrameEasingData(frame, object);
        timeline->addFrame(frame);
    }
    return timeline;
}

eng::Frame* GXActionTimeline::readFrame(const char* property, const eng::JsonValue& frame) {
    using Reader = eng::Frame* (GXActionTimeline::*)(const eng::JsonValue&);
    // Maps the file's property names to reader methods. The match is exact and case-sensitive, and
    // a new kind of track needs a row here besides its reader.
    static const struct {
        const char* property;
        Reader reader;
    } kReaders[] = {
        {"VisibleForFrame", &GXActionTimeline::readVisibleFrame},
        {"Position", &GXActionTimeline::readPositionFrame},
        {"Scale", &GXActionTimeline::readScaleFrame},
        {"RotationSkew", &GXActionTimeline::readRotationSkewFrame},
        {"CColor", &GXActionTimeline::readColorFrame},
        {"FrameEvent", &GXActionTimeline::readEventFrame},
        {"FileData", &GXActionTimeline::readTextureFrame},
        {"Alpha", &GXActionTimeline::readAlphaFrame},
        {"AnchorPoint", &GXActionTimeline::readAnchorPointFrame},
        {"ZOrder", &GXActionTimeline::readZOrderFrame},
        {"ActionValue", &GXActionTimeline::readInnerActionFrame},
    };
    for (const auto& entry : kReaders) {
        if (std::strcmp(entry.property, property) == 0) return (this->*entry.reader)(frame);
    }
    return nullptr;
}

eng::Frame* GXActionTimeline::readVisibleFrame(const eng::JsonValue& frame) {
    eng::VisibleFrame* visible = eng::VisibleFrame::create();
    if (visible) visible->setVisible(frame.getBool("Value", true));
    return visible;
}

eng::Frame* GXActionTimeline::readPositionFrame(const eng::JsonValue& frame) {
    return withPoint(eng::PositionFrame::create(), roundedPoint(frame, 0.0f));
}

eng::Frame* GXActionTimeline::readScaleFrame(const eng::JsonValue& frame) {
    return withPoint(eng::ScaleFrame::create(), roundedPoint(frame, 1.0f));
}

eng::Frame* GXActionTimeline::readRotationSkewFrame(const eng::JsonValue& frame) {
    return withPoint(eng::RotationSkewFrame::create(), roundedPoint(frame, 0.0f));
}

eng::Frame* GXActionTimeline::readAnchorPointFrame(const eng::JsonValue& frame) {
    return withPoint(eng::AnchorPointFrame::create(), roundedPoint(frame, 0.0f));
}

eng::Frame* GXActionTimeline::readColorFrame(const eng::JsonValue& frame) {
    eng::ColorFrame* color = eng::ColorFrame::create();
    if (color) color->setColor(GXLayerJson2x::parseJsonColor(frame.getChild("Color")));
    return color;
}

eng::Frame* GXActionTimeline::readEventFrame(const eng::JsonValue& frame) {
    eng::EventFrame* event = eng::EventFrame::create();
    if (event) event->setEvent(frame.getString("Value"));
    return event;
}

eng::Frame* GXActionTimeline::readTextureFrame(const eng::JsonValue& frame) {
    eng::TextureFrame* texture = eng::TextureFrame::create();
    if (!texture) return nullptr;
    eng::JsonValue file = frame.getChild("TextureFile");
    // A "Normal" texture is a file of its own and is resolved to a full path; any other type is
    // named by its Plist entry. The flag passed along tells the frame which of the two kinds of
    // name it holds.
    if (std::strcmp(file.getString("Type"), "Normal") == 0) {
        texture->setTextureName(eng::FileUtils::getInstance()->fullPathForFilename(file.getString("Path")), false);
    } else {
        texture->setTextureName(file.getString("Plist"), true);
    }
    return texture;
}

eng::Frame* GXActionTimeline::readAlphaFrame(const eng::JsonValue& frame) {
    eng::AlphaFrame* alpha = eng::AlphaFrame::create();
    // Keeps the low byte and does not clamp: 300 becomes 44, and -1 becomes 255.
    if (alpha) alpha->setAlpha(static_cast<uint8_t>(frame.getInt("Value", 255) & 0xFF));
    return alpha;
}

eng::Frame* GXActionTimeline::readZOrderFrame(const eng::JsonValue& frame) {
    eng::ZOrderFrame* zOrder = eng::ZOrderFrame::create();
    if (zOrder) zOrder->setZOrder(frame.getInt("Value", 0));
    return zOrder;
}

eng::Frame* GXActionTimeline::readInnerActionFrame(const eng::JsonValue& frame) {
    GXInnerActionFrame* inner = GXInnerActionFrame::create();
    if (!inner) return nullptr;
    const char* type = frame.getString("InnerActionType");
    // Any type string other than the two looping ones is read as SingleFrame.
    inner->setInnerActionType(std::strcmp(type, "LoopAction") == 0     ? eng::InnerActionFrame::InnerActionType::LoopAction
                              : std::strcmp(type, "NoLoopAction") == 0 ? eng::InnerActionFrame::InnerActionType::NoLoopAction
                                                                       : eng::InnerActionFrame::InnerActionType::SingleFrame);
    inner->setSingleFrameIndex(frame.getInt("SingleFrameIndex", 0));
    // Without this key the name is kAllAnimations, which GXInnerActionFrame takes for the whole of
    // the nested timeline when it enters by name.
    inner->setAnimationName(frame.getString("CurrentAniamtionName", eng::InnerActionFrame::kAllAnimations));
    return inner;
}

void GXActionTimeline::readFrameEasingData(eng::Frame* frame, const eng::JsonValue& frameObject) {
    eng::JsonValue easing = frameObject.getItem("EasingData");
    // Without easing data the frame keeps the tween type it was created with.
    if (!easing) return;
    frame->setTweenType(easing.getInt("Type", 0));
    eng::JsonValue points = frameObject.getChild("Points");
    // Points are flattened into x0, y0, x1, y1 and so on, so two points make four parameters; a
    // missing coordinate counts as 0.
    std::vector<float> params;
    for (size_t i = 0; i < points.size(); ++i) {
        params.push_back(points.getItemAt(i).getFloat("X", 0.0f));
        params.push_back(points.getItemAt(i).getFloat("Y", 0.0f));
    }
    frame->setEasingParams(params);
}

// ---- binding and playing ----

int GXActionTimeline::actionTagOf(eng::Node* node) const {
    // A GXBase answers with its own tag even when that is 0; the user data is consulted only for
    // nodes that are not a GXBase.
    if (GXBase* base = GXBase::convertToGXBase(node)) return base->getAnimationActionTag();
    return eng::ActionTimeline::actionTagOf(node);
}

// Only a layer can be a nested layout, and a plain one is not; the cheap tests spare most nodes
// the cast.
bool GXActionTimeline::descendInto(eng::Node* node) const {
    if (GXBase::nodeGXInstanceType(node) != GXLayer::kInstanceType) return true;
    // The exact type is tested first because it needs no cast. A subclass of GXLayer that is not a
    // GXLayerJson fails that test but passes the second, so its children are visited too.
    return typeid(*node) == typeid(GXLayer) || dynamic_cast<GXLayerJson*>(node) == nullptr;
}

void GXActionTimeline::startWithTarget(eng::Node* target) {
    eng::ActionTimeline::startWithTarget(target);
    // Has to follow the base start, so that the binding to a single node has the last word over
    // the one by action tag.
    if (m_animationTarget) bindAllTracksTo(target);
}

void GXActionTimeline::gotoFrame(eng::Node* node, int frame) {
    // Binding comes first because showing a frame needs nodes to apply its values to.
    startWithTarget(node);
    gotoFrameAndPause(frame);
}

void GXActionTimeline::stopAllNodeAction(eng::Node* node) {
    visitDescendants(node, [this](eng::Node* descendant) {
        int tag = actionTagOf(descendant);
        // Tag 0 counts as untagged. Without this test such nodes would match tracks without an
        // ActionTag, which readTimeline also stores as 0.
        if (tag == 0) return;
        for (const eng::RefPtr<eng::Timeline>& timeline : getTimelines()) {
            if (timeline->getActionTag() == tag) {
                descendant->stopAllActions();
                // Leaves only the lambda, so the visit goes on with the next descendant. One
                // matching track is enough, as all of the node's actions have been stopped.
                return;
            }
        }
    });
}

void GXActionTimeline::removeOtherAnimationTimeline(const char* name, bool framesToo) {
    const eng::AnimationInfo* info = getAnimationInfo(name ? name : "");
    if (!info) return;
    const int start = info->startIndex;
    const int end = info->endIndex;
    // Tracks are gathered here and removed after the loop, since removing one while walking the
    // list would upset the iteration.
    std::vector<eng::Timeline*> outside;
    for (const eng::RefPtr<eng::Timeline>& timeline : getTimelines()) {
        const auto& frames = timeline->getFrames();
        // The test below needs a first and a last keyframe; empty tracks are left in place.
        if (frames.empty()) continue;
        // Relies on the keyframes being in order of frame index. For a range of 30 to 60, a track
        // with keys at 0 and 20 goes, and so does one that starts at 70. A track with keys at 0
        // and 90 spans the range and stays, though with framesToo it loses both keys and remains
        // as an empty track.
        if (frames.front()->getFrameIndex() > end || frames.back()->getFrameIndex() < start) {
            outside.push_back(timeline.get());
        } else if (framesToo) {
            // Keyframes are also gathered first, because removeFrame changes the list being
            // walked.
            std::vector<eng::Frame*> dropped;
            for (const eng::RefPtr<eng::Frame>& frame : frames) {
                if (frame->getFrameIndex() < start || frame->getFrameIndex() > end) dropped.push_back(frame.get());
            }
            for (eng::Frame* frame : dropped) timeline->removeFrame(frame);
        }
    }
    for (eng::Timeline* timeline : outside) removeTimeline(timeline);
}

float GXActionTimeline::getAnimationDuration(const char* name) const {
    double framesPerSecond = kFramesPerSecond * getTimeSpeed();
    // A speed of zero or below has no meaningful length, and this keeps it out of the divisions.
    if (framesPerSecond <= 0.0) return 0.0f;
    if (!name || !*name) return static_cast<float>(getDuration() / framesPerSecond);
    const eng::AnimationInfo* info = getAnimationInfo(name);
    // Only the distance between the two ends counts: a range of 30 to 90 at speed 2 lasts 60 / (2
    // * kFramesPerSecond) seconds. An unknown name gives 0.
    return info ? static_cast<float>((info->endIndex - info->startIndex) / framesPerSecond) : 0.0f;
}

// ---- position keyframe edits ----

template <typename Fn>
void GXActionTimeline::forEachTrackPositions(Fn fn) {
    // The vector holds one track's position keyframes in track order. Tracks without any are
    // skipped, so fn can use front() or back() without a test, as setLastKeyframePosition does.
    for (const eng::RefPtr<eng::Timeline>& timeline : getTimelines()) {
        std::vector<eng::PositionFrame*> positions;
        for (const eng::RefPtr<eng::Frame>& frame : timeline->getFrames()) {
            if (auto* position = dynamic_cast<eng::PositionFrame*>(frame.get())) positions.push_back(position);
        }
        if (!positions.empty()) fn(positions);
    }
}

void GXActionTimeline::setPositionFrameRelative(eng::Node* node) {
    if (node) setPositionFrameOffset(node->getPosition());
}

void GXActionTimeline::setPositionFrameOffset(const eng::Vec2& offset) {
    // Adds to the stored positions, so calls accumulate: an x of 10 with an offset of 5 becomes
    // 15, and 20 after a second call.
    forEachTrackPositions([&offset](std::vector<eng::PositionFrame*>& positions) {
        for (eng::PositionFrame* frame : positions) frame->setPosition(frame->getPosition() + offset);
    });
}

void GXActionTimeline::setPositionFrameOffset(const std::string& nodeName, const eng::Vec2& offset) {
    forEachTrackPositions([&](std::vector<eng::PositionFrame*>& positions) {
        for (eng::PositionFrame* frame : positions) {
            // The name is looked up on the node each keyframe is bound to: several nodes that
            // share the name are all shifted, and an unbound keyframe matches nothing.
            if (frame->getNode() && frame->getNode()->getName() == nodeName)
                frame->setPosition(frame->getPosition() + offset);
        }
    });
}

void GXActionTimeline::setFirstKeyframePosition() {
    forEachTrackPositions([](std::vector<eng::PositionFrame*>& positions) {
        for (eng::PositionFrame* frame : positions) {
            if (!frame->getNode()) continue;
            frame->setPosition(frame->getNode()->getPosition());
            // Ends the work on this track only; the other tracks still get their turn.
            return;
        }
    });
}

void GXActionTimeline::setLastKeyframePosition(const eng::Vec2& point) {
    forEachTrackPositions([&point](std::vector<eng::PositionFrame*>& positions) { positions.back()->setPosition(point); });
}

void GXActionTimeline::setKeyframePosition(int index, const eng::Vec2& point) {
    forEachTrackPositions([&](std::vector<eng::PositionFrame*>& positions) {
        // The index counts a track's position keyframes, not timeline frames: with keys at frames
        // 0, 10 and 30, index 2 is the one at frame 30. Tracks with too few keyframes are left as
        // they are.
        if (index >= 0 && index < static_cast<int>(positions.size())) positions[index]->setPosition(point);
    });
}

// ---- action ----

GXActionTimeline* GXActionTimeline::clone() const {
    GXActionTimeline* copy = create();
    // The animation target is not handed over here, so a copy that should drive a single node
    // needs setAnimationTarget again before it starts.
    if (copy) copyInto(*copy);
    return copy;
}

bool GXActionTimeline::isDone() const { return !isLoop() && hasReachedEnd(); }
