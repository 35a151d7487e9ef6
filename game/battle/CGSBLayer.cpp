/*
 * Shows the stage-failed screen and routes its two buttons, one to the stage map and one to the
 * preparation screen. createScene wraps the layer, and init opens the layout and binds the
 * buttons. Nothing here writes to the data store, which is what lets a retry find the same stage.
 */
#include "game/battle/CGSBLayer.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/SceneFlow.h"
#include "game/widgets/TopBarScreen.h"

namespace {

constexpr const char* kLayout = "cgsb.csb";

} // namespace

CGSBLayer* CGSBLayer::create() { return engine::createAutoreleased<CGSBLayer>(); }

engine::Scene* CGSBLayer::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    // Without a layer the scene comes back empty, not null.
    if (CGSBLayer* layer = CGSBLayer::create()) scene->addChild(layer);
    return scene;
}

bool CGSBLayer::init()
{
    if (!Layer::init()) return false;
    _root = topbarscreen::open(this, kLayout);
    engine::ui::bindButton(_root, "back_all", [this](engine::Ref* sender) { GoBackCallback(sender); });
    engine::ui::bindButton(_root, "an_zaiLYC", [this](engine::Ref* sender) { AgainGKCallBaack(sender); });
    return true;
}

void CGSBLayer::GoBackCallback(engine::Ref*) { SceneFlow::replaceWith(FlowScreen::StageMap); }

// The current stage is still the failed one, so its preparation screen is the same stage's.
void CGSBLayer::AgainGKCallBaack(engine::Ref*) { SceneFlow::replaceWith(FlowScreen::StagePreparation); }
