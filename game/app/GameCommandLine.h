#pragma once

#include "engine/platform/CommandLine.h"

#include <string>

// What the program was asked to do.
struct GameOptions {
    std::string png;          // render with no display into this picture, then exit
    std::string windowShot;   // open the window, write what it shows into this picture, then exit
    int frames = 120;         // steps before either picture
    int windowWidth = 480;
    int windowHeight = 800;
    std::string dataDir;      // "" leaves the choice to gameWritableFolder()
    bool fullscreen = false;  // start filling the screen
    std::string music;        // "on" or "off": sound switched as the platform side would; "" leaves it
    std::string language;     // "zh" or "en" for this run; "" follows the saved choice, then the system
    // Starting straight in a battle, for designers and testers: "stage", "endless" or "training";
    // "" starts with the title screen.
    std::string battle;
    int stage = -1;           // the stage to play (0 is the first); -1 keeps the data store's current one
    int fighter = 0;          // the fighter to fly, 1 to 5; 0 keeps the current one
    float attack = 1.0f;      // endless: the attack factor
    float score = 1.0f;       // endless: the score factor
    int hits = 0;             // training: the hits the fighter can take; 0 for the training ground's own
    std::string record;       // with a battle: record it as a replay into this file
    std::string replay;       // play this replay back (its own battle)
};

// The program's command line: its options, their help, and the rules between them.
class GameCommandLine {
public:
    static constexpr int kMaxFrames = 1000000;
    static constexpr int kMaxWindowSide = 16384;
    static constexpr float kMaxFactor = 100.0f;
    static constexpr int kMaxHits = 1000000;

    explicit GameCommandLine(const std::string& program = "nebula-guard");

    engine::CommandLine::Outcome parse(int argc, const char* const* argv);

    const GameOptions& options() const { return _options; }
    const engine::CommandLine& commandLine() const { return _commandLine; }

private:
    GameOptions _options;
    engine::CommandLine _commandLine;
};
