#pragma once

#include "engine/core/RefPtr.h"
#include "engine/media/Texture.h"
#include "engine/particle/ParticleConfig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <random>
#include <string>
#include <vector>

namespace engine {

// A particle system read from a particle-designer ".plist": gravity or radial emitter, drawn as
// textured quads around the node's origin. It runs while on stage. A finite system (duration ≥ 0)
// stops emitting when its time is up; with auto-remove on it removes itself once its last particle
// has died, so short bursts do not pile up.
class ParticleSystemQuad : public Node {
public:
    // Null (one warning) when the file is missing or no usable particle file. Files are parsed once
    // and cached by name.
    static ParticleSystemQuad* create(const std::string& plistFile);
    // From an already parsed description; `texture` may be null (nothing is drawn).
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config, Texture* texture);
    bool init(const ParticleConfig& config, Texture* texture);
    using Node::init;
    // Forgets the cached files (tests, tools).
    static void purgeCache();
    // Each system draws its particles from its own random sequence, seeded from one sequence of the
    // process; this starts that sequence again, so a run replayed in the same process (a simulated
    // battle) scatters and ages its particles exactly as it did the first time.
    static void restartSeeds();

    const ParticleConfig& getConfig() const { return _config; }
    Texture* getTexture() const { return _texture.get(); }
    void setTexture(Texture* texture) { _texture = texture; }
    BlendMode getBlendMode() const { return _blend; }
    void setBlendMode(BlendMode blend) { _blend = blend; }

    float getDuration() const { return _config.duration; }
    void setDuration(float seconds) { _config.duration = seconds; }
    ParticlePositionType getPositionType() const { return _config.positionType; }
    void setPositionType(ParticlePositionType type) { _config.positionType = type; }
    int getTotalParticles() const { return _config.maxParticles; }
    float getEmissionRate() const { return _config.emissionRate; }
    void setEmissionRate(float perSecond) { _config.emissionRate = perSecond; }

    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemove = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemove; }

    // Stops emitting; live particles play out.
    void stopSystem();
    // Kills every particle and starts emitting again from time 0.
    void resetSystem();
    // Emitting (false once a finite system's time is up or after stopSystem).
    bool isActive() const { return _active; }
    // Not emitting and no particle left.
    bool isFinished() const { return !_active && _particles.empty(); }
    std::size_t getParticleCount() const { return _particles.size(); }

    // Advances the simulation; called every frame step while on stage.
    void update(float dt) override;
    // Starts the simulation again when a system removed with clean-up comes back on stage.
    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    ParticleSystemQuad() = default;   // for createAutoreleased; use create()
    ~ParticleSystemQuad() override = default;

private:
    struct Particle {
        Vec2 pos;
        Vec2 startPos;   // where the emitter was at birth (world space for free particles)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0, tangentialAccel = 0;
        // Radius mode.
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
    };

    float random11();   // uniform in [-1, 1]
    void addParticle();
    Vec2 emitterPosition() const;

    ParticleConfig _config;
    RefPtr<Texture> _texture;
    BlendMode _blend = BlendMode::Alpha;
    std::vector<Particle> _particles;
    float _elapsed = 0;
    float _emitCounter = 0;
    bool _active = true;
    bool _autoRemove = false;
    // Own generator, so particles never disturb the game's random sequence.
    std::minstd_rand _random;
};

// How a file's OpenGL blend factors map onto the renderer's modes.
BlendMode blendModeForFactors(int source, int destination);

} // namespace engine
