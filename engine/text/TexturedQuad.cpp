/*
 * Turns rectangles into pairs of triangles. The append function does the geometry for one quad and
 * leaves submission to the caller, so many quads can share one draw call; the two draw functions
 * use it to submit a single quad at once, with or without a texture.
 */
#include "engine/text/TexturedQuad.h"

#include "engine/media/Texture.h"

#include <utility>

namespace engine {

void appendTexturedQuad(std::vector<Vertex>& out, const AffineTransform& nodeToWorld, const Rect& target,
                        const Rect& source, float texWidth, float texHeight, const Color4B& color, bool flipX,
                        bool flipY)
{
    // Guards the divisions below; nothing is appended, so callers may end up with an empty list.
    if (texWidth <= 0 || texHeight <= 0) return;
    // Pixels become fractions of the texture: x 16 to 32 in a width of 64 gives u 0.25 to 0.5.
    float u0 = source.getMinX() / texWidth, u1 = source.getMaxX() / texWidth;
    // Texture rows run top-down, node space bottom-up.
    float vBottom = source.getMaxY() / texHeight, vTop = source.getMinY() / texHeight;
    // Only texture coordinates are swapped, so a flip mirrors the picture and leaves the corners
    // where they are.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vBottom, vTop);
    const Vertex bl{nodeToWorld.apply(Vec2{target.getMinX(), target.getMinY()}), Vec2{u0, vBottom}, color};
    const Vertex br{nodeToWorld.apply(Vec2{target.getMaxX(), target.getMinY()}), Vec2{u1, vBottom}, color};
    const Vertex tl{nodeToWorld.apply(Vec2{target.getMinX(), target.getMaxY()}), Vec2{u0, vTop}, color};
    const Vertex tr{nodeToWorld.apply(Vec2{target.getMaxX(), target.getMaxY()}), Vec2{u1, vTop}, color};
    // Vertices 0 and 5 are opposite corners, and RecordingRenderer::quadCentres relies on this
    // order.
    out.insert(out.end(), {bl, br, tl, tl, br, tr});
}

void drawTexturedQuad(Renderer& renderer, const AffineTransform& nodeToWorld, const Texture* texture,
                      const Rect& target, const Rect& source, const Color4B& color, BlendMode blend, bool flipX,
                      bool flipY)
{
    if (!texture || color.a == 0 || target.size.width <= 0 || target.size.height <= 0) return;
    Rect src = source;
    // An empty source rectangle means the whole texture.
    if (src.size.width <= 0 || src.size.height <= 0)
        src = Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    std::vector<Vertex> vertices;
    vertices.reserve(6);
    appendTexturedQuad(vertices, nodeToWorld, target, src, float(texture->getPixelsWide()),
                       float(texture->getPixelsHigh()), color, flipX, flipY);
    // The list is still empty if the texture has no size.
    if (!vertices.empty()) renderer.drawTriangles(texture, vertices.data(), vertices.size(), blend);
}

void drawSolidQuad(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& target, const Color4B& color)
{
    if (color.a == 0 || target.size.width <= 0 || target.size.height <= 0) return;
    std::vector<Vertex> vertices;
    // The 1 by 1 source and texture size only serve to pass the size check; the null texture below
    // leaves nothing to sample.
    appendTexturedQuad(vertices, nodeToWorld, target, Rect(0, 0, 1, 1), 1, 1, color);
    renderer.drawTriangles(nullptr, vertices.data(), vertices.size(), BlendMode::Alpha);
}

Color4B displayedColor4B(const Color3B& color, std::uint8_t opacity)
{
    // Opacity goes into alpha alone; the colour channels are not scaled by it.
    return Color4B{color.r, color.g, color.b, opacity};
}

} // namespace engine
