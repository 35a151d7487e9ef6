/*
 * Loads up to three pictures and draws one of them by the widget's enabled and highlighted state.
 * A press change reaches onPressStateChanged, which picks a target zoom; zoomTowards then
 * schedules a step that moves _zoom over time, and draw reads it. The zoom only affects the drawn
 * rectangle.
 */
#include "engine/ui/Button.h"

#include "engine/media/TextureCache.h"
#include "engine/media/TexturedQuad.h"

#include <algorithm>

namespace engine {
namespace ui {

namespace {
const char* const kZoomKey = "ui.button.zoom";
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    return createAutoreleased<Button>(normal, pressed, disabled);
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    if (!init()) return false;
    loadTextures(normal, pressed, disabled);
    return true;
}

bool Button::init()
{
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    return true;
}

Texture* Button::load(const std::string& file) const
{
    return file.empty() ? nullptr : TextureCache::getInstance().addImage(file);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled)
{
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file)
{
    _normal = load(file);
    // Calls the Node version because the override here sets _sizeSet, after which later pictures
    // would no longer set the size.
    if (_normal && !_sizeSet) Node::setContentSize(_normal->getContentSize());
}

void Button::loadTexturePressed(const std::string& file)
{
    _pressed = load(file);
}

void Button::loadTextureDisabled(const std::string& file)
{
    _disabled = load(file);
}

void Button::setContentSize(const Size& size)
{
    _sizeSet = true;
    Node::setContentSize(size);
}

void Button::onPressStateChanged()
{
    if (!_pressedZoomEnabled) {
        if (_zoom != 1.0f) zoomTowards(1.0f);
        return;
    }
    zoomTowards(isHighlighted() && isEnabled() ? 1.0f + _zoomScale : 1.0f);
}

void Button::zoomTowards(float target)
{
    // Starting from the current zoom lets a release in mid-growth shrink without a jump.
    _zoomFrom = _zoom;
    _zoomTo = target;
    _zoomElapsed = 0.0f;
    if (_zoomFrom == _zoomTo) {
        unschedule(kZoomKey);
        return;
    }
    schedule(
        [this](float dt) {
            _zoomElapsed += dt;
            float t = std::min(1.0f, _zoomElapsed / kZoomDuration);
            // From 1 to 1.1, 0.02 s of the 0.05 s gives t = 0.4 and a zoom of 1.04.
            _zoom = _zoomFrom + (_zoomTo - _zoomFrom) * t;
            if (t >= 1.0f) {
                // Set exactly, since rounding in the interpolation could miss the target and the
                // zoom comparisons are exact.
                _zoom = _zoomTo;
                unschedule(kZoomKey);
            }
        },
        kZoomKey);
}

void Button::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    Texture* texture = _normal.get();
    if (!isEnabled() && _disabled) texture = _disabled.get();
    else if (isEnabled() && isHighlighted() && _pressed) texture = _pressed.get();
    if (!texture) return;
    const Size& size = getContentSize();
    // Zoom about the centre of the box.
    float w = size.width * _zoom, h = size.height * _zoom;
    // A width of 100 at zoom 1.1 gives w = 110 and x = -5, so 5 more on both sides.
    Rect target((size.width - w) * 0.5f, (size.height - h) * 0.5f, w, h);
    drawTexturedQuad(renderer, nodeToWorld, texture, target, Rect(), drawColor(), BlendMode::Alpha, _flipX, _flipY);
}

} // namespace ui
} // namespace engine
