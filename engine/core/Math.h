/*
 * Small value types for 2D geometry: vectors, sizes, rectangles and affine transforms, with angles
 * in radians unless converted. Operations return new values, apart from the compound assignments
 * on vectors. Transforms work on points, on directions or on whole rectangles, and chain through
 * concat.
 */
#pragma once

#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;

inline float degreesToRadians(float degrees) { return degrees * kPi / 180.0f; }
inline float radiansToDegrees(float radians) { return radians * 180.0f / kPi; }

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Exact float comparison, so results reached by different arithmetic may differ in the last
    // bits and compare unequal.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; compare it with a squared distance, for example 25 for a radius of
    // 5.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Positive when o lies counter-clockwise from this vector, negative when clockwise, zero when
    // parallel: (1,0) cross (0,1) is 1.
    constexpr float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Angle of the vector in radians, counter-clockwise from +x.
    float angle() const { return std::atan2(y, x); }
    // The zero vector has no direction and comes back as zero, so callers need no check before
    // normalising but cannot count on length 1.
    Vec2 normalized() const
    {
        float len = length();
        return len > 0.0f ? Vec2{x / len, y / len} : Vec2{};
    }
    // Rotated counter-clockwise by `radians`.
    Vec2 rotated(float radians) const
    {
        float c = std::cos(radians), s = std::sin(radians);
        return {x * c - y * s, x * s + y * c};
    }
    // Unit vector pointing at the angle, the counterpart of angle(): 0 gives (1,0).
    static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
};

using Point = Vec2;

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// Origin is the minimum corner only while the size is not negative. Nothing here normalises a
// negative size: with x = 10 and width = -5, getMaxX is 5, below getMinX, and containsPoint
// rejects every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    constexpr bool containsPoint(const Vec2& p) const
    {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Rectangles that only touch along an edge intersect.
    constexpr bool intersectsRect(const Rect& r) const
    {
        // Tests for a gap on either axis and negates it; without a gap on x or y the rectangles
        // share at least a point.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() ||
                 getMaxY() < r.getMinY() || r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// 2D affine transform:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct AffineTransform {
    // (a, b) is where the x axis lands and (c, d) where the y axis lands. The factories fill these
    // fields by position, so reordering them would change every matrix built that way.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    // Empty braces leave the field defaults in place, which are the identity matrix.
    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Counter-clockwise by `radians`.
    static AffineTransform rotation(float radians);

    constexpr Vec2 apply(const Vec2& p) const
    {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // Leaves out tx and ty, for directions and offsets that must turn and scale but not move: a
    // translation by (10, 0) leaves (1, 0) unchanged.
    constexpr Vec2 applyToVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Rect apply(const Rect& r) const;   // bounding box of the transformed rectangle

    // this applied first, then `then`.
    AffineTransform concat(const AffineTransform& then) const;
    // Undoes this transform; gives identity when the determinant is zero, so the result alone does
    // not reveal that case.
    AffineTransform inverted() const;
    constexpr bool operator==(const AffineTransform& o) const
    {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

} // namespace engine
