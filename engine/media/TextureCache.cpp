/*
 * Loads pictures into textures kept under their resolved path, and drops the ones left idle. An
 * asynchronous load splits into a request, which stays on the main thread with its callback, and a
 * job, which the decoder takes through decodeNext(). The result goes into _done, a posted
 * deliverNext() picks it up on the main thread, and complete() pairs it with the oldest request.
 * This works because jobs, results and requests keep the same order. _mutex guards just _jobs,
 * _done and _poster, the state both threads touch.
 */
#include "engine/media/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/media/ThreadTextureDecoder.h"
#include "engine/core/MainThread.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
constexpr double kSecondsBetweenSweeps = 1.0;

// Only differences between two readings matter, so the clock's starting point is irrelevant; a
// steady clock never runs backwards.
double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

TextureCache& TextureCache::getInstance()
{
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache()
{
    _poster = [](std::function<void()> task) { MainThread::post(std::move(task)); };
    _clock = steadySeconds;
    setDecoder(std::make_unique<ThreadTextureDecoder>());
}

TextureCache::~TextureCache() = default;

// A null decoder is ignored, so _decoder stays set once the constructor has run.
void TextureCache::setDecoder(std::unique_ptr<TextureDecoder> decoder)
{
    if (!decoder) return;
    if (_decoder) _decoder->waitUntilIdle(std::chrono::seconds(10));
    // Attached before it can hear of a job, since decoding goes through the attached work.
    decoder->attach(*this);
    _decoder = std::move(decoder);
    // Jobs the old one left (it timed out) go to the new one.
    std::size_t queued = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        queued = _jobs.size();
    }
    // Decoders count jobs by these calls, so three jobs left over need three calls. They are made
    // outside the lock, because decoding a job takes _mutex again.
    for (; queued > 0; --queued) _decoder->jobQueued();
}

std::string TextureCache::resolve(const std::string& path) const
{
    return FileUtils::getInstance().fullPathForFilename(path);
}

Texture* TextureCache::addImage(const std::string& path)
{
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) {
        NG_LOG_WARN("texture: cannot find \"%s\"", path.c_str());
        return nullptr;
    }
    // A hit leaves the last-used time alone; the next sweep renews it if someone holds the texture
    // by then.
    if (auto it = _textures.find(fullPath); it != _textures.end()) return it->second.get();
    Image image;
    std::string error;
    if (!Image::decodeFile(fullPath, image, error)) {
        NG_LOG_WARN("texture: cannot decode \"%s\": %s", path.c_str(), error.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithImage(std::move(image), fullPath);
    store(fullPath, texture);
    return texture;
}

// The callback stays in the request and never enters the job, so the decoder's thread has no
// contact with it. If a file is asked for twice in a row, the first request gets decode = true and
// the second false; the second then finds the first one's texture in complete().
void TextureCache::addImageAsync(const std::string& path, Callback callback)
{
    Request request;
    request.id = _nextId++;
    request.name = path;
    request.fullPath = resolve(path);
    request.callback = std::move(callback);

    Job job;
    job.id = request.id;
    job.fullPath = request.fullPath;
    // One decode per file: a request for a cached file, or for one already being decoded, passes
    // through the queue only to keep the completion order.
    job.decode = !job.fullPath.empty() && !_textures.count(job.fullPath) && !_inFlight.count(job.fullPath);
    // Marks the path as being decoded until complete() has handled this request.
    if (job.decode) ++_inFlight[job.fullPath];
    request.decode = job.decode;
    _requests.push_back(std::move(request));
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    // Comes after the job is in the queue, so a decoder that starts at once finds it.
    _decoder->jobQueued();
}

// Holds the lock only while moving entries in and out of the queues, so the main thread can queue
// more loads while a picture is being decoded.
bool TextureCache::decodeNext()
{
    Job job;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_jobs.empty()) return false;
        job = std::move(_jobs.front());
        _jobs.pop_front();
    }
    Result result;
    result.id = job.id;
    if (job.decode) {
        result.decoded = Image::decodeFile(job.fullPath, result.image, result.error);
        if (!result.decoded) result.image = Image{};
    }
    {
        // The result is stored before its delivery is posted, so the task cannot run ahead of it.
        std::lock_guard<std::mutex> lock(_mutex);
        _done.push_back(std::move(result));
    }
    // Jobs are decoded in request order and each delivery takes the oldest first, so completions
    // keep the request order.
    postToMainThread([this] { deliverNext(); });
    return true;
}

// Calls a copy of the poster after releasing _mutex, so handing over the task does not block the
// queues. With no poster the task is dropped, and a finished load stays in _done until
// setMainThreadPoster() posts for it.
void TextureCache::postToMainThread(std::function<void()> task)
{
    Poster poster;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        poster = _poster;
    }
    if (poster) poster(std::move(task));
}

void TextureCache::setMainThreadPoster(Poster poster)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _poster = std::move(poster);
    if (!_poster) return;
    // Loads that finished while nobody could deliver them get their delivery now.
    for (std::size_t i = 0; i < _done.size(); ++i) _poster([this] { deliverNext(); });
}

bool TextureCache::waitForDecoder(std::chrono::milliseconds timeout)
{
    return _decoder->waitUntilIdle(timeout);
}

