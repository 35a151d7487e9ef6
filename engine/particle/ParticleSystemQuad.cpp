/*
 * Builds particle emitters from plist files, then moves and draws their particles. create() reads
 * a file once and keeps its settings and picture by name, so later emitters of that name start
 * from the stored entry. In each step update() emits new particles through addParticle(), ages the
 * living ones and moves them, and draw() turns them into one batch of textured quads. Random
 * values come from a generator per emitter, seeded from a shared counter, so the order and number
 * of draws decide what a run looks like. In simulation-only mode particles just age, yet the
 * generator advances as far as in a drawn run.
 */
#include "engine/particle/ParticleSystemQuad.h"

#include "engine/core/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/particle/EmbeddedData.h"
#include "engine/platform/FileUtils.h"
#include "engine/media/TexturedQuad.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace engine {

namespace {

// An entry with ok false records a file that was missing or did not parse, so asking again returns
// null without reading or warning twice. The texture may be null while ok is true; such a system
// runs but draws nothing.
struct CachedFile {
    bool ok = false;
    ParticleConfig config;
    RefPtr<Texture> texture;
};

std::unordered_map<std::string, std::shared_ptr<CachedFile>>& cache()
{
    static std::unordered_map<std::string, std::shared_ptr<CachedFile>> files;
    return files;
}

// Keeps the slash so a file name can be appended directly: "fx/fire.plist" gives "fx/", and
// "fire.plist" gives "".
std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The picture named in the file (beside the file first, then on the search paths), else the
// picture embedded in it.
Texture* loadTexture(const std::string& plistFile, const std::string& fullPath, const ParticleConfig& config)
{
    FileUtils& files = FileUtils::getInstance();
    if (!config.textureFileName.empty()) {
        std::string beside = folderOf(fullPath) + config.textureFileName;
        for (const std::string& candidate : {beside, config.textureFileName}) {
            // Checked first because addImage() warns about a missing file, and missing beside the
            // plist is normal. A picture that exists but cannot be decoded falls through to the
            // next candidate, then to the embedded one.
            if (!files.isFileExist(candidate)) continue;
            if (Texture* t = TextureCache::getInstance().addImage(candidate)) return t;
        }
    }
    if (config.textureImageData.empty()) {
        NG_LOG_WARN("particle file %s: picture \"%s\" not found and none embedded", plistFile.c_str(),
                    config.textureFileName.c_str());
        return nullptr;
    }
    // The plist's path is part of the key, so two files that embed different pictures under one
    // name do not share a texture.
    const std::string key = fullPath + "#" + config.textureFileName;
    // The texture can outlive purgeCache() in the texture cache, which saves decoding it again.
    if (Texture* cached = TextureCache::getInstance().getTextureForKey(key)) return cached;
    std::string compressed, bytes, error;
    Image image;
    // The steps run in order and stop at the first failure. Only the last one fills error, so a
    // base64 or inflate failure is logged without details.
    if (!decodeBase64(config.textureImageData, compressed) || !inflateIfCompressed(compressed, bytes) ||
        !Image::decodeMemory(bytes.data(), bytes.size(), image, error)) {
        NG_LOG_WARN("particle file %s: embedded picture cannot be decoded %s", plistFile.c_str(), error.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createWithImage(std::move(image), key);
    if (texture) TextureCache::getInstance().addTexture(key, texture);
    return texture;
}

Color4F clampColor(Color4F c)
{
    auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

constexpr unsigned kFirstSeed = 0x2545F491u;
unsigned seedCounter = kFirstSeed;

// The multiplication wraps around, as unsigned arithmetic does. The lowest bit is set only in the
// returned seed, which is therefore never zero; the counter keeps its full value.
unsigned nextSeed()
{
    seedCounter = seedCounter * 1664525u + 1013904223u;
    return seedCounter | 1u;
}

} // namespace

// The destination factor alone decides: 770/1 is additive, while 770/771 and 1/771 are both alpha.
BlendMode blendModeForFactors(int /*source*/, int destination)
{
    // Pictures are kept with straight alpha, so the premultiplied pair the designers' tools write
    // for ordinary blending is drawn as ordinary alpha blending.
    if (destination == 1) return BlendMode::Additive;   // GL_ONE
    return BlendMode::Alpha;
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile)
{
    auto found = cache().find(plistFile);
    if (found == cache().end()) {
        auto entry = std::make_shared<CachedFile>();
        // Stored before the file is read, so a failure is remembered as well.
        cache()[plistFile] = entry;
        std::string fullPath = FileUtils::getInstance().fullPathForFilename(plistFile);
        std::string xml, error;
        if (fullPath.empty() || !FileUtils::getInstance().readFile(fullPath, xml)) {
            NG_LOG_WARN("particle file %s: not found", plistFile.c_str());
        } else if (!ParticleConfig::parse(xml, entry->config, error)) {
            NG_LOG_WARN("particle file %s: %s", plistFile.c_str(), error.c_str());
        } else {
            entry->ok = true;
            entry->texture = loadTexture(plistFile, fullPath, entry->config);
        }
        found = cache().find(plistFile);
    }
    // A pointer of its own keeps the settings and picture alive while the node is built, whatever
    // happens to the cache.
    std::shared_ptr<CachedFile> entry = found->second;
    if (!entry->ok) return nullptr;
    return createWithConfig(entry->config, entry->texture.get());
}

// Running emitters are unaffected, as they copied their settings in init(). The next create()
// reads its file again, including one that failed before.
void ParticleSystemQuad::purgeCache()
{
    cache().clear();
}

// After this, emitters created in the same order get the same seeds again. Those already running
// keep their generators.
void ParticleSystemQuad::restartSeeds()
{
    seedCounter = kFirstSeed;
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config, Texture* texture)
{
    return createAutoreleased<ParticleSystemQuad>(config, texture);
}

bool ParticleSystemQuad::init(const ParticleConfig& config, Texture* texture)
{
    if (!Node::init() || config.maxParticles <= 0) return false;
    _config = config;
    _texture = texture;
    _blend = blendModeForFactors(config.blendSource, config.blendDestination);
    // Reached only by a config that passed the check above, so a rejected one uses up no seed.
    _random.seed(nextSeed());
    // Caps the memory set aside up front; a system with a larger maximum grows the vector as it
    // fills.
    _particles.reserve(std::size_t(std::min(config.maxParticles, 4096)));
    setPosition(config.sourcePosition);
    setCascadeOpacityEnabled(true);
    return true;
}

void ParticleSystemQuad::onEnter()
{
    Node::onEnter();
    // A node may enter a scene more than once, and must not be scheduled twice.
    if (!getScheduler().isUpdateScheduled(this)) scheduleUpdate();
}

// Scales a variance: a life of 2 with a variance of 0.5 comes out between 1.5 and 2.5. The
// distribution is made anew for each call, so no state carries over outside _random.
float ParticleSystemQuad::random11()
{
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(_random);
}

// Ends emission only; living particles finish their lives, unlike in resetSystem(), which clears
// them.
void ParticleSystemQuad::stopSystem()
{
    _active = false;
    _elapsed = _config.duration;
    _emitCounter = 0;
}

void ParticleSystemQuad::resetSystem()
{
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

// For Free particles this is the emitter's place in the world at birth, which draw() converts
// back. The other types use the node's own origin and so follow it.
Vec2 ParticleSystemQuad::emitterPosition() const
{
    if (_config.positionType == ParticlePositionType::Free) return convertToWorldSpace(Vec2());
    return Vec2();
}

void ParticleSystemQuad::addParticle()
{
    const ParticleConfig& c = _config;
    Particle p;
    p.timeToLive = std::max(0.0f, c.life + c.lifeVar * random11());
    // The slopes below divide by the life, so it must be above zero. The one draw is spent, and
    // update() still deducts the emission, so its loop ends.
    if (p.timeToLive <= 0.0f) return;
    if (Director::getInstance()->isSimulationOnly()) {
        // Unseen, only its life counts; the numbers the rest would have drawn are drawn all the
        // same (each one step of the generator), so the lives that follow are a drawn run's.
        const bool gravity = c.mode == EmitterMode::Gravity;
        // Counts the draws made below: position 2, colours 8, start size 1, end size if set, spins
        // 2, angle 1, then the mode's own. Gravity mode with an end size makes 18. Adding,
        // removing or reordering a draw below means keeping this sum in step, and the life must
        // stay the first draw.
        const unsigned draws = 2 + 8 + 1 + (c.endSize != -1.0f ? 1 : 0) + 2 + 1 +
                               (gravity ? 3 : 2 + (c.endRadius != -1.0f ? 1 : 0));
        _random.discard(draws);
        _particles.push_back(p);
        return;
    }
    // An offset from the birth place. Radius mode replaces it further down, but the two draws
    // happen in both modes, as the count above assumes.
    p.pos = {c.sourcePositionVar.x * random11(), c.sourcePositionVar.y * random11()};
    p.startPos = emitterPosition();

    Color4F start = clampColor({c.startColor.r + c.startColorVar.r * random11(),
                                c.startColor.g + c.startColorVar.g * random11(),
                                c.startColor.b + c.startColorVar.b * random11(),
                                c.startColor.a + c.startColorVar.a * random11()});
    Color4F end = clampColor({c.endColor.r + c.endColorVar.r * random11(), c.endColor.g + c.endColorVar.g * random11(),
                              c.endColor.b + c.endColorVar.b * random11(),
                              c.endColor.a + c.endColorVar.a * random11()});
    p.color = start;
    // Slopes are per second, so the end value is reached as life runs out: alpha from 1 to 0 over
    // 2 seconds is -0.5.
    p.deltaColor = {(end.r - start.r) / p.timeToLive, (end.g - start.g) / p.timeToLive,
                    (end.b - start.b) / p.timeToLive, (end.a - start.a) / p.timeToLive};

    float startSize = std::max(0.0f, c.startSize + c.startSizeVar * random11());
    p.size = startSize;
    if (c.endSize != -1.0f) {
        float endSize = std::max(0.0f, c.endSize + c.endSizeVar * random11());
        p.deltaSize = (endSize - startSize) / p.timeToLive;
    }
    float startSpin = c.startSpin + c.startSpinVar * random11();
    float endSpin = c.endSpin + c.endSpinVar * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / p.timeToLive;

    // The launch direction in gravity mode, the starting place on the circle in radius mode.
    float angle = degreesToRadians(c.angle + c.angleVar * random11());
    if (c.mode == EmitterMode::Gravity) {
        float speed = c.speed + c.speedVar * random11();
        p.dir = Vec2::forAngle(angle) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
        // Replaces the start spin with the direction of flight. The sign flips because angles run
        // counter-clockwise and drawn rotation clockwise: flying straight up, 90 degrees, gives
        // -90.
        if (c.rotationIsDir) p.rotation = -radiansToDegrees(p.dir.angle());
    } else {
        float startRadius = c.startRadius + c.startRadiusVar * random11();
        float endRadius = c.endRadius == -1.0f ? startRadius : c.endRadius + c.endRadiusVar * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / p.timeToLive;
        p.angle = angle;
        // Holds radians per second despite its name, since update() adds it to p.angle, which is
        // in radians.
        p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVar * random11());
        // Both signs are negative, so angle 0 lies to the left of the emitter: radius 50 gives
        // (-50, 0).
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    _particles.push_back(p);
}

void ParticleSystemQuad::update(float dt)
{
    if (_active && _config.emissionRate > 0) {
        // Seconds between two particles: an emission rate of 20 gives 0.05. A step of 0.12 from an
        // empty counter then emits two and carries 0.02 over to the next step.
        const float rate = 1.0f / _config.emissionRate;
        // No time is saved up while the system is full, so a freed place does not set off a burst.
        if (int(_particles.size()) < _config.maxParticles) _emitCounter += dt;
        while (int(_particles.size()) < _config.maxParticles && _emitCounter > rate) {
            addParticle();
            _emitCounter -= rate;
        }
        _elapsed += dt;
        // A negative duration never stops here. A duration of 0 stops in the first step, after
        // that step's emission.
        if (_config.duration >= 0 && _elapsed >= _config.duration) stopSystem();
    }

    // Unseen, a particle only ages: its end is all that tells on the battle.
    const bool seen = !Director::getInstance()->isSimulationOnly();
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap and i stays put, so the moved one is aged in this
            // step too. The order of particles is not kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        if (!seen) {
            ++i;
            continue;
        }
        if (_config.mode == EmitterMode::Gravity) {
            // Points away from the birth place, as pos is relative to it; the tangent is a quarter
            // turn counter-clockwise. At (3, 4) they are (0.6, 0.8) and (-0.8, 0.6).
            Vec2 radial = p.pos.normalized();
            Vec2 tangential{-radial.y, radial.x};
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _config.gravity;
            // Velocity changes first and the position uses the new value; swapping the two lines
            // would alter the paths.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color = clampColor({p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                              p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt});
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // Must stay last: removal may destroy this node, so no member can be touched afterwards.
    if (_autoRemove && isFinished() && getParent()) removeFromParentAndCleanup(true);
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!_texture || _particles.empty() || getDisplayedOpacity() == 0) return;
    const float texW = float(_texture->getPixelsWide()), texH = float(_texture->getPixelsHigh());
    const Color3B& tint = getDisplayedColor();
    const float opacity = float(getDisplayedOpacity()) / 255.0f;
    // Free particles stay where they were born: bring their birth place into today's node space.
    const bool free = _config.positionType == ParticlePositionType::Free;
    const AffineTransform worldToNode = free ? getWorldToNodeTransform() : AffineTransform::identity();

    std::vector<Vertex> vertices;
    // Six vertices a particle, for the two triangles of its quad.
    vertices.reserve(_particles.size() * 6);
    for (const Particle& p : _particles) {
        if (p.size <= 0) continue;
        // Born at world x 100 by an emitter now at 130, unrotated and unscaled, a particle gets
        // -30 plus its own offset, so it still shows around 100.
        Vec2 centre = free ? worldToNode.apply(p.startPos) + p.pos : p.pos;
        // Particle colours run from 0 to 1 and the tint from 0 to 255, so the products fit a byte
        // and are cut down to whole numbers: alpha 0.5 at full opacity gives 127.
        Color4B color{std::uint8_t(p.color.r * float(tint.r)), std::uint8_t(p.color.g * float(tint.g)),
                      std::uint8_t(p.color.b * float(tint.b)), std::uint8_t(p.color.a * opacity * 255.0f)};
        if (color.a == 0) continue;
        // Rotation is clockwise, as for nodes.
        AffineTransform local = AffineTransform::rotation(-degreesToRadians(p.rotation));
        // Set after the rotation, so the quad turns about its own centre and is then moved into
        // place.
        local.tx = centre.x;
        local.ty = centre.y;
        float half = p.size * 0.5f;
        appendTexturedQuad(vertices, local.concat(nodeToWorld), Rect(-half, -half, p.size, p.size),
                           Rect(0, 0, texW, texH), texW, texH, color);
    }
    // One call draws the whole system, with a single texture and blend mode.
    if (!vertices.empty()) renderer.drawTriangles(_texture.get(), vertices.data(), vertices.size(), _blend);
}

} // namespace engine
