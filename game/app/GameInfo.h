#pragma once

// The game's name as shown in the window title and the tools' output.
extern const char* const kGameName;
