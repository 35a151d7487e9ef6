#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class Texture;

// How a drawn pixel mixes with what is below it.
enum class BlendMode : std::uint8_t { Alpha, Premultiplied, Additive, None };

// One corner of a drawn triangle: design-space position (y up), texture coordinates (0…1)
// and colour (opacity in a).
struct Vertex {
    Vec2 position;
    Vec2 texCoord;
    Color4B color;
};

// What nodes draw into. Nodes hand over triangles in world (design) coordinates; the renderer
// batches them and maps the design area into its target.
class Renderer {
public:
    virtual ~Renderer() = default;
    // `texture` may be null for untextured (solid colour) triangles; `count` is a multiple of 3.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count,
                               BlendMode blend) = 0;
};

} // namespace engine
