#pragma once

#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"
#include "engine/media/TextureDecoder.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

// Every texture loaded from a file, keyed by its resolved path. Loads synchronously, or
// asynchronously through its decoder (by default a thread of its own; see setDecoder) with the
// completions run on the main thread inside a later frame step, in request order. Every asynchronous request completes exactly once; a missing or undecodable file
// completes with a null texture and logs one warning.
class TextureCache : private TextureDecodeWork {
public:
    using Callback = std::function<void(Texture*)>;
    // Hands a task to the main thread (any thread may call it). The default posts through
    // MainThread, where the Director installs its step queue.
    using Poster = std::function<void(std::function<void()>)>;

    static TextureCache& getInstance();

    // Null (and one warning) when the file is missing or cannot be decoded.
    Texture* addImage(const std::string& path);
    void addImageAsync(const std::string& path, Callback callback);
    // Forgets the callbacks of outstanding requests (for `path`, or all), for an owner that goes away
    // before its pictures arrive. The loads still finish and are cached.
    void unbindImageAsync(const std::string& path);
    void unbindAllImageAsync();
    // Adds a texture made in memory under a key of the caller's choosing.
    void addTexture(const std::string& key, Texture* texture);

    Texture* getTextureForKey(const std::string& path) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& path);
    // Drops textures nobody but the cache holds.
    void removeUnusedTextures();
    // Drops the textures no screen has used for the idle time or longer (a texture counts as used
    // at each sweep that finds someone besides the cache holding it; one never seen held counts
    // from when it was added). Runs by itself when a texture is added, at most once a second;
    // screens that change a lot at once (the loading scene) call it too. Answers how many went.
    std::size_t sweepIdleTextures();
    // Seconds a texture may lie unused before a sweep drops it.
    static constexpr double kDefaultIdleSeconds = 600.0;
    void setIdleSeconds(double seconds) { _idleSeconds = seconds; }
    double getIdleSeconds() const { return _idleSeconds; }
    void removeAllTextures();
    std::size_t getTextureCount() const { return _textures.size(); }

    // Asynchronous requests not completed yet (queued, decoding, posted or held).
    std::size_t pendingAsyncCount() const { return _requests.size(); }

    // Who decodes the asynchronous loads from now on (the platform's choice: a thread, or the main
    // thread a little per step where there are none). The previous decoder finishes its work first.
    void setDecoder(std::unique_ptr<TextureDecoder> decoder);

    // Test and tool hooks.
    void setMainThreadPoster(Poster poster);
    // The clock sweeps read, in seconds (by default the steady clock); null puts the default back.
    using Clock = std::function<double()>;
    void setClock(Clock clock);
    // Blocks until the decoder has finished and posted everything asked of it so far.
    bool waitForDecoder(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // While held, finished loads wait in order instead of calling back; release them one at a time.
    void setHoldCompletions(bool hold) { _holdCompletions = hold; }
    std::size_t heldCompletionCount() const { return _held.size(); }
    // Runs the oldest held completion; false when none is held.
    bool releaseHeldCompletion();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    struct Job {
        std::uint64_t id = 0;
        std::string fullPath;   // "" when the file was not found
        bool decode = false;
    };
    struct Result {
        std::uint64_t id = 0;
        bool decoded = false;
        Image image;
        std::string error;
    };
    struct Request {
        std::uint64_t id = 0;
        std::string name;
        std::string fullPath;
        bool decode = false;
        Callback callback;
    };

    TextureCache();
    ~TextureCache();

    std::string resolve(const std::string& path) const;
    bool decodeNext() override;   // on the decoder's thread
    void postToMainThread(std::function<void()> task) override;
    void deliverNext();   // main thread
    void complete(Result result);
    void store(const std::string& key, Texture* texture);

    // Main thread only.
    std::unordered_map<std::string, RefPtr<Texture>> _textures;
    std::unordered_map<const Texture*, double> _lastUsed;   // when a sweep last saw it held
    double _idleSeconds = kDefaultIdleSeconds;
    double _lastSweep = 0.0;
    Clock _clock;
    std::deque<Request> _requests;
    std::deque<Result> _held;
    std::unordered_map<std::string, unsigned> _inFlight;   // decodes queued per full path
    bool _holdCompletions = false;
    std::uint64_t _nextId = 1;

    // Shared with the decoder's thread.
    mutable std::mutex _mutex;
    std::deque<Job> _jobs;
    std::deque<Result> _done;
    Poster _poster;
    // Declared last: destroyed first, it stops while the queues are still there.
    std::unique_ptr<TextureDecoder> _decoder;
};

} // namespace engine
