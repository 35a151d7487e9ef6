/*
 * Connects platform messages to the game's saved sound flags and gives the platform a function
 * that closes the app.
 */
#include "game/app/JniCall.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "game/app/MessageBridge.h"
#include "game/data/GameConfigData.h"

namespace {

void setSound(bool on)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    data->setEffectEnable(on);
    data->setMusicEnable(on);
    data->writeData();
}

} // namespace

JniCall* JniCall::sharedJniCall()
{
    // Built on the first call and kept until the program ends, so the handlers' captured this
    // stays valid and they are registered once.
    static JniCall bridge;
    return &bridge;
}

JniCall::JniCall()
{
    MessageBridge& bridge = MessageBridge::getInstance();
    bridge.addHandler(kGroup, "openMusic", [this](engine::Node* sender, void* data) { openMusic(sender, data); });
    bridge.addHandler(kGroup, "closeMusic", [this](engine::Node* sender, void* data) { closeMusic(sender, data); });
}

void JniCall::openMusic(engine::Node*, void*) { setSound(true); }

void JniCall::closeMusic(engine::Node*, void*) { setSound(false); }

// C linkage and default visibility keep the plain name exported, so the platform can find the
// function by it.
extern "C" __attribute__((visibility("default"))) void Java_com_utils_classes_Utils_nativeCloseApp()
{
    engine::AudioEngine::getInstance().end();
    engine::Director::getInstance()->end();
}
