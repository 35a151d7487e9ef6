#pragma once
// Shared helpers of the asset tests: where the tree is, the list of names, reading files.
#include <string>
#include <vector>

namespace assettest {

// The built asset tree (NG_ASSET_ROOT).
std::string assetRoot();
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
// Every name of the asset list (assets/manifest.txt), comments dropped.
std::vector<std::string> manifest();

} // namespace assettest
