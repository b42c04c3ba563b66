/*
 * Implements 4x4 column-major matrices and the six-number 2D affine transforms that convert to and
 * from them. The two types compose in opposite order: in a Mat4 product the right operand acts
 * first, whereas AffineTransform::concat() applies its own object first and the argument second.
 * Both inversions fall back to identity when the determinant is close to zero, so a caller cannot
 * tell a singular input from an identity one by the result.
 */
#include "engine/base/Mat4.h"

#include <cmath>
#include <cstring>

namespace eng {

const Mat4 Mat4::IDENTITY;
const AffineTransform AffineTransform::IDENTITY;

Mat4::Mat4() {
    std::memset(m, 0, sizeof(m));
    m[0] = m[5] = m[10] = m[15] = 1.0f;
}

Mat4::Mat4(const float* columnMajor) { std::memcpy(m, columnMajor, sizeof(m)); }

// Delegating to the default constructor leaves z and w as identity; only the x and y columns and
// the translation are overwritten.
Mat4::Mat4(const AffineTransform& t) : Mat4() {
    m[0] = t.a;
    m[1] = t.b;
    m[4] = t.c;
    m[5] = t.d;
    m[12] = t.tx;
    m[13] = t.ty;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of this times column of o. For example, translation(10, 0) * scale(2, 2) sends
            // (1, 0) to (12, 0), while the reverse product sends it to (22, 0).
            for (int k = 0; k < 4; ++k) sum += m[k * 4 + row] * o.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    }
    return r;
}

// Compares bits, not values: 0.0 and -0.0 count as different.
bool Mat4::operator==(const Mat4& o) const { return std::memcmp(m, o.m, sizeof(m)) == 0; }

Vec2 Mat4::transformPoint(const Vec2& p) const {
    float x = m[0] * p.x + m[4] * p.y + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[13];
    float w = m[3] * p.x + m[7] * p.y + m[15];
    // Only a projective matrix needs the divide; affine ones have w = 1. With w = 0 the point has
    // no finite image, and x and y are returned undivided.
    if (w != 0.0f && w != 1.0f) return {x / w, y / w};
    return {x, y};
}

Vec2 Mat4::transformVector(const Vec2& v) const {
    return {m[0] * v.x + m[4] * v.y, m[1] * v.x + m[5] * v.y};
}

Mat4 Mat4::getInversed() const {
    // Cofactor expansion; exact enough for the scene graph's affine matrices.
    const float* a = m;
    // Collects the adjugate: each entry is a signed 3x3 minor, already stored at its transposed
    // place, so dividing by the determinant completes the inverse.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first column, a[0] to a[3], reusing the cofactors computed above.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The threshold is absolute, so very small scales count as singular too: 0.00001 on all three
    // axes gives a determinant near 1e-15 and returns identity.
    if (std::fabs(det) < 1e-12f) return Mat4();
    for (float& v : inv) v /= det;
    return Mat4(inv);
}

// Drops the z and projective terms, so only a matrix that is a plain 2D transform survives the
// round trip.
AffineTransform Mat4::toAffine() const { return {m[0], m[1], m[4], m[5], m[12], m[13]}; }

Mat4 Mat4::translation(float x, float y, float z) {
    Mat4 r;
    r.m[12] = x;
    r.m[13] = y;
    r.m[14] = z;
    return r;
}

Mat4 Mat4::scale(float sx, float sy, float sz) {
    Mat4 r;
    r.m[0] = sx;
    r.m[5] = sy;
    r.m[10] = sz;
    return r;
}

// A quarter turn has c = 0 and s = 1 and sends (1, 0) to (0, 1).
Mat4 Mat4::rotationZ(float radians) {
    Mat4 r;
    float c = std::cos(radians);
    float s = std::sin(radians);
    r.m[0] = c;
    r.m[1] = s;
    r.m[4] = -s;
    r.m[5] = c;
    return r;
}

// Maps the box to -1..1 on each axis. With left 0 and right 800, m[0] is 0.0025 and m[12] is -1,
// so x = 800 lands on 1. The z axis is flipped, z = -zNear landing on -1. Opposite bounds must
// differ, or the divisions have a zero divisor.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
    Mat4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -2.0f / (zFar - zNear);
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    r.m[14] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are needed, since rotation can make any of them the extreme: a unit square
    // turned by 45 degrees has a box about 1.41 wide.
    Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                 apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::concat(const AffineTransform& p) const {
    // The parent's linear part also acts on this translation: tx = 5 under a parent with scale 2
    // and tx = 10 gives 5 * 2 + 10 = 20.
    return {a * p.a + b * p.c,         a * p.b + b * p.d,         c * p.a + d * p.c,
            c * p.b + d * p.d,         tx * p.a + ty * p.c + p.tx, tx * p.b + ty * p.d + p.ty};
}

AffineTransform AffineTransform::invert() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return IDENTITY;
    float k = 1.0f / det;
    // The translation is undone in the inverted axes: scale 2 with tx = 10 has det 4 and k = 0.25,
    // giving a = 0.5 and tx = -5, which takes 12 back to 1.
    return {k * d, -k * b, -k * c, k * a, k * (c * ty - d * tx), k * (b * tx - a * ty)};
}

}  // namespace eng
