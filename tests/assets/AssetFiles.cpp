/*
 * Locates the built asset tree and reads files whole; the list of names comes from the source
 * directory instead, whatever assetRoot answers.
 */
#include "tests/assets/AssetFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace assettest {

std::string assetRoot() {
    const char* env = std::getenv("NG_ASSET_ROOT");
    // A variable set to nothing counts as unset.
    if (env && *env) return env;
#ifdef NG_ASSET_ROOT_DEFAULT
    return NG_ASSET_ROOT_DEFAULT;
#else
    return "build/assets";
#endif
}

std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream o;
    // A file that cannot be opened gives an empty string, and so an empty manifest.
    o << f.rdbuf();
    return o.str();
}

bool fileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> manifest() {
    std::vector<std::string> names;
    std::istringstream in(readFile(std::string(NG_ASSET_SOURCE_DIR) + "/manifest.txt"));
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // A '#' after leading spaces does not mark a comment.
        if (!line.empty() && line[0] != '#') names.push_back(line);
    }
    return names;
}

} // namespace assettest
