/*
 * Turns a rectangle of a texture into two triangles in world space. buildQuad does the geometry
 * for the other functions: it maps the target's corners through the node transform and pairs them
 * with texture coordinates. Callers either collect quads in a vector, to draw many at once, or
 * have a single quad sent straight to the renderer. Nothing is kept between calls.
 */
#include "engine/media/TexturedQuad.h"

#include "engine/media/Texture.h"

#include <iterator>
#include <utility>

namespace engine {

namespace {

// The six corners of the quad, two triangles: bottom-left, bottom-right, top-left, then
// top-left, bottom-right, top-right.
bool buildQuad(Vertex (&quad)[6], const AffineTransform& nodeToWorld, const Rect& target, const Rect& source,
               float texWidth, float texHeight, const Color4B& color, bool flipX, bool flipY)
{
    // Guards the divisions below; on false the quad is left unset and must not be drawn.
    if (texWidth <= 0 || texHeight <= 0) return false;
    // Pixels become fractions of the texture: a source from x 32 to 64 in a 128 pixel wide texture
    // gives u 0.25 to 0.5, and flipX swaps these to 0.5 and 0.25 while the corners stay in place.
    float u0 = source.getMinX() / texWidth, u1 = source.getMaxX() / texWidth;
    // Texture rows run top-down, node space bottom-up.
    float vBottom = source.getMaxY() / texHeight, vTop = source.getMinY() / texHeight;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vBottom, vTop);
    const Vertex bl{nodeToWorld.apply(Vec2{target.getMinX(), target.getMinY()}), Vec2{u0, vBottom}, color};
    const Vertex br{nodeToWorld.apply(Vec2{target.getMaxX(), target.getMinY()}), Vec2{u1, vBottom}, color};
    const Vertex tl{nodeToWorld.apply(Vec2{target.getMinX(), target.getMaxY()}), Vec2{u0, vTop}, color};
    const Vertex tr{nodeToWorld.apply(Vec2{target.getMaxX(), target.getMaxY()}), Vec2{u1, vTop}, color};
    quad[0] = bl;
    quad[1] = br;
    quad[2] = tl;
    quad[3] = tl;
    quad[4] = br;
    quad[5] = tr;
    return true;
}

} // namespace

void appendTexturedQuad(std::vector<Vertex>& out, const AffineTransform& nodeToWorld, const Rect& target,
                        const Rect& source, float texWidth, float texHeight, const Color4B& color, bool flipX,
                        bool flipY)
{
    Vertex quad[6];
    if (buildQuad(quad, nodeToWorld, target, source, texWidth, texHeight, color, flipX, flipY))
        out.insert(out.end(), std::begin(quad), std::end(quad));
}

void drawTexturedQuad(Renderer& renderer, const AffineTransform& nodeToWorld, const Texture* texture,
                      const Rect& target, const Rect& source, const Color4B& color, BlendMode blend, bool flipX,
                      bool flipY)
{
    if (!texture || color.a == 0 || target.size.width <= 0 || target.size.height <= 0) return;
    Rect src = source;
    // An empty source means the whole texture, so a sprite without a frame needs no size from its
    // caller.
    if (src.size.width <= 0 || src.size.height <= 0)
        src = Rect(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    // On the stack: every sprite draws through here each frame.
    Vertex quad[6];
    if (buildQuad(quad, nodeToWorld, target, src, float(texture->getPixelsWide()), float(texture->getPixelsHigh()),
                  color, flipX, flipY))
        renderer.drawTriangles(texture, quad, 6, blend);
}

void drawSolidQuad(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& target, const Color4B& color)
{
    if (color.a == 0 || target.size.width <= 0 || target.size.height <= 0) return;
    Vertex quad[6];
    // The 1 by 1 size only satisfies buildQuad's check, so its result needs no test; with no
    // texture the coordinates carry no picture.
    buildQuad(quad, nodeToWorld, target, Rect(0, 0, 1, 1), 1, 1, color, false, false);
    renderer.drawTriangles(nullptr, quad, 6, BlendMode::Alpha);
}

Color4B displayedColor4B(const Color3B& color, std::uint8_t opacity)
{
    return Color4B{color.r, color.g, color.b, opacity};
}

} // namespace engine
