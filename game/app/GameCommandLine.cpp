/*
 * Declares the program's options, binds each to a field of one GameOptions, and checks them in two
 * steps. While the arguments are read, an option's handler checks its own value and answers an
 * empty string to accept it or a message to refuse it. Once all are read, parse() checks the
 * combinations, which cannot be judged earlier because options may come in any order. A refused
 * combination ends in CommandLine::fail, whose outcome is returned in place of Run.
 */
#include "game/app/GameCommandLine.h"

#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "game/sim/BattleNames.h"
#include "game/support/Texts.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

using engine::CommandLine;

namespace {

// A factor of the endless battle: a plain decimal number above 0, at most kMaxFactor.
CommandLine::Handler factorInto(const std::string& name, float& target)
{
    // The handler runs later, during parse(), so it copies the name, which was passed as a
    // temporary, but keeps a reference to the target. The target has to outlive the handler; here
    // both belong to the same GameCommandLine.
    return [name, &target](const std::vector<std::string>& values) -> std::string {
        const std::string& text = values[0];
        double value = 0;
        if (engine::readReal(text, value) != engine::NumberReading::Ok) return name + ": \"" + text + "\" is not a number";
        // The limits are checked on the double, before it is narrowed: 0 and -1 are refused, 0.5
        // and 100 pass, 100.5 is refused.
        if (value <= 0.0 || value > GameCommandLine::kMaxFactor)
            return name + ": " + text + " is out of range (above 0, at most 100)";
        // Written only after both checks, so a refused text leaves the target as it was.
        target = static_cast<float>(value);
        return "";
    };
}

} // namespace

// Registering reads nothing yet. An option that is not given leaves its field at the default in
// GameOptions, which is how -1, 0 and "" can stand for "not chosen".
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
    // Kept as text and not as a flag because there are three cases: on, off, and not given, which
    // leaves the saved setting alone.
    _commandLine.addOption("--music", {"on|off"}, "switch music and sound effects on or off (saved, as the settings do)",
                           [this](const std::vector<std::string>& values) -> std::string {
                               if (values[0] != "on" && values[0] != "off") return "--music takes on or off";
                               _options.music = values[0];
                               return "";
                           });
    _commandLine.addOption("--lang", {"zh|en"},
                           "show the game in Chinese or English for this run (default: the language chosen in "
                           "the settings, else the system's)",
                           [this](const std::vector<std::string>& values) -> std::string {
                               // The parsed language serves only as a check and is dropped; the
                               // code itself is what gets stored.
                               Language language = Language::Chinese;
                               if (!Texts::fromCode(values[0], language)) return "--lang takes zh or en";
                               _options.language = values[0];
                               return "";
                           });
    _commandLine.addOption("--battle", {"stage|endless|training"},
                           "start straight in a battle of that mode (a stage battle through the loading screen)",
                           [this](const std::vector<std::string>& values) -> std::string {
                               // The mode is parsed here only to refuse unknown names. The name is
                               // stored, parse() compares it as text, and battleSetupOf() reads it
                               // into a mode again.
                               GAMETPYE mode = GAMETPYE_CG;
                               if (!readModeName(values[0], mode)) return "--battle takes " + modeNameList();
                               _options.battle = values[0];
                               return "";
                           });
    _commandLine.addInteger("--stage", "N",
                            "with --battle stage: the stage, 0 (the first) to " +
                                std::to_string(GameConfigData::kLevelCount - 1) + " (default: the current one)",
                            0, GameConfigData::kLevelCount - 1, _options.stage);
    // Fighters count from 1, unlike stages, which leaves 0 free to mean "keep the current one".
    _commandLine.addInteger("--fighter", "T",
                            "with --battle: the fighter to fly, 1 to " + std::to_string(kFighterTypeCount) +
                                " (default: the current one)",
                            1, kFighterTypeCount, _options.fighter);
    _commandLine.addOption("--attack", {"F"}, "with --battle endless: the attack factor (default 1)",
                           factorInto("--attack", _options.attack));
    _commandLine.addOption("--score", {"F"}, "with --battle endless: the score factor (default 1)",
                           factorInto("--score", _options.score));
    // The lower limit of 1 keeps 0 free as the sign for the training ground's own hits.
    _commandLine.addInteger("--hits", "N",
                            "with --battle training: the hits the fighter can take (default: the training "
                            "ground's)",
                            1, kMaxHits, _options.hits);
    _commandLine.addText("--record", "FILE", "with --battle: record the battle as a replay into FILE",
                         _options.record);
    _commandLine.addText("--replay", "FILE", "play the replay FILE back in the window (its battle, its input)",
                         _options.replay);
    _commandLine.addText("--data-dir", "DIR",
                         "the save file's folder (default $NEBULA_GUARD_DATA_DIR, else "
                         "$XDG_DATA_HOME/nebula-guard or ~/.local/share/nebula-guard)",
                         _options.dataDir);
}

CommandLine::Outcome GameCommandLine::parse(int argc, const char* const* argv)
{
    const CommandLine::Outcome outcome = _commandLine.parse(argc, argv);
    // With any other outcome there is no run to check, so the rules between options are skipped.
    if (outcome != CommandLine::Outcome::Run) return outcome;
    const bool png = _commandLine.given("--png");
    const bool shot = _commandLine.given("--window-shot");
    if (png && shot) return _commandLine.fail("--png and --window-shot cannot be given together");
    // given() tells an option typed with its default value from one left out: --frames 120 alone
    // is refused, although the field holds 120 either way.
    if (_commandLine.given("--frames") && !png && !shot)
        return _commandLine.fail("--frames counts the steps before a picture: give --png or --window-shot too");
    if (png && _commandLine.given("--window"))
        return _commandLine.fail("--window sizes the window; --png renders without one");
    if (png && _commandLine.given("--fullscreen"))
        return _commandLine.fail("--fullscreen fills the screen; --png renders without one");
    const std::string& battle = _options.battle;
    if (_commandLine.given("--fighter") && battle.empty())
        return _commandLine.fail("--fighter picks the fighter of a battle: give --battle too");
    // Without --battle the text is empty, so this one comparison refuses both a missing mode and a
    // different one.
    if (_commandLine.given("--stage") && battle != "stage")
        return _commandLine.fail("--stage picks the stage of a stage battle: give --battle stage");
    // Both factors share one rule, and the message names the one that broke it: --battle stage
    // --score 2 passes the check for --attack, which was not given, and fails on --score.
    for (const char* factor : {"--attack", "--score"})
        if (_commandLine.given(factor) && battle != "endless")
            return _commandLine.fail(std::string(factor) + " is a factor of the endless battle: give --battle endless");
    if (_commandLine.given("--hits") && battle != "training")
        return _commandLine.fail("--hits counts the hits of a training battle: give --battle training");
    if (_commandLine.given("--record") && battle.empty())
        return _commandLine.fail("--record records a battle: give --battle too");
    // The other battle options need no mention here. Each of them already requires --battle, so
    // --replay with --stage 2 fails above, and adding --battle stage makes it fail here.
    if (_commandLine.given("--replay") && (!battle.empty() || _commandLine.given("--record")))
        return _commandLine.fail("--replay plays the battle the replay holds: give no --battle or --record");
    return outcome;
}
