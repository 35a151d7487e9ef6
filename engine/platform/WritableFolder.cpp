#include "engine/platform/WritableFolder.h"

#include <cstdlib>
#include <cstring>

namespace engine {

std::string resolveWritableFolder(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) return argv[i + 1];
        if (std::strncmp(argv[i], "--data-dir=", 11) == 0) return argv[i] + 11;
    }
    if (const char* env = std::getenv("NEBULA_GUARD_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/nebula-guard";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/nebula-guard";
    return "./nebula-guard-data";
}

} // namespace engine
