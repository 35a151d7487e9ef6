#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <vector>

namespace engine {

// Keeps everything it is asked to draw, for tests of what a node tree draws and in what order.
class RecordingRenderer : public Renderer {
public:
    struct Call {
        const Texture* texture;
        BlendMode blend;
        std::size_t first;   // index of the call's first vertex in vertices
        std::size_t count;
    };

    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count,
                       BlendMode blend) override;

    // Forgets what was drawn (between frames).
    void clear();

    // Bounding box of every vertex drawn; empty when nothing was.
    Rect bounds() const;
    // The centre of every quad drawn (two triangles: bl, br, tl, tl, br, tr), in drawing order.
    std::vector<Vec2> quadCentres() const;
    // The first vertex at `point` (within 1/1000 of a point), or null.
    const Vertex* vertexAt(const Vec2& point) const;
    // The texture of every call, in order.
    std::vector<const Texture*> textures() const;

    std::vector<Call> calls;
    std::vector<Vertex> vertices;
};

} // namespace engine
