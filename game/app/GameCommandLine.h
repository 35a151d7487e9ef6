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
};

// The program's command line: its options, their help, and the rules between them.
class GameCommandLine {
public:
    static constexpr int kMaxFrames = 1000000;
    static constexpr int kMaxWindowSide = 16384;

    explicit GameCommandLine(const std::string& program = "nebula-guard");

    engine::CommandLine::Outcome parse(int argc, const char* const* argv);

    const GameOptions& options() const { return _options; }
    const engine::CommandLine& commandLine() const { return _commandLine; }

private:
    GameOptions _options;
    engine::CommandLine _commandLine;
};
