#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class Texture;

// Appends the two triangles that show `source` (texture pixels, origin top left) of a
// `texWidth` × `texHeight` texture over `target` (node space, y up), transformed to world space.
// Widgets, labels and particles build their geometry with it.
void appendTexturedQuad(std::vector<Vertex>& out, const AffineTransform& nodeToWorld, const Rect& target,
                        const Rect& source, float texWidth, float texHeight, const Color4B& color,
                        bool flipX = false, bool flipY = false);

// Draws `source` of `texture` (the whole texture when `source` is empty) over `target`.
void drawTexturedQuad(Renderer& renderer, const AffineTransform& nodeToWorld, const Texture* texture,
                      const Rect& target, const Rect& source, const Color4B& color,
                      BlendMode blend = BlendMode::Alpha, bool flipX = false, bool flipY = false);

// An untextured rectangle.
void drawSolidQuad(Renderer& renderer, const AffineTransform& nodeToWorld, const Rect& target, const Color4B& color);

// The colour a node draws with: its displayed colour and opacity.
Color4B displayedColor4B(const Color3B& color, std::uint8_t opacity);

} // namespace engine
