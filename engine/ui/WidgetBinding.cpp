/*
 * Finds widgets by name in a layout tree and wires up a screen's buttons. seekKind searches
 * through firstNamed and logs a failure, bindWidget casts what it answers, and bindButton builds
 * on bindWidget. nameIndex goes the other way and reads a list position out of a sender's name.
 */
#include "engine/ui/WidgetBinding.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

#include <cctype>

namespace engine {
namespace ui {

namespace {

Node* firstNamed(Node* node, const std::string& name, bool (*isKind)(Node*))
{
    // Depth first, parent before children. A node with the right name but the wrong kind is passed
    // over, and its own children are still searched.
    if (node->getName() == name && (!isKind || isKind(node))) return node;
    for (Node* child : node->getChildren())
        if (Node* found = firstNamed(child, name, isKind)) return found;
    return nullptr;
}

} // namespace

Node* detail::seekKind(Node* root, const std::string& name, bool (*isKind)(Node*))
{
    if (!root) {
        NG_LOG_WARN("lookup of \"%s\" in a missing layout", name.c_str());
        return nullptr;
    }
    if (Node* found = firstNamed(root, name, isKind)) return found;
    // A second search without the kind test decides which warning applies: the name exists on
    // another kind, or not at all.
    if (firstNamed(root, name, nullptr))
        NG_LOG_WARN("\"%s\" below \"%s\" is not of the kind the screen expects", name.c_str(),
                    root->getName().c_str());
    else
        NG_LOG_WARN("no widget named \"%s\" below \"%s\"", name.c_str(), root->getName().c_str());
    return nullptr;
}

Button* bindButton(Node* root, const std::string& name, Widget::ClickCallback onClick)
{
    Button* button = bindWidget<Button>(root, name);
    if (!button) return nullptr;
    button->setPressedActionEnabled(true);
    button->addClickEventListener(std::move(onClick));
    return button;
}

int nameIndex(const Ref* sender)
{
    const auto* node = dynamic_cast<const Node*>(sender);
    if (!node) return -1;
    const std::string& name = node->getName();
    std::size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    // Nine digits always fit an int; longer runs are no item number a layout uses.
    if (start == name.size() || name.size() - start > 9) return -1;
    // Leading zeros do no harm: "item007" gives 7.
    return std::stoi(name.substr(start));
}

} // namespace ui
} // namespace engine