// One task may deliver several loads: with three results ready and three tasks posted, the first
// delivers all three and the others find nothing to do.
void TextureCache::deliverNext()
{
    // Everything finished before this task started, oldest first: a posted task that never ran
    // (the main-thread queue was reset) only delays its load to the next delivery, never loses it.
    // Loads that finish meanwhile (say, asked for by a completion) wait for their own task.
    std::size_t ready = 0;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        ready = _done.size();
    }
    for (; ready > 0; --ready) {
        // Taken out under the lock but completed outside it, because a callback may call
        // addImageAsync(), which locks _mutex itself.
        Result result;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            result = std::move(_done.front());
            _done.pop_front();
        }
        if (_holdCompletions)
            _held.push_back(std::move(result));
        else
            complete(std::move(result));
    }
}

bool TextureCache::releaseHeldCompletion()
{
    if (_held.empty()) return false;
    // Removed before it completes, so a callback that releases another one gets the next in line.
    Result result = std::move(_held.front());
    _held.pop_front();
    complete(std::move(result));
    return true;
}

// The id check guards the pairing of results with requests, which rests on order alone.
void TextureCache::complete(Result result)
{
    if (_requests.empty() || _requests.front().id != result.id) {
        NG_LOG_ERROR("texture: asynchronous completion out of order");
        return;
    }
    // Off the list, and no longer marked in flight, before the callback runs: a callback that asks
    // again for a file that failed gets a fresh decode.
    Request request = std::move(_requests.front());
    _requests.pop_front();
    if (request.decode) {
        auto it = _inFlight.find(request.fullPath);
        if (it != _inFlight.end() && --it->second == 0) _inFlight.erase(it);
    }

    Texture* texture = nullptr;
    if (request.fullPath.empty()) {
        NG_LOG_WARN("texture: cannot find \"%s\"", request.name.c_str());
    } else if (auto it = _textures.find(request.fullPath); it != _textures.end()) {
        // Cached meanwhile (or before): a second copy would only waste memory.
        texture = it->second.get();
    } else if (result.decoded) {
        texture = Texture::createWithImage(std::move(result.image), request.fullPath);
        store(request.fullPath, texture);
    } else if (request.decode) {
        NG_LOG_WARN("texture: cannot decode \"%s\": %s", request.name.c_str(), result.error.c_str());
    }
    // A pass-through request whose leading decode failed completes empty; the leader has warned.
    if (request.callback) request.callback(texture);
}

// Matches the name as given or the resolved path, so another spelling of the same file is found
// too. Unfound files match by name only, as their empty paths would all be equal. The request
// itself stays in the list, because complete() expects it in its turn.
void TextureCache::unbindImageAsync(const std::string& path)
{
    const std::string fullPath = resolve(path);
    for (Request& request : _requests)
        if (request.name == path || (!fullPath.empty() && request.fullPath == fullPath)) request.callback = nullptr;
}

void TextureCache::unbindAllImageAsync()
{
    for (Request& request : _requests) request.callback = nullptr;
}

void TextureCache::addTexture(const std::string& key, Texture* texture)
{
    if (texture) store(key, texture);
}

// _clock is never left empty, so store() and the sweep call it unchecked.
void TextureCache::setClock(Clock clock) { _clock = clock ? std::move(clock) : Clock(steadySeconds); }

void TextureCache::store(const std::string& key, Texture* texture)
{
    auto& slot = _textures[key];
    // _lastUsed is keyed by address, so a time must go when its texture does; a later texture at
    // the same address would otherwise inherit it.
    if (slot && slot.get() != texture) _lastUsed.erase(slot.get());
    slot = texture;
    const double now = _clock();
    _lastUsed[texture] = now;
    // With the last sweep at 100.0, adding at 100.4 does not sweep and adding at 101.0 does. A
    // clock set back to 5.0 sweeps at once instead of waiting to pass 101.0 again.
    if (now < _lastSweep || now - _lastSweep >= kSecondsBetweenSweeps) sweepIdleTextures();
}

std::size_t TextureCache::sweepIdleTextures()
{
    const double now = _clock();
    _lastSweep = now;
    std::size_t dropped = 0;
    for (auto it = _textures.begin(); it != _textures.end();) {
        const Texture* texture = it->second.get();
        double& last = _lastUsed[texture];
        // A clock set back (a test's) starts every texture afresh.
        if (texture->getReferenceCount() > 1 || last > now) last = now;
        // With 600 idle seconds, a texture last seen held at 50 survives a sweep at 649 and goes
        // at 650.
        if (now - last < _idleSeconds) {
            ++it;
            continue;
        }
        _lastUsed.erase(texture);
        it = _textures.erase(it);
        ++dropped;
    }
    return dropped;
}

// Tries the key as it stands first, which finds textures added under made-up keys, and resolves it
// as a file name only after that.
Texture* TextureCache::getTextureForKey(const std::string& path) const
{
    auto it = _textures.find(path);
    if (it == _textures.end()) it = _textures.find(resolve(path));
    return it == _textures.end() ? nullptr : it->second.get();
}

// Drops the cache's own reference; whoever else holds the texture keeps it alive.
void TextureCache::removeTexture(Texture* texture)
{
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second.get() == texture) {
            _lastUsed.erase(texture);
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path)
{
    auto it = _textures.find(path);
    if (it == _textures.end()) it = _textures.find(resolve(path));
    if (it == _textures.end()) return;
    _lastUsed.erase(it->second.get());
    _textures.erase(it);
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of one is the cache's own reference. Idle time plays no part here, unlike in the
        // sweep.
        if (it->second->getReferenceCount() == 1) {
            _lastUsed.erase(it->second.get());
            it = _textures.erase(it);
        }
        else
            ++it;
    }
}

// Outstanding requests are untouched, so their pictures are still cached when they complete.
void TextureCache::removeAllTextures()
{
    _textures.clear();
    _lastUsed.clear();
}

} // namespace engine
