#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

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
    if (b == 0.0f && c == 0.0f) {
        // Scale and move only (most nodes): two corners span the box.
        const float x0 = a * r.getMinX() + tx, x1 = a * r.getMaxX() + tx;
        const float y0 = d * r.getMinY() + ty, y1 = d * r.getMaxY() + ty;
        const float minX = std::min(x0, x1), minY = std::min(y0, y1);
        return {minX, minY, std::max(x0, x1) - minX, std::max(y0, y1) - minY};
    }
    Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                 apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const
{
    return {a * t.a + b * t.c,         a * t.b + b * t.d,
            c * t.a + d * t.c,         c * t.b + d * t.d,
            tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::inverted() const
{
    float det = a * d - b * c;
    if (det == 0.0f) return identity();
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv,
            (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace engine
