// Any particle file parses or is refused without a crash; a parsed system runs for a while.
#include "engine/core/RefPtr.h"
#include "engine/media/Image.h"
#include "engine/particle/EmbeddedData.h"
#include "engine/particle/ParticleConfig.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <cstdint>
#include <string>

namespace {
engine::HeadlessEngine* headless = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    headless = new engine::HeadlessEngine(); // lives for the whole run
    headless->runScene(engine::Scene::create());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    std::string xml(reinterpret_cast<const char*>(bytes), size);
    engine::ParticleConfig config;
    std::string error;
    if (engine::ParticleConfig::parse(xml, config, error)) {
        // The embedded picture goes through the same steps a system loading the file takes.
        std::string compressed, picture;
        engine::Image image;
        if (engine::decodeBase64(config.textureImageData, compressed) &&
            engine::inflateIfCompressed(compressed, picture, 1u << 20))
            engine::Image::decodeMemory(picture.data(), picture.size(), image, error);

        // Held here too: a finished one-shot takes itself out of the scene.
        engine::RefPtr<engine::ParticleSystemQuad> system(
            engine::ParticleSystemQuad::createWithConfig(config, nullptr));
        system->setAutoRemoveOnFinish(true);
        headless->runningScene()->addChild(system.get());
        headless->step(20);
        system->removeFromParentAndCleanup(true);
    }
    headless->step(1); // drains the autorelease pool
    headless->clearLog();
    return 0;
}
