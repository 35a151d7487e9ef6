/*
 * Copies every vertex it is handed into one flat list and notes, for each call, its texture, blend
 * mode and range in that list. The queries only read these records, so they cover what was drawn
 * since the last clear.
 */
#include "engine/testing/RecordingRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RecordingRenderer::drawTriangles(const Texture* texture, const Vertex* drawn, std::size_t count,
                                      BlendMode blend)
{
    // The start index is the list size before the append, so this must come first: after one quad
    // of 6 vertices, the next call starts at 6.
    calls.push_back({texture, blend, vertices.size(), count});
    vertices.insert(vertices.end(), drawn, drawn + count);
}

void RecordingRenderer::clear()
{
    calls.clear();
    vertices.clear();
}

Rect RecordingRenderer::bounds() const
{
    if (vertices.empty()) return {};
    float x0 = vertices[0].position.x, x1 = x0;
    float y0 = vertices[0].position.y, y1 = y0;
    for (const Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Vec2> RecordingRenderer::quadCentres() const
{
    std::vector<Vec2> centres;
    // Vertices 0 and 5 of each six are opposite corners (bl and tr), so their midpoint is the
    // centre. A remainder shorter than six is ignored.
    for (const Call& call : calls)
        for (std::size_t i = call.first; i + 5 < call.first + call.count; i += 6)
            centres.push_back((vertices[i].position + vertices[i + 5].position) * 0.5f);
    return centres;
}

const Vertex* RecordingRenderer::vertexAt(const Vec2& point) const
{
    for (const Vertex& v : vertices)
        if (std::fabs(v.position.x - point.x) < 1e-3f && std::fabs(v.position.y - point.y) < 1e-3f) return &v;
    return nullptr;
}

std::vector<const Texture*> RecordingRenderer::textures() const
{
    std::vector<const Texture*> result;
    result.reserve(calls.size());
    for (const Call& call : calls) result.push_back(call.texture);
    return result;
}

} // namespace engine
