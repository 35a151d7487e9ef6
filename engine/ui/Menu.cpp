/*
 * Turns touches into taps on menu items. Menu::init builds one touch listener whose handlers share
 * _selectedItem: a touch that begins on an item selects it, moves change the selection through
 * itemAt, and the end takes the item out, unselects it and activates it. The handlers capture the
 * menu by raw pointer, so the destructor must unregister the listener before the menu is gone.
 */
#include "engine/ui/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/media/TexturedQuad.h"

namespace engine {
namespace ui {

void MenuItem::activate()
{
    // Tested again here because an item may be disabled after the finger came down on it.
    if (!_enabled || !_callback) return;
    // Keeps the item alive until the call-back returns, even if the call-back drops the last other
    // reference.
    RefPtr<MenuItem> guard(this);
    Callback callback = _callback;   // the call-back may replace or remove the item
    callback(this);
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const
{
    const Size& size = getContentSize();
    // Testing in the item's own coordinates makes its position, scale and rotation count.
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Callback callback)
{
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback)
{
    return createAutoreleased<MenuItemImage>(normal, selected, disabled, std::move(callback));
}

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                             Callback callback)
{
    if (!Node::init()) return false;
    TextureCache& cache = TextureCache::getInstance();
    _normal = cache.addImage(normal);
    // The other pictures are optional, but draw needs this one as its fallback.
    if (!_normal) return false;
    _selectedTexture = selected.empty() ? nullptr : cache.addImage(selected);
    _disabled = disabled.empty() ? nullptr : cache.addImage(disabled);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(_normal->getContentSize());
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    setCallback(std::move(callback));
    return true;
}

void MenuItemImage::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    Texture* texture = _normal.get();
    if (!isEnabled() && _disabled) texture = _disabled.get();
    else if (isEnabled() && isSelected() && _selectedTexture) texture = _selectedTexture.get();
    const Size& size = getContentSize();
    drawTexturedQuad(renderer, nodeToWorld, texture, Rect(0, 0, size.width, size.height), Rect(),
                     displayedColor4B(getDisplayedColor(), getDisplayedOpacity()));
}

Menu* Menu::create()
{
    return create({});
}

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    return createAutoreleased<Menu>(items);
}

bool Menu::init(std::initializer_list<MenuItem*> items)
{
    if (!init()) return false;
    for (MenuItem* item : items)
        if (item) addChild(item);
    return true;
}

bool Menu::init()
{
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    setCascadeOpacityEnabled(true);
    _listener = EventListenerTouchOneByOne::create();
    // Balanced by the release in the destructor; between them _listener stays valid even while
    // unregistered.
    _listener->retain();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* touch, Event*) {
        // While an item is selected, a second finger is refused and cannot replace it.
        if (!_enabled || _selectedItem) return false;
        MenuItem* item = itemAt(touch->getLocation());
        if (!item) return false;
        _selectedItem = item;
        item->selected();
        return true;
    };
    _listener->onTouchMoved = [this](Touch* touch, Event*) {
        MenuItem* item = itemAt(touch->getLocation());
        if (item == _selectedItem.get()) return;
        if (_selectedItem) _selectedItem->unselected();
        // Null when the finger has left the items; the touch goes on, so sliding back onto an item
        // selects it again.
        _selectedItem = item;
        if (item) item->selected();
    };
    _listener->onTouchEnded = [this](Touch*, Event*) {
        // The call-back may remove this menu while its handler is still running.
        RefPtr<Menu> guard(this);
        // Taken out of the member first, so the call-back finds no selection left over from this
        // touch.
        RefPtr<MenuItem> item = std::move(_selectedItem);
        if (!item) return;
        item->unselected();
        item->activate();
    };
    _listener->onTouchCancelled = [this](Touch*, Event*) {
        if (_selectedItem) _selectedItem->unselected();
        _selectedItem = nullptr;
    };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

void Menu::onEnter()
{
    Node::onEnter();
    // init registers the listener too, so the check avoids adding it twice.
    if (!_listener->isRegistered()) getEventDispatcher().addEventListenerWithSceneGraphPriority(_listener, this);
}

Menu::~Menu()
{
    // Null when init never got as far as creating the listener.
    if (_listener) {
        if (_listener->isRegistered()) getEventDispatcher().removeEventListener(_listener);
        _listener->release();
    }
}

MenuItem* Menu::itemAt(const Vec2& worldPoint) const
{
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {   // topmost first
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

} // namespace ui
} // namespace engine
