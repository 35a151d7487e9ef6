#include "game/app/WebPage.h"

#include "game/app/BackKey.h"
#include "game/battle/NewGame.h"
#include "game/craft/Fighter.h"
#include "game/data/GameConfigData.h"
#include "game/data/SaveSync.h"
#include "game/support/Texts.h"

#include "engine/platform/FileUtils.h"
#include "engine/ui/Widget.h"

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <emscripten.h>

#include <cstdio>
#include <cxxabi.h>
#include <cstdlib>
#include <string>
#include <typeinfo>

using namespace engine;

// The page's script copies the save folder to IndexedDB, one copy at a time (web/pre.js).
EM_JS(void, pageStoreSave, (), { Module.ngStoreSave(); });
// Whether this tab still owns the profile: another tab may have taken it over (web/page.js).
EM_JS(int, pageOwnsProfile, (), { return Module.ngOwnsProfile === false ? 0 : 1; });
// An asset not yet downloaded, fetched alone at once; answers whether it is in the file system now.
EM_JS(int, pageFetchAsset, (const char* name), { return Module.ngFetchAsset(UTF8ToString(name)) ? 1 : 0; });

namespace {

std::string g_answer;   // what the last query answered, kept until the next one

// Each name is searched among all descendants of the node found before it, so "a/b" finds a
// anywhere below the root, then b anywhere below a. Empty names are skipped, and a path made of
// nothing else yields null, not the root.
Node* findPath(Node* root, const std::string& path)
{
    Node* current = root;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!name.empty()) current = current->findDescendantByName(name);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return current == root ? nullptr : current;
}

// A node counts as shown when it and all its ancestors are visible; its position is not checked.
bool shownOnScreen(Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// The player's craft when a battle is on top.
Fighter* runningCraft()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    auto* battle = scene && !scene->getChildren().empty() ? dynamic_cast<NewGame*>(scene->getChildren()[0]) : nullptr;
    return battle ? battle->getFighter() : nullptr;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* ng_screen()
{
    g_answer.clear();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (scene && !scene->getChildren().empty()) {
        Node* top = scene->getChildren()[0];
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*top).name(), nullptr, nullptr, &status);
        g_answer = status == 0 && name ? name : typeid(*top).name();
        // The demangler allocates with malloc, so its buffer is released with free, which also
        // accepts the null of a failed call.
        std::free(name);
    }
    return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ng_node_point(const char* path)
{
    g_answer.clear();
    Director* director = Director::getInstance();
    Node* node = path && *path ? findPath(director->getRunningScene(), path) : nullptr;
    if (node && shownOnScreen(node)) {
        const Size& size = node->getContentSize();
        // The centre is taken in the node's own space, so its position, scale and parents are
        // applied by the conversion.
        const Vec2 design = node->convertToWorldSpace({size.width / 2, size.height / 2});
        const Vec2 window = director->getView().convertDesignToWindow(design);
        char text[64];
        std::snprintf(text, sizeof text, "%.1f,%.1f", window.x, window.y);
        g_answer = text;
    }
    return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ng_design_point(float x, float y)
{
    const Vec2 window = Director::getInstance()->getView().convertDesignToWindow({x, y});
    char text[64];
    std::snprintf(text, sizeof text, "%.1f,%.1f", window.x, window.y);
    g_answer = text;
    return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ng_craft_point()
{
    g_answer.clear();
    Director* director = Director::getInstance();
    Fighter* craft = runningCraft();
    if (craft) {
        // The middle of the box the craft is grabbed by (in design points).
        const Rect box = craft->getHouQuBox();
        const Vec2 window = director->getView().convertDesignToWindow(
            {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        char text[64];
        std::snprintf(text, sizeof text, "%.1f,%.1f", window.x, window.y);
        g_answer = text;
    }
    return g_answer.c_str();
}

// A touch screen: small buttons take touches up to this size (design points) around them, never
// where a finger would grab the craft in a battle.
EMSCRIPTEN_KEEPALIVE void ng_set_touch_target(float size)
{
    ui::Widget::setTouchTargetMinimum(size, [](const Vec2& point) {
        Fighter* craft = runningCraft();
        return craft && craft->getHouQuBox().containsPoint(point);
    });
}

// The browser's back (a phone's back gesture) as the game's back key: 1 when a close or back
// button took it, 0 when there was none (the page then leaves from the main menu).
// The language the game shows now, "zh" or "en".
EMSCRIPTEN_KEEPALIVE const char* ng_language() { return Texts::code(Texts::language()); }

EMSCRIPTEN_KEEPALIVE int ng_back() { return BackKey::press() ? 1 : 0; }

// Another tab takes the profile over: the last save, now (the page stores it, then lets go).
EMSCRIPTEN_KEEPALIVE void ng_save_now() { GameConfigData::sharedGameConfigData()->writeData(); }

} // extern "C"

void prepareWebPage()
{
    SaveSync::setHook(pageStoreSave);
    SaveSync::setGuard([] { return pageOwnsProfile() != 0; });
    FileUtils::getInstance().setMissingFileHook([](const std::string& name) { return pageFetchAsset(name.c_str()) != 0; });
}
