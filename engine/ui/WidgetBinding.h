#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class Node;
class Ref;

namespace ui {

class Button;

namespace detail {
// The first node below or at `root` named `name` for which `isKind` holds; one warning, and
// null, when there is none (saying whether the name is missing or names another kind).
Node* seekKind(Node* root, const std::string& name, bool (*isKind)(Node*));
} // namespace detail

// The lookups a screen's bindWidgets step is made of. A missing widget logs one warning and
// answers null, so the screen runs without it.

// The node of kind T (ImageView, TextBMFont, LoadingBar, ScrollView, Node...) named `name`.
template <typename T>
T* bindWidget(Node* root, const std::string& name)
{
    return static_cast<T*>(
        detail::seekKind(root, name, [](Node* node) { return dynamic_cast<T*>(node) != nullptr; }));
}

// The button named `name`, with the pressed zoom on; `onClick` runs when a touch ends on it (a
// touch that slides off does nothing).
Button* bindButton(Node* root, const std::string& name, Widget::ClickCallback onClick);

// The number at the end of the sender's name ("cgz_gq12" gives 12): items of a list carry their
// index there. -1 when the sender is not a node or its name ends in no digit.
int nameIndex(const Ref* sender);

} // namespace ui
} // namespace engine
