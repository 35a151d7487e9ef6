#pragma once

#include <string>
#include <vector>

namespace engine {

// Where a program's assets are, found from where the program is rather than where it was built,
// so a moved build tree or an installed copy still finds them.
struct AssetTreeSearch {
    std::string found;                // the folder (no trailing '/'), or "" when none holds the marker
    std::vector<std::string> tried;   // every folder looked at, in order, for the error message
};

// Looks, in order, for a folder holding the file `marker`:
//   - the folder in the environment variable `overrideVariable`, when set (then only there);
//   - `executableFolder`/../assets (a build tree: bin/ beside assets/);
//   - `executableFolder`/../share/`installName`/assets (an installed tree).
AssetTreeSearch findAssetTree(const std::string& executableFolder, const std::string& overrideVariable,
                              const std::string& installName, const std::string& marker);

// The folder of the running program (from /proc/self/exe), "" when it cannot be told.
std::string executableFolder();

} // namespace engine
