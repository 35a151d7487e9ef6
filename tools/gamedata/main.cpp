// gamedata stages | gamedata profile [--data-dir DIR] [--now SECONDS]
#include "tools/gamedata/GameDataJson.h"

#include "engine/core/Clock.h"
#include "engine/platform/FileUtils.h"
#include "game/app/GameInfo.h"
#include "game/data/GameConfigData.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: gamedata stages | gamedata profile [--data-dir DIR] [--now SECONDS]\n");
    return 2;
}

bool parseSeconds(const char* text, long& seconds)
{
    char* end = nullptr;
    errno = 0;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0) return false;
    seconds = value;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return usage();
    std::string command = argv[1];

    if (command == "stages") {
        if (argc != 2) return usage();
        GameConfigData data;
        data.loadLevels();   // the save file is not touched
        std::fputs(stagesJson(data).c_str(), stdout);
        return 0;
    }

    if (command != "profile") return usage();
    std::string dataDir;
    long now = -1;
    for (int i = 2; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--data-dir" && i + 1 < argc) {
            dataDir = argv[++i];
        } else if (option == "--now" && i + 1 < argc) {
            if (!parseSeconds(argv[++i], now)) return usage();
        } else {
            return usage();
        }
    }
    if (now >= 0) engine::WallClock::setFixed(now);
    dataDir = gameWritableFolder(dataDir);
    engine::FileUtils::getInstance().setWritablePath(dataDir);

    GameConfigData& data = *GameConfigData::sharedGameConfigData();
    data.initData();
    std::fputs(profileJson(data).c_str(), stdout);
    return 0;
}
