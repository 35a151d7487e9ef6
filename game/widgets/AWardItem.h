#pragma once

#include "game/data/AWardItem.h"

// Icon of each reward kind, indexed by kind.
extern const char* const EAWard_Item_File_str[kAWardKindCount];
