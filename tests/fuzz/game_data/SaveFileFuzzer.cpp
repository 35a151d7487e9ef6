// Any save file loads without a crash, and what a loaded profile saves loads back the same.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/data/GameConfigData.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::WallClock::setFixed(1798020000L);
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    GameConfigData store;
    if (store.loadSaveDocument(reinterpret_cast<const char*>(bytes), size) != GameConfigData::LoadResult::Loaded)
        return 0;

    // Every reader of the profile stays inside its tables whatever the file held.
    store.getCurAchievements();
    store.getAccAwardDiamond();
    store.getCurMAXPower();
    store.getCurFighterPower();
    for (int i = 0; i < kGKBaoXiangCount; ++i) store.getGKBaoXiang(i);
    store.getCurDiamondLotterys();
    store.getCurLevelScore();
    store.getCurLevelStar();
    store.getCurLottery();

    std::string saved = store.buildSaveDocument();
    GameConfigData again;
    if (again.loadSaveDocument(saved.data(), saved.size()) != GameConfigData::LoadResult::Loaded ||
        again.buildSaveDocument() != saved) {
        std::fprintf(stderr, "a saved profile did not load back the same\n");
        std::abort();
    }
    return 0;
}
