#pragma once

#include <chrono>
#include <functional>

namespace engine {

// What a texture decoder works on: the texture cache's queue of decode jobs.
class TextureDecodeWork {
public:
    // Decodes the oldest queued job and posts its completion to the main thread; false when no job
    // was queued. Any one thread at a time.
    virtual bool decodeNext() = 0;
    // Hands a task to the main thread, to run at the start of the next frame step.
    virtual void postToMainThread(std::function<void()> task) = 0;

protected:
    ~TextureDecodeWork() = default;
};

// Who runs the texture cache's asynchronous decodes, and when: a thread of its own, or the main
// thread a little per step where there are no threads. Either way a load completes in a later step
// than its request, in request order (the cache sees to the order and the step).
class TextureDecoder {
public:
    virtual ~TextureDecoder() = default;

    // Once, before any job; `work` outlives the decoder.
    virtual void attach(TextureDecodeWork& work) = 0;
    // One job was queued (main thread).
    virtual void jobQueued() = 0;
    // Blocks until every job queued so far is decoded and posted; false on timeout.
    virtual bool waitUntilIdle(std::chrono::milliseconds timeout) = 0;
};

} // namespace engine
