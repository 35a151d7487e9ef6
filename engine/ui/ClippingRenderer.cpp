/*
 * Cuts each incoming triangle to the clip rectangle and sends the pieces to the target renderer in
 * one call. The constructor fixes the rectangle, already narrowed by an enclosing clip, so clips
 * can nest to any depth. drawTriangles skips triangles outside, copies those fully inside and
 * passes the rest through clipAgainst once for each of the four sides. _out is a member so its
 * memory is reused between calls.
 */
#include "engine/ui/ClippingRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace ui {

namespace {

Vertex lerp(const Vertex& a, const Vertex& b, float t)
{
    // Works in float because a falling channel has a negative difference: 200 to 100 at t = 0.25
    // gives 175.
    auto mix = [t](std::uint8_t x, std::uint8_t y) { return std::uint8_t(std::lround(x + (float(y) - float(x)) * t)); };
    return Vertex{a.position + (b.position - a.position) * t, a.texCoord + (b.texCoord - a.texCoord) * t,
                  Color4B{mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
                          mix(a.color.a, b.color.a)}};
}

// Keeps the part of `polygon` where distance(v) >= 0 (Sutherland–Hodgman against one edge).
template <typename Distance>
void clipAgainst(std::vector<Vertex>& polygon, const Distance& distance)
{
    std::vector<Vertex> result;
    result.reserve(polygon.size() + 2);
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& a = polygon[i];
        const Vertex& b = polygon[(i + 1) % polygon.size()];
        float da = distance(a.position), db = distance(b.position);
        if (da >= 0) result.push_back(a);
        // The ends lie on different sides, so da - db is not zero; da = 3 and db = -1 put the cut
        // at t = 0.75.
        if ((da >= 0) != (db >= 0)) result.push_back(lerp(a, b, da / (da - db)));
    }
    polygon.swap(result);
}

} // namespace

ClippingRenderer::ClippingRenderer(Renderer& target, const Rect& clip) : _target(target), _clip(clip)
{
    // Inside another clip: draw only where both allow.
    if (auto* outer = dynamic_cast<ClippingRenderer*>(&target)) {
        const Rect& o = outer->getClip();
        float x0 = std::max(_clip.getMinX(), o.getMinX()), y0 = std::max(_clip.getMinY(), o.getMinY());
        float x1 = std::min(_clip.getMaxX(), o.getMaxX()), y1 = std::min(_clip.getMaxY(), o.getMaxY());
        // Disjoint clips would give a negative size: 0 to 10 inside 20 to 30 has x0 = 20 and x1 =
        // 10, so the width becomes 0.
        _clip = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    }
}

void ClippingRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count,
                                     BlendMode blend)
{
    _out.clear();
    const float x0 = _clip.getMinX(), x1 = _clip.getMaxX(), y0 = _clip.getMinY(), y1 = _clip.getMaxY();
    std::vector<Vertex> polygon;
    for (std::size_t i = 0; i + 2 < count; i += 3) {
        const Vertex* tri = vertices + i;
        float minX = std::min({tri[0].position.x, tri[1].position.x, tri[2].position.x});
        float maxX = std::max({tri[0].position.x, tri[1].position.x, tri[2].position.x});
        float minY = std::min({tri[0].position.y, tri[1].position.y, tri[2].position.y});
        float maxY = std::max({tri[0].position.y, tri[1].position.y, tri[2].position.y});
        if (maxX <= x0 || minX >= x1 || maxY <= y0 || minY >= y1) continue;
        if (minX >= x0 && maxX <= x1 && minY >= y0 && maxY <= y1) {
            _out.insert(_out.end(), tri, tri + 3);
            continue;
        }
        polygon.assign(tri, tri + 3);
        clipAgainst(polygon, [x0](const Vec2& p) { return p.x - x0; });
        clipAgainst(polygon, [x1](const Vec2& p) { return x1 - p.x; });
        clipAgainst(polygon, [y0](const Vec2& p) { return p.y - y0; });
        clipAgainst(polygon, [y1](const Vec2& p) { return y1 - p.y; });
        // The polygon is convex, so a fan from its first vertex fills it. Each side adds at most
        // one vertex, so there are at most 7 and thus 5 triangles; fewer than 3 vertices give
        // none.
        for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
            _out.push_back(polygon[0]);
            _out.push_back(polygon[k]);
            _out.push_back(polygon[k + 1]);
        }
    }
    if (!_out.empty()) _target.drawTriangles(texture, _out.data(), _out.size(), blend);
}

} // namespace ui
} // namespace engine
