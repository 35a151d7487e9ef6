// gamedata stages | gamedata profile [OPTIONS] | gamedata start [OPTIONS]
#include "tools/gamedata/GameDataJson.h"

#include "engine/core/Clock.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileUtils.h"
#include "game/support/GameInfo.h"
#include "game/data/GameConfigData.h"
#include "game/data/ProfileLock.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

const char* const kUsage = "usage: gamedata stages | gamedata profile [--data-dir DIR] [--now SECONDS]\n"
                           "       | gamedata start [--data-dir DIR] [--now SECONDS]\n";

const char* const kHelp =
    "Prints the game's data as JSON, for designers and support.\n"
    "  stages    the 90 parsed stages, one JSON object per line\n"
    "  profile   the profile the game would load at its next start; changes nothing on disk\n"
    "  start     runs the game's own start sequence (creating, keeping aside, regaining stamina,\n"
    "            saving), then prints the same JSON as profile\n"
    "Run `gamedata profile --help` or `gamedata start --help` for their options.\n";

// Called only after main() has accepted the command, so whatever is neither profile nor start is
// stages.
std::string summaryOf(const std::string& command)
{
    if (command == "profile") return "Prints the profile the game would load, changing nothing on disk.";
    if (command == "start") return "Runs the game's start sequence on the save file, then prints the profile.";
    return "Prints the 90 parsed stages, one JSON object per line.";
}

// Returns the exit status so that main() can report and leave in one statement.
int usageError(const std::string& message)
{
    std::fprintf(stderr, "gamedata: %s\n%s", message.c_str(), kUsage);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return usageError("no command given");
    const std::string command = argv[1];
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        std::fputs(kHelp, stdout);
        return 0;
    }
    const bool profile = command == "profile", start = command == "start";
    // The command is checked before the parser is built, because its summary and its options
    // depend on which command it is.
    if (command != "stages" && !profile && !start) return usageError("unknown command " + command);

    std::string dataDir;
    // -1 stands for "not given". The option accepts values from 0 up, so --now 0 is still told
    // apart from leaving it out.
    long long now = -1;
    engine::CommandLine line("gamedata " + command, summaryOf(command));
    if (profile || start) {
        line.addText("--data-dir", "DIR",
                     "the save file's folder (default $NEBULA_GUARD_DATA_DIR, else the game's folder in the "
                     "user's data folder)",
                     dataDir);
        line.addInteger("--now", "SECONDS",
                        "the clock, in seconds since 1970 (0 to 2147483647; default: now)", 0, INT_MAX, now);
    }
    // Shifted by one so that the command stands where the parser expects the program's name, and
    // parsing starts at the options behind it.
    if (auto status = line.exitStatus(line.parse(argc - 1, argv + 1))) return *status;

    if (command == "stages") {
        GameConfigData data;
        data.loadLevels();   // the save file is not touched
        std::fputs(stagesJson(data).c_str(), stdout);
        return 0;
    }

    // The clock has to be fixed before either branch loads the profile, since the start sequence
    // regains stamina by the time.
    if (now >= 0) engine::WallClock::setFixed(now);
    const std::string folder = gameWritableFolder(dataDir);
    if (profile) {
        // Read straight from the file: starting as the game does would write a new profile.
        GameConfigData data;
        // A local object is used here, not the shared one of the start command, and no lock is
        // taken because this branch only reads.
        data.setSaveFilePath(folder + "/" + GameConfigData::kSaveFileName);
        data.initDataReadOnly();
        std::fputs(profileJson(data).c_str(), stdout);
        return 0;
    }
    // What the game does at start, as the owner of the profile.
    if (ProfileLock::take(folder) == ProfileLock::Outcome::InUse) {
        std::fprintf(stderr, "gamedata: %s\n", ProfileLock::inUse(folder).c_str());
        return 1;
    }
    // Set before the shared data is first asked for, so that it loads from and saves to the chosen
    // folder.
    engine::FileUtils::getInstance().setWritablePath(folder);
    GameConfigData& data = *GameConfigData::sharedGameConfigData();
    data.initData();
    std::fputs(profileJson(data).c_str(), stdout);
    // The reason was logged as it happened; the status tells a script that nothing is on disk.
    if (data.isSavingHeldBack() || data.lastSaveFailed()) {
        std::fprintf(stderr, "gamedata: the profile was not saved to %s\n", data.getSaveFilePath().c_str());
        return 1;
    }
    return 0;
}
