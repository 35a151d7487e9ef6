#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {
namespace ui {

// Passes triangles on to another renderer cut to an axis-aligned world rectangle, so containers
// can hide what lies outside them with any renderer (texture coordinates and colours are
// interpolated along the cut). Nested clips intersect.
class ClippingRenderer : public Renderer {
public:
    ClippingRenderer(Renderer& target, const Rect& clip);
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count, BlendMode blend) override;

    const Rect& getClip() const { return _clip; }

private:
    Renderer& _target;
    Rect _clip;
    std::vector<Vertex> _out;
};

} // namespace ui
} // namespace engine
