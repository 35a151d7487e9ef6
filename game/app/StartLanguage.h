#pragma once

#include "game/data/GameConfigData.h"
#include "game/support/Texts.h"

#include <string>

// The language a run shows: the command line's (`--lang zh|en`, "" for none) for that run, else the
// one the player chose in the settings, else the system's.
Language startLanguage(const std::string& commandLine, LanguageChoice saved, Language system);

// Loads the English table (once) and switches to the start language of the data store's profile.
void applyStartLanguage(const std::string& commandLine, const GameConfigData& data);
