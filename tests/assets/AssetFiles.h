#pragma once
// Shared helpers of the asset tests: where the tree is, the list of names, reading files.
#include <set>
#include <string>
#include <vector>

namespace assettest {

// The built asset tree (NG_ASSET_ROOT).
std::string assetRoot();
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
// Every name of the asset list (assets/manifest.txt), comments dropped.
std::vector<std::string> manifest();
// UTF-8 decoding; malformed bytes are skipped.
std::vector<char32_t> decodeUtf8(const std::string& s);
// The characters inside string and character literals of C++ source text (comments skipped).
std::set<char32_t> literalCharacters(const std::string& source);
// Whether a file under game/ holds C++ source (including the templates the build converts).
bool isGameSource(const std::string& path);

} // namespace assettest
