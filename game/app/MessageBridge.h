#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// The door through which the platform side talks to the game: handlers registered by group and
// name, and messages that reach them on the main thread. A phone app has its own platform side
// behind this; on the desktop the program itself posts what that side would (its --music option).
class MessageBridge {
public:
    using Handler = std::function<void(engine::Node* sender, void* data)>;

    static MessageBridge& getInstance();

    void addHandler(const std::string& group, const std::string& name, Handler handler);
    void removeGroup(const std::string& group);
    bool hasHandler(const std::string& group, const std::string& name) const;

    // From any thread: the handler runs on the main thread at the start of the next step. A message
    // nobody handles logs one warning when it arrives.
    void post(const std::string& group, const std::string& name, void* data = nullptr);
    // On the main thread, now. Answers whether a handler took it.
    bool deliver(const std::string& group, const std::string& name, engine::Node* sender = nullptr,
                 void* data = nullptr);

    MessageBridge(const MessageBridge&) = delete;
    MessageBridge& operator=(const MessageBridge&) = delete;

private:
    MessageBridge() = default;
};
