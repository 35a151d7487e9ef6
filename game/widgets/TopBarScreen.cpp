/*
 * Gives a screen its common base in one call: touch, the top bar, then the layout, whose root goes
 * back to the caller.
 */
#include "game/widgets/TopBarScreen.h"

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Layer.h"
#include "game/widgets/TopLayer.h"

namespace topbarscreen {

namespace {
constexpr int kTopBarZ = 2;
constexpr int kLayoutZ = 0;
} // namespace

engine::Node* open(engine::Layer* screen, const std::string& file)
{
    screen->setTouchEnabled(true);
    // Without a bar the layout still opens.
    if (TopLayer* top = TopLayer::create()) {
        top->setPosition(0, 0);
        screen->addChild(top, kTopBarZ, TopLayer::kTag);
    }
    engine::Node* root = engine::LayoutReader::createNode(file);
    root->setPosition(0, 0);
    screen->addChild(root, kLayoutZ);
    return root;
}

} // namespace topbarscreen
