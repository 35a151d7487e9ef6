#include "engine/media/SteppedTextureDecoder.h"

namespace engine {

SteppedTextureDecoder::SteppedTextureDecoder(std::chrono::microseconds budget) : _budget(budget) {}

void SteppedTextureDecoder::jobQueued()
{
    ++_queued;
    if (!_scheduled) schedule();
}

void SteppedTextureDecoder::schedule()
{
    _scheduled = true;
    const std::uint64_t round = _round;
    _work->postToMainThread([this, round] { decodeSome(round); });
}

void SteppedTextureDecoder::decodeSome(std::uint64_t round)
{
    if (round != _round) return;
    _scheduled = false;
    ++_round;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (_queued > 0) {
        _work->decodeNext();
        --_queued;
        if (Clock::now() - start >= _budget) break;
    }
    // The rest waits for the next step: a task posted by a task runs in the next one.
    if (_queued > 0) schedule();
}

bool SteppedTextureDecoder::waitUntilIdle(std::chrono::milliseconds)
{
    for (; _queued > 0; --_queued) _work->decodeNext();
    ++_round;
    _scheduled = false;
    return true;
}

} // namespace engine
