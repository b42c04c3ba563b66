/*
 * Computes the overlap and the common bounding box of two rectangles from their edges.
 */
#include "engine/base/Geometry.h"

namespace eng {

const Size Size::ZERO(0.0f, 0.0f);
const Rect Rect::ZERO(0.0f, 0.0f, 0.0f, 0.0f);

Rect Rect::intersection(const Rect& r) const {
    float minX = std::max(getMinX(), r.getMinX());
    float minY = std::max(getMinY(), r.getMinY());
    float maxX = std::min(getMaxX(), r.getMaxX());
    float maxY = std::min(getMaxY(), r.getMaxY());
    // Strict comparisons keep touching rectangles: they yield a zero-width or zero-height rect on
    // the shared edge, not Rect::ZERO.
    if (maxX < minX || maxY < minY) return Rect::ZERO;
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// An empty rect still counts as a point, so a union with Rect::ZERO stretches to the origin.
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace eng
