#include "game/sim/BattleNames.h"

#include "game/sim/BattleRunner.h"

#include <cstddef>

namespace {

template <typename T>
struct Named {
    T value;
    const char* name;
};

const Named<GAMETPYE> kModes[] = {{GAMETPYE_CG, "stage"}, {GAMETPYE_WJ, "endless"}, {GAMETPYE_LBC, "training"}};
const Named<PilotKind> kPilots[] = {
    {PilotKind::Auto, "auto"}, {PilotKind::Idle, "idle"}, {PilotKind::Invincible, "invincible"}, {PilotKind::Human, "human"}};

template <typename T, std::size_t N>
const char* nameOf(const Named<T> (&table)[N], T value)
{
    for (const Named<T>& entry : table)
        if (entry.value == value) return entry.name;
    return table[0].name;
}

template <typename T, std::size_t N>
bool valueOf(const Named<T> (&table)[N], const std::string& word, T& out)
{
    for (const Named<T>& entry : table)
        if (word == entry.name) {
            out = entry.value;
            return true;
        }
    return false;
}

template <typename T, std::size_t N>
std::string listOf(const Named<T> (&table)[N])
{
    std::string list;
    for (std::size_t i = 0; i < N; ++i) list += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + table[i].name;
    return list;
}

} // namespace

const char* modeName(GAMETPYE mode) { return nameOf(kModes, mode); }
bool readModeName(const std::string& word, GAMETPYE& out) { return valueOf(kModes, word, out); }
const char* pilotName(PilotKind pilot) { return nameOf(kPilots, pilot); }
bool readPilotName(const std::string& word, PilotKind& out) { return valueOf(kPilots, word, out); }
std::string modeNameList() { return listOf(kModes); }
std::string pilotNameList() { return listOf(kPilots); }
