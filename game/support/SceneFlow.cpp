/*
 * Keeps one factory for each screen and popup, plus one for the loading scene, and builds scenes
 * and popups from them on request. The register calls fill function-local statics, the create
 * calls look a factory up and run it, and the replace calls pass the result to the director.
 * Registration has to come before use: a request that finds no usable factory logs a warning and
 * yields nullptr, which leaves the running scene in place.
 */
#include "game/support/SceneFlow.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <map>

namespace {

std::map<FlowScreen, SceneFlow::SceneFactory>& screens()
{
    // Constructed on first use, so a registration made while other statics are still being set up
    // finds a ready map.
    static std::map<FlowScreen, SceneFlow::SceneFactory> registry;
    return registry;
}

std::map<FlowPopup, SceneFlow::PopupFactory>& popups()
{
    static std::map<FlowPopup, SceneFlow::PopupFactory> registry;
    return registry;
}

SceneFlow::LoadingFactory& loading()
{
    static SceneFlow::LoadingFactory factory;
    return factory;
}

void replaceRunningScene(engine::Scene* scene)
{
    if (scene) engine::Director::getInstance()->replaceScene(scene);
}

} // namespace

void SceneFlow::registerScreen(FlowScreen screen, SceneFactory factory)
{
    // A later registration of the same screen overwrites the earlier one.
    screens()[screen] = std::move(factory);
}

void SceneFlow::registerLoading(LoadingFactory factory) { loading() = std::move(factory); }

void SceneFlow::registerPopup(FlowPopup popup, PopupFactory factory) { popups()[popup] = std::move(factory); }

void SceneFlow::clear()
{
    screens().clear();
    popups().clear();
    loading() = nullptr;
}

engine::Scene* SceneFlow::createScene(FlowScreen screen)
{
    auto found = screens().find(screen);
    if (found == screens().end() || !found->second) {
        NG_LOG_WARN("scene flow: no screen registered for %d", static_cast<int>(screen));
        return nullptr;
    }
    return found->second();
}

engine::Scene* SceneFlow::createLoadingScene(std::function<void()> finished, const std::vector<std::string>& pictures)
{
    if (!loading()) {
        NG_LOG_WARN("scene flow: no loading scene registered");
        return nullptr;
    }
    return loading()(std::move(finished), pictures);
}

engine::Node* SceneFlow::createPopup(FlowPopup popup)
{
    auto found = popups().find(popup);
    if (found == popups().end() || !found->second) {
        NG_LOG_WARN("scene flow: no popup registered for %d", static_cast<int>(popup));
        return nullptr;
    }
    return found->second();
}

bool SceneFlow::hasPopup(FlowPopup popup)
{
    // Asks without the warning that createPopup would log; an empty factory counts as none.
    auto found = popups().find(popup);
    return found != popups().end() && found->second;
}

void SceneFlow::replaceWith(FlowScreen screen) { replaceRunningScene(createScene(screen)); }

void SceneFlow::replaceWithLoading(std::function<void()> finished, const std::vector<std::string>& pictures)
{
    replaceRunningScene(createLoadingScene(std::move(finished), pictures));
}
