#include "game/app/BackKey.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <string>

namespace {

// Apart from the mouse (0) and the fingers (from 1), so a key press never ends a real touch.
constexpr int kTouchId = 1000;

// Shown and taking touches: every node up to the scene visible and on stage.
bool isLive(engine::Node& node)
{
    auto* widget = dynamic_cast<engine::ui::Widget*>(&node);
    if (!widget || !widget->isTouchEnabled() || !widget->isEnabled() || !widget->isRunning()) return false;
    for (engine::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The last one met in draw order is drawn on top of the others.
engine::Node* topmost(engine::Scene* scene, const std::string& name)
{
    engine::Node* found = nullptr;
    scene->walkInDrawOrder([&](engine::Node& node) {
        if (node.getName() == name && isLive(node)) found = &node;
    });
    return found;
}

} // namespace

bool BackKey::press(engine::Scene* scene)
{
    if (!scene) return false;
    engine::Node* button = topmost(scene, kCloseButton);
    if (!button) button = topmost(scene, kBackButton);
    if (!button) return false;
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
    engine::Director* director = engine::Director::getInstance();
    director->handleTouchInDesign(engine::TouchPhase::Began, kTouchId, centre);
    director->handleTouchInDesign(engine::TouchPhase::Ended, kTouchId, centre);
    return true;
}

bool BackKey::press() { return press(engine::Director::getInstance()->getRunningScene()); }
