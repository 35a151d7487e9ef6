#include "game/app/GameCommandLine.h"

using engine::CommandLine;

GameCommandLine::GameCommandLine(const std::string& program)
    : _commandLine(program, "Opens the game in a window, or renders it into a picture with no display.")
{
    _commandLine.addText("--png", "FILE", "render with no display into the PNG FILE after --frames steps, then exit",
                         _options.png);
    _commandLine.addText("--window-shot", "FILE",
                         "open the window, write what it shows after --frames steps into FILE, then exit",
                         _options.windowShot);
    _commandLine.addInteger("--frames", "N",
                            "steps before the picture of --png or --window-shot (0 to " +
                                std::to_string(kMaxFrames) + ", default 120)",
                            0, kMaxFrames, _options.frames);
    _commandLine.addSize("--window", "the window's first size in points (default 480x800)", 1, kMaxWindowSide,
                         _options.windowWidth, _options.windowHeight);
    _commandLine.addFlag("--fullscreen", "start filling the screen (F11 or Alt+Enter toggles it)", _options.fullscreen);
    _commandLine.addOption("--music", {"on|off"}, "switch music and sound effects on or off (saved, as the settings do)",
                           [this](const std::vector<std::string>& values) -> std::string {
                               if (values[0] != "on" && values[0] != "off") return "--music takes on or off";
                               _options.music = values[0];
                               return "";
                           });
    _commandLine.addText("--data-dir", "DIR",
                         "the save file's folder (default $NEBULA_GUARD_DATA_DIR, else "
                         "$XDG_DATA_HOME/nebula-guard or ~/.local/share/nebula-guard)",
                         _options.dataDir);
}

CommandLine::Outcome GameCommandLine::parse(int argc, const char* const* argv)
{
    const CommandLine::Outcome outcome = _commandLine.parse(argc, argv);
    if (outcome != CommandLine::Outcome::Run) return outcome;
    const bool png = _commandLine.given("--png");
    const bool shot = _commandLine.given("--window-shot");
    if (png && shot) return _commandLine.fail("--png and --window-shot cannot be given together");
    if (_commandLine.given("--frames") && !png && !shot)
        return _commandLine.fail("--frames counts the steps before a picture: give --png or --window-shot too");
    if (png && _commandLine.given("--window"))
        return _commandLine.fail("--window sizes the window; --png renders without one");
    if (png && _commandLine.given("--fullscreen"))
        return _commandLine.fail("--fullscreen fills the screen; --png renders without one");
    return outcome;
}
