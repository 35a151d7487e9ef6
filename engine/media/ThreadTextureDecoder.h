#pragma once

#include "engine/media/TextureDecoder.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

namespace engine {

// Decodes on one thread of its own, started with the first job, so the main thread never waits
// for a picture. The desktop's decoder.
class ThreadTextureDecoder : public TextureDecoder {
public:
    ThreadTextureDecoder() = default;
    ~ThreadTextureDecoder() override;

    void attach(TextureDecodeWork& work) override { _work = &work; }
    void jobQueued() override;
    bool waitUntilIdle(std::chrono::milliseconds timeout) override;

    ThreadTextureDecoder(const ThreadTextureDecoder&) = delete;
    ThreadTextureDecoder& operator=(const ThreadTextureDecoder&) = delete;

private:
    void loop();

    TextureDecodeWork* _work = nullptr;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::size_t _queued = 0;   // jobs queued and not yet decoded and posted
    bool _stopping = false;
    std::thread _thread;
};

} // namespace engine
