// Any stage text parses or is refused without a crash.
#include "engine/core/Log.h"
#include "game/data/GameConfigData.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // Built on the first input and shared by all later ones, so the setup cost is paid once.
    static GameConfigData* store = new GameConfigData();
    std::string text(reinterpret_cast<const char*>(bytes), size);   // zero-terminated copy
    // The caller owns the returned level; the pointer frees it after each input.
    std::unique_ptr<LevelData> level(store->readLevelDataStr(text.c_str(), 0));
    if (level) {
        // Reads through each group's pointer, so a bad one shows up here.
        for (const SoldierData* group : level->groups) (void)group->soldier.ballistic.size();
    }
    return 0;
}
