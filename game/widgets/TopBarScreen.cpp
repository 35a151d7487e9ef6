/*
 * Builds the shared frame of a full screen, the bar above and the loaded layout below, and shows a
 * timed notice on request.
 */
#include "game/widgets/TopBarScreen.h"

#include "engine/action/Actions.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/Layer.h"
#include "game/widgets/TopLayer.h"

namespace topbarscreen {

namespace {
constexpr int kTopBarZ = 2;
constexpr int kLayoutZ = 0;
constexpr float kStaminaNoticeSeconds = 1.5f;
} // namespace

engine::Node* open(engine::Layer* screen, const std::string& file)
{
    screen->setTouchEnabled(true);
    // Without a bar the screen still gets its layout.
    if (TopLayer* top = TopLayer::create()) {
        top->setPosition(0, 0);
        screen->addChild(top, kTopBarZ, TopLayer::kTag);
    }
    engine::Node* root = engine::LayoutReader::createNode(file);
    root->setPosition(0, 0);
    screen->addChild(root, kLayoutZ);
    return root;
}

void flashStaminaNotice(engine::Node* notice)
{
    if (!notice) return;
    // Drops the hide still pending from an earlier call; otherwise it would cut the new 1.5
    // seconds short.
    notice->stopAllActions();
    notice->setVisible(true);
    notice->runAction(
        engine::Sequence::create({engine::DelayTime::create(kStaminaNoticeSeconds), engine::Hide::create()}));
}

} // namespace topbarscreen
