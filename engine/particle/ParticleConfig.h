#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <string>

namespace engine {

enum class EmitterMode { Gravity, Radius };

// Where live particles are kept while the emitter moves: Free leaves them in the world where they
// were born (trails), Relative and Grouped move them with the emitter.
enum class ParticlePositionType { Free, Relative, Grouped };

// Everything a particle-designer ".plist" file says about a system. Angles are degrees
// (counter-clockwise from +x, as the files write them), sizes pixels, times seconds.
struct ParticleConfig {
    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 0;
    float duration = -1.0f;           // < 0: emits for ever
    float emissionRate = 0.0f;        // particles per second; from the file or max / life span
    float life = 0.0f, lifeVar = 0.0f;
    float angle = 0.0f, angleVar = 0.0f;
    float startSize = 0.0f, startSizeVar = 0.0f;
    float endSize = -1.0f, endSizeVar = 0.0f;   // endSize -1: keep the start size
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0.0f, startSpinVar = 0.0f;
    float endSpin = 0.0f, endSpinVar = 0.0f;
    Vec2 sourcePosition, sourcePositionVar;

    // Gravity mode.
    Vec2 gravity;
    float speed = 0.0f, speedVar = 0.0f;
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
    bool rotationIsDir = false;

    // Radius mode: particles circle the emitter from the start radius to the end radius.
    float startRadius = 0.0f, startRadiusVar = 0.0f;
    float endRadius = 0.0f, endRadiusVar = 0.0f;   // endRadius -1: keep the start radius
    float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;

    // OpenGL blend factors as the files write them (770 = source alpha, 771 = one minus source
    // alpha, 1 = one).
    int blendSource = 770, blendDestination = 771;
    ParticlePositionType positionType = ParticlePositionType::Free;

    std::string textureFileName;
    std::string textureImageData;   // base64 text as written (often gzip-compressed); "" when absent

    // Parses the plist XML. False (with `error`) when it is no plist dictionary or the values make no
    // system (no particles, no life). Missing keys keep the defaults above.
    static bool parse(const std::string& xml, ParticleConfig& out, std::string& error);
};

} // namespace engine
