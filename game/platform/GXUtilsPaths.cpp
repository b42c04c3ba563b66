// Bézier path files: property lists of points with their control points, and curves through them.
#include "engine/actions/ActionBezier.h"
#include "engine/actions/ActionInstant.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

// One entry of "points": the point, its incoming and its outgoing control point.
struct PathPoint {
    eng::Vec2 point;
    eng::Vec2 in;
    eng::Vec2 out;
};

std::vector<PathPoint> parsePoints(const eng::ValueVector& texts) {
    std::vector<PathPoint> points;
    for (const eng::Value& text : texts) {
        std::vector<std::string> parts;
        GXUtils::split(text.asString(), "|", parts);
        // Guarantees three parts for the reads below: missing control points become empty texts
        // and surplus parts are dropped.
        parts.resize(3);
        points.push_back({GXUtils::parsePositionString(parts[0]), GXUtils::parsePositionString(parts[1]),
                          GXUtils::parsePositionString(parts[2])});
    }
    return points;
}

// The record before `index` in the points array; the last one before the first.
const PathPoint& recordBefore(const std::vector<PathPoint>& points, int index) {
    // An empty array would make size() - 1 wrap around. indicesValid rules that out, since no
    // index is valid without points.
    return points[index > 0 ? size_t(index - 1) : points.size() - 1];
}

std::vector<eng::RefPtr<eng::FiniteTimeAction>> curveActions(const std::vector<PathPoint>& points,
                                                             const std::vector<int>& indices, float duration,
                                                             bool closed) {
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> actions;
    // Puts the node on the first point at once, so a curve of n indices becomes this action and n
    // - 1 Bézier moves.
    actions.emplace_back(eng::Place::create(points[size_t(indices[0])].point));
    for (size_t j = 1; j < indices.size(); ++j) {
        // In a closed path the last index serves only as a marker: its move ends at point 0
        // whatever its value is.
        const bool backToStart = closed && j + 1 == indices.size();
        const int target = backToStart ? 0 : indices[j];
        // The outgoing control point comes from the record stored before the target, so indices 0,
        // 1, 2 use the one of point 0 and then that of point 1.
        const eng::Vec2 control1 = backToStart ? points.back().out : recordBefore(points, target).out;
        const eng::BezierConfig config{control1, points[size_t(target)].in, points[size_t(target)].point};
        // The duration is that of one move, not of the whole curve: three moves of 2 seconds take
        // 6.
        actions.emplace_back(eng::BezierTo::create(duration, config));
    }
    return actions;
}

bool indicesValid(const std::vector<int>& indices, size_t pointCount) {
    // curveActions reads indices[0] without a check of its own, so an empty curve is refused here.
    if (indices.empty()) return false;
    for (int index : indices) {
        if (index < 0 || size_t(index) >= pointCount) return false;
    }
    return true;
}

}  // namespace

GXActionLists GXUtils::readBezierActionPlist(const std::string& file, float duration, bool closed) {
    GXActionLists lists;
    const eng::ValueMap map = eng::FileUtils::getInstance()->getValueMapFromFile(file);
    const eng::Value& pointTexts = eng::valueForKey(map, "points");
    const eng::Value& curveTexts = eng::valueForKey(map, "curves");
    if (pointTexts.getType() != eng::Value::Type::Vector || curveTexts.getType() != eng::Value::Type::Vector) {
        gxLog("readBezierActionPlist", "no points or curves in " + file);
        return lists;
    }
    const std::vector<PathPoint> points = parsePoints(pointTexts.asValueVector());
    for (const eng::Value& curve : curveTexts.asValueVector()) {
        std::vector<int> indices;
        parseIntString(curve.asString(), indices);
        if (!indicesValid(indices, points.size())) {
            gxLog("readBezierActionPlist", "curve with a missing point in " + file + ": " + curve.asString());
            // A skipped curve leaves no gap, so positions in the result can differ from those in
            // the file.
            continue;
        }
        lists.push_back(curveActions(points, indices, duration, closed));
    }
    return lists;
}
