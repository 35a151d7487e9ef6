#pragma once

#include "engine/media/TextureDecoder.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace engine {

// Decodes on the main thread, a little per frame step, for platforms without threads (a browser
// page served from any static host). Jobs queued in a step start decoding in the next one; each
// step decodes at least one job and goes on while its time budget lasts, so a screen's many
// pictures spread over frames instead of freezing one.
class SteppedTextureDecoder : public TextureDecoder {
public:
    explicit SteppedTextureDecoder(std::chrono::microseconds budget = std::chrono::milliseconds(6));

    void attach(TextureDecodeWork& work) override { _work = &work; }
    void jobQueued() override;
    // Decodes everything still queued, now.
    bool waitUntilIdle(std::chrono::milliseconds timeout) override;

private:
    void schedule();
    void decodeSome(std::uint64_t round);

    TextureDecodeWork* _work = nullptr;
    std::chrono::microseconds _budget;
    std::size_t _queued = 0;
    bool _scheduled = false;
    // A posted round that finds the count moved on (everything was decoded at once meanwhile, or the
    // main thread's queue was dropped) does nothing, and the next job posts a fresh one.
    std::uint64_t _round = 0;
};

} // namespace engine
