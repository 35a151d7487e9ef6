/*
 * Runs decode jobs on one worker thread that sleeps until a job is counted. The jobs themselves
 * stay with the attached work object; only their number is shared here, under the mutex. attach
 * must come before the first jobQueued, because the worker uses the work pointer unchecked.
 */
#include "engine/media/ThreadTextureDecoder.h"

#include "engine/media/Image.h"

namespace engine {

ThreadTextureDecoder::~ThreadTextureDecoder()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    // The worker finishes the job in hand, then leaves; jobs still queued are not decoded.
    if (_thread.joinable()) _thread.join();
}

void ThreadTextureDecoder::jobQueued()
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ++_queued;
        if (!_thread.joinable()) _thread = std::thread([this] { loop(); });
    }
    _wake.notify_one();
}

bool ThreadTextureDecoder::waitUntilIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(_mutex);
    return _idle.wait_for(lock, timeout, [this] { return _queued == 0; });
}

void ThreadTextureDecoder::loop()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || _queued > 0; });
            if (_stopping) break;
        }
        // Runs unlocked, so jobQueued never waits for a decode. The count drops only afterwards,
        // so zero means decoded and posted, not merely taken.
        _work->decodeNext();
        {
            std::lock_guard<std::mutex> lock(_mutex);
            --_queued;
        }
        _idle.notify_all();
    }
    Image::releaseThreadResources();
}

} // namespace engine
