#pragma once

#include "engine/base/Geometry.h"

namespace eng {

struct AffineTransform;

// 4x4 matrix, column-major as GL expects: m[column * 4 + row].
struct Mat4 {
    float m[16];

    Mat4();                                              // identity
    explicit Mat4(const float* columnMajor);
    explicit Mat4(const AffineTransform& t);

    Mat4 operator*(const Mat4& o) const;                 // this applied after o
    bool operator==(const Mat4& o) const;

    Vec2 transformPoint(const Vec2& p) const;            // z = 0, w = 1
    Vec2 transformVector(const Vec2& v) const;           // ignores translation
    Mat4 getInversed() const;                            // identity when singular
    AffineTransform toAffine() const;

    static Mat4 translation(float x, float y, float z = 0.0f);
    static Mat4 scale(float sx, float sy, float sz = 1.0f);
    static Mat4 rotationZ(float radians);                // counter-clockwise
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    static const Mat4 IDENTITY;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& r) const;                     // bounding box of the transformed corners
    AffineTransform concat(const AffineTransform& parent) const;  // this, then parent
    AffineTransform invert() const;

    static const AffineTransform IDENTITY;
};

}  // namespace eng
