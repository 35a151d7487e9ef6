/*
 * Turns battle modes and pilots into words and back; both directions read the same table, so a
 * word that is written can be read again.
 */
#include "game/sim/BattleNames.h"

#include "game/sim/BattleRunner.h"

#include <cstddef>

namespace {

// The order shows: modeNameList() lists the words this way, and the first entry is modeName()'s
// answer for a mode not in the table.
const NamedWord<GAMETPYE> kModes[] = {{GAMETPYE_CG, "stage"}, {GAMETPYE_WJ, "endless"}, {GAMETPYE_LBC, "training"}};
const NamedWord<PilotKind> kPilots[] = {
    {PilotKind::Auto, "auto"}, {PilotKind::Idle, "idle"}, {PilotKind::Invincible, "invincible"}, {PilotKind::Human, "human"}};

} // namespace

const char* modeName(GAMETPYE mode) { return wordOf(kModes, mode); }
bool readModeName(const std::string& word, GAMETPYE& out) { return readWord(kModes, word, out); }
const char* pilotName(PilotKind pilot) { return wordOf(kPilots, pilot); }
bool readPilotName(const std::string& word, PilotKind& out) { return readWord(kPilots, word, out); }
std::string modeNameList() { return wordList(kModes); }
std::string pilotNameList() { return wordList(kPilots); }
