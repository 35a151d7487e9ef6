#pragma once

#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {
namespace ui {

// A push button with normal, pressed and disabled pictures. With the pressed zoom on, the picture
// grows by the zoom scale over a few frames while held and shrinks back when released (the node's
// own scale is left alone, so actions on the button still work). Content size and touch area
// follow the normal picture unless a size is set.
class Button : public Widget {
public:
    // Pictures that are "" fall back to the normal one; a missing file logs a warning and is
    // drawn as nothing.
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    Texture* getNormalTexture() const { return _normal.get(); }

    void setPressedActionEnabled(bool enabled) { _pressedZoomEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedZoomEnabled; }
    // Extra scale while held: 0.1 draws the held button at 110 %.
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }
    // The zoom the picture is drawn with now (1 at rest).
    float getCurrentZoom() const { return _zoom; }

    void setFlippedX(bool flipped) { _flipX = flipped; }
    void setFlippedY(bool flipped) { _flipY = flipped; }

    // A content size set here (or by a layout) stretches the pictures.
    void setContentSize(const Size& size) override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    static constexpr float kZoomDuration = 0.05f;

    Button() = default;   // for createAutoreleased; use create()
    ~Button() override = default;

protected:
    bool growsTouchTarget() const override { return true; }
    void onPressStateChanged() override;

private:
    Texture* load(const std::string& file) const;
    void zoomTowards(float target);

    RefPtr<Texture> _normal, _pressed, _disabled;
    bool _sizeSet = false;
    bool _pressedZoomEnabled = false;
    float _zoomScale = 0.1f;
    float _zoom = 1.0f;
    float _zoomFrom = 1.0f, _zoomTo = 1.0f, _zoomElapsed = 0.0f;
    bool _flipX = false, _flipY = false;
};

} // namespace ui
} // namespace engine
