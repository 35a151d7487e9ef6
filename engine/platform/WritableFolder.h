#pragma once

#include <string>

namespace engine {

// Where a program keeps the files it writes (a save file), chosen in this order:
//   1. `chosen`, when not empty (a folder named on the command line);
//   2. the environment variable `environmentVariable`, when set and not empty;
//   3. `folderName` inside the user's data folder: $XDG_DATA_HOME when it is an absolute path,
//      else ~/.local/share (the home folder from $HOME, else the password database).
// The names are the program's own; the engine knows none.
std::string resolveWritableFolder(const std::string& chosen, const std::string& environmentVariable,
                                  const std::string& folderName);

} // namespace engine
