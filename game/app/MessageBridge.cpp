/*
 * Keeps a registry of handlers keyed by group and name, and routes messages to them. A posted
 * message becomes a main-thread task that calls deliver, which looks the handler up at that
 * moment, so a handler added after the post but before the task runs still receives it.
 */
#include "game/app/MessageBridge.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"

#include <map>
#include <utility>

namespace {

using Key = std::pair<std::string, std::string>;

// Handlers are added and called on the main thread only; post() just queues a task.
std::map<Key, MessageBridge::Handler>& handlers()
{
    static std::map<Key, MessageBridge::Handler> registry;
    return registry;
}

} // namespace

MessageBridge& MessageBridge::getInstance()
{
    static MessageBridge bridge;
    return bridge;
}

void MessageBridge::addHandler(const std::string& group, const std::string& name, Handler handler)
{
    // A second handler for the same group and name replaces the first.
    handlers()[{group, name}] = std::move(handler);
}

void MessageBridge::removeGroup(const std::string& group)
{
    // erase returns the iterator after the removed entry, so the loop steps forward by hand only
    // over entries it keeps.
    for (auto it = handlers().begin(); it != handlers().end();)
        it = it->first.first == group ? handlers().erase(it) : std::next(it);
}

bool MessageBridge::hasHandler(const std::string& group, const std::string& name) const
{
    return handlers().count({group, name}) != 0;
}

void MessageBridge::post(const std::string& group, const std::string& name, void* data)
{
    // The names are copied into the task, but data travels as a bare pointer and must stay valid
    // until the task runs.
    engine::Director::getInstance()->runOnMainThread([this, group, name, data] { deliver(group, name, nullptr, data); });
}

bool MessageBridge::deliver(const std::string& group, const std::string& name, engine::Node* sender, void* data)
{
    auto found = handlers().find({group, name});
    if (found == handlers().end()) {
        NG_LOG_WARN("message bridge: nobody handles \"%s\" of \"%s\"", name.c_str(), group.c_str());
        return false;
    }
    // A copy: the handler may replace itself.
    Handler handler = found->second;
    handler(sender, data);
    return true;
}
