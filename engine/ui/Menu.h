#pragma once

#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"
#include "engine/scene/Node.h"

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {

class EventListenerTouchOneByOne;
class Touch;

namespace ui {

// One entry of a Menu: a node that calls back (with itself as the sender) when tapped.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    void setCallback(Callback callback) { _callback = std::move(callback); }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    virtual void selected() { _selected = true; }
    virtual void unselected() { _selected = false; }
    // Runs the call-back (when enabled).
    virtual void activate();
    // The item's box in world space contains `worldPoint`.
    bool containsWorldPoint(const Vec2& worldPoint) const;

protected:
    MenuItem() = default;
    ~MenuItem() override = default;

private:
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

// A menu item drawn with a picture: normal, selected (while the finger is on it) and disabled.
class MenuItemImage : public MenuItem {
public:
    // Empty names fall back to the normal picture. Null when the normal picture cannot be loaded.
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback);
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled, Callback callback);
    // False when the normal picture cannot be loaded.
    bool init(const std::string& normal, const std::string& selected, const std::string& disabled,
              Callback callback);
    using MenuItem::init;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    MenuItemImage() = default;   // for createAutoreleased; use create()
    ~MenuItemImage() override = default;

private:
    RefPtr<Texture> _normal, _selectedTexture, _disabled;
};

// Holds menu items (its children) and routes taps to them: the topmost visible, enabled item under
// the finger is selected while the finger stays on it and activated when the finger is lifted on
// it. Claimed touches are swallowed.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithItem(MenuItem* item) { return create({item}); }
    bool init() override;
    bool init(std::initializer_list<MenuItem*> items);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Registers the listener again when a menu removed with clean-up comes back on stage.
    void onEnter() override;

    Menu() = default;   // for createAutoreleased; use create()
    ~Menu() override;

private:
    MenuItem* itemAt(const Vec2& worldPoint) const;

    EventListenerTouchOneByOne* _listener = nullptr;   // retained
    RefPtr<MenuItem> _selectedItem;
    bool _enabled = true;
};

} // namespace ui
} // namespace engine
