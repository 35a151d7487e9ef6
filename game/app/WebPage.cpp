#include "game/app/WebPage.h"

#include "game/data/SaveSync.h"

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

namespace {

std::string g_answer;   // what the last query answered, kept until the next one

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

bool shownOnScreen(Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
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

} // extern "C"

void prepareWebPage()
{
    SaveSync::setHook(pageStoreSave);
}
