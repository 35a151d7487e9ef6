/*
 * Tries one source after another for a folder path and returns the first non-empty answer. The
 * result is just a string: nothing here creates the folder or tests that it can be written.
 */
#include "engine/platform/WritableFolder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

std::string environment(const std::string& name)
{
    // getenv answers null for an unset variable, so an unset variable, an empty one and an empty
    // name all become "" and callers need a single test.
    const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
    return value ? value : "";
}

std::string homeFolder()
{
    if (std::string home = environment("HOME"); !home.empty()) return home;
    // No $HOME (a service, a bare container): the account's entry still names one.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system states no limit, hence the fallback size.
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // pw_dir points into buffer, so the path is copied into the returned string before buffer is
    // freed.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    return "";
}

} // namespace

std::string resolveWritableFolder(const std::string& chosen, const std::string& environmentVariable,
                                  const std::string& folderName)
{
    if (!chosen.empty()) return chosen;
    if (std::string fromEnvironment = environment(environmentVariable); !fromEnvironment.empty())
        return fromEnvironment;
    // The base directory rules ignore a relative $XDG_DATA_HOME.
    if (std::string xdg = environment("XDG_DATA_HOME"); !xdg.empty() && xdg[0] == '/') return xdg + "/" + folderName;
    if (std::string home = homeFolder(); !home.empty()) return home + "/.local/share/" + folderName;
    // Without a home the path is relative and depends on the current directory.
    return folderName;
}

} // namespace engine
