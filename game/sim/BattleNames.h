#pragma once

#include "game/combat/BattleSetup.h"

#include <cstddef>
#include <string>

enum class PilotKind;   // game/sim/BattleRunner.h

// The words that name a battle mode ("stage", "endless", "training") and a pilot ("auto", "idle",
// "invincible", "human") wherever people and files write them: the command lines, the replay files and the
// simulator's JSON. Each reading answers false for any other word and leaves `out` as it was.
const char* modeName(GAMETPYE mode);
bool readModeName(const std::string& word, GAMETPYE& out);
const char* pilotName(PilotKind pilot);
bool readPilotName(const std::string& word, PilotKind& out);

// The words in order, for help and error texts: "stage, endless or training".
std::string modeNameList();
std::string pilotNameList();

// A table of words for the values of an enumeration, as the readings above use them; tools name
// their own choices with it.
template <typename T>
struct NamedWord {
    T value;
    const char* name;
};

// The word of `value` (the table's first for a value not in it).
template <typename T, std::size_t N>
const char* wordOf(const NamedWord<T> (&table)[N], T value)
{
    for (const NamedWord<T>& entry : table)
        if (entry.value == value) return entry.name;
    return table[0].name;
}

// Reads `word` into `out`; false, `out` unchanged, for a word not in the table.
template <typename T, std::size_t N>
bool readWord(const NamedWord<T> (&table)[N], const std::string& word, T& out)
{
    for (const NamedWord<T>& entry : table)
        if (word == entry.name) {
            out = entry.value;
            return true;
        }
    return false;
}

// "a, b or c".
template <typename T, std::size_t N>
std::string wordList(const NamedWord<T> (&table)[N])
{
    std::string list;
    for (std::size_t i = 0; i < N; ++i) list += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + table[i].name;
    return list;
}
