#pragma once

#include <string>

namespace engine {

// Where the game keeps its save file: `--data-dir DIR` on the command line wins, then the
// environment variable NEBULA_GUARD_DATA_DIR, then the user's data folder
// ($XDG_DATA_HOME/nebula-guard, or ~/.local/share/nebula-guard).
std::string resolveWritableFolder(int argc, const char* const* argv);

} // namespace engine
