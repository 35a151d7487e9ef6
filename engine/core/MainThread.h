#pragma once

#include <functional>

namespace engine {

// How work finished on another thread gets back to the main thread. Whatever runs the frames
// installs the way (the Director, when it is made, queues tasks for the start of its next step);
// code below it, such as the texture decoder, posts here without knowing who runs the loop.
class MainThread {
public:
    using Task = std::function<void()>;
    using Poster = std::function<void(Task)>;

    // Tasks posted while no poster is installed wait, in order, and go to the next one installed.
    // An empty poster uninstalls.
    static void setPoster(Poster poster);
    // Any thread.
    static void post(Task task);
};

} // namespace engine
