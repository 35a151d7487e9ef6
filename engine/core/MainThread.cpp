#include "engine/core/MainThread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct State {
    std::mutex mutex;
    MainThread::Poster poster;
    std::vector<MainThread::Task> waiting;
};

State& state()
{
    // Never destroyed: the decoder thread may post while statics are torn down at exit.
    static State* s = new State();
    return *s;
}

} // namespace

void MainThread::setPoster(Poster poster)
{
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.poster = std::move(poster);
    if (!s.poster) return;
    // Under the lock, so tasks posted meanwhile cannot overtake the ones that waited.
    for (Task& task : s.waiting) s.poster(std::move(task));
    s.waiting.clear();
}

void MainThread::post(Task task)
{
    if (!task) return;
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.poster)
        s.poster(std::move(task));
    else
        s.waiting.push_back(std::move(task));
}

} // namespace engine
