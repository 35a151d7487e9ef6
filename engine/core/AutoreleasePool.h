#pragma once

#include <vector>

namespace engine {

class Ref;

// Objects handed to a pool are released once when the pool is drained. The director drains the
// outermost pool at the end of every frame; code that makes many temporaries outside a frame can
// push a scoped pool of its own.
class AutoreleasePool {
public:
    AutoreleasePool();   // pushes itself as the current pool
    ~AutoreleasePool();  // drains and pops itself
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }
    // Releases every object once. Objects auto-released while draining wait for the next drain.
    void drain();

    // The innermost pool; a process-wide pool exists from start to exit.
    static AutoreleasePool& current();

private:
    struct ProcessPoolTag {};
    explicit AutoreleasePool(ProcessPoolTag);
    static AutoreleasePool& processPool();

    std::vector<Ref*> _objects;
    bool _draining = false;
};

} // namespace engine
