/*
 * Defines the game's name once for all code that reads it.
 */
#include "game/app/GameInfo.h"

const char* const kGameName = "Nebula Guard";
