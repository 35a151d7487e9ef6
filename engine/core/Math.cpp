#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

// An empty rectangle still counts as a point: joining (0,0,0,0) with (10,10,5,5) gives
// (0,0,15,15).
Rect Rect::unionWithRect(const Rect& r) const
{
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::rotation(float radians)
{
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, sn, -sn, cs, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const
{
    // x' = a·x + c·y + tx is smallest where each product is: taken apart it needs four products
    // instead of eight, and since rounding keeps order, it gives the very floats the four
    // transformed corners would.
    const float ax0 = a * r.getMinX(), ax1 = a * r.getMaxX(), cy0 = c * r.getMinY(), cy1 = c * r.getMaxY();
    const float bx0 = b * r.getMinX(), bx1 = b * r.getMaxX(), dy0 = d * r.getMinY(), dy1 = d * r.getMaxY();
    const float minX = std::min(ax0, ax1) + std::min(cy0, cy1) + tx;
    const float maxX = std::max(ax0, ax1) + std::max(cy0, cy1) + tx;
    const float minY = std::min(bx0, bx1) + std::min(dy0, dy1) + ty;
    const float maxY = std::max(bx0, bx1) + std::max(dy0, dy1) + ty;
    return {minX, minY, maxX - minX, maxY - minY};
}

// Order matters: scaling by 2 then moving by 10 takes x = 1 to 12, the reverse order to 22.
AffineTransform AffineTransform::concat(const AffineTransform& t) const
{
    return {a * t.a + b * t.c,         a * t.b + b * t.d,
            c * t.a + d * t.c,         c * t.b + d * t.d,
            tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::inverted() const
{
    float det = a * d - b * c;
    // A matrix that flattens the plane has no inverse; identity comes back instead of a division
    // by zero.
    if (det == 0.0f) return identity();
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv,
            (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
