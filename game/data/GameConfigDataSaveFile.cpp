// The save file on disk: finding, reading, keeping a bad one aside, cleaning up after interrupted
// saves, and writing.
#include "game/data/GameConfigData.h"
#include "game/data/SaveSync.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class SaveRead { Read, Missing, NotAProfile, Failed };

struct SaveBytes {
    SaveRead outcome = SaveRead::Missing;
    std::string bytes;
    std::string reason;   // for Failed
};

std::string folderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool isFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Only a regular file is read, and no more of it than a profile can hold. "Missing" also covers a
// folder that does not exist (or is not a folder); a file too large to be a profile is treated as
// one that is not a profile.
SaveBytes readSaveBytes(const std::string& path)
{
    SaveBytes save;
    engine::UserFile file = engine::FileUtils::readUserFile(path, GameConfigData::kSaveFileSizeLimit);
    switch (file.outcome) {
    case engine::UserFile::Outcome::Read:
        save.outcome = SaveRead::Read;
        save.bytes = std::move(file.bytes);
        break;
    case engine::UserFile::Outcome::TooLarge: save.outcome = SaveRead::NotAProfile; break;
    case engine::UserFile::Outcome::Missing:
        save.outcome = file.error == ENOENT || !isFolder(folderOf(path)) ? SaveRead::Missing : SaveRead::Failed;
        break;
    default: save.outcome = SaveRead::Failed; break;
    }
    if (save.outcome == SaveRead::Failed) save.reason = file.reason(GameConfigData::kSaveFileSizeLimit);
    return save;
}

// FileUtils::writeFileAtomically writes beside the file as "<name>.tmp-XXXXXX" (mkstemp's six
// letters and digits) and renames it over the file when done. One still there a minute after it
// was last written is what a save killed midway left behind, and nothing else would ever remove
// it; a younger one may belong to another process saving into the same folder right now.
constexpr long kStaleTemporarySeconds = 60;

void removeStaleTemporaries(const std::string& path)
{
    const std::string folder = folderOf(path);
    const std::string prefix = nameOf(path) + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    // The file system's clock, not the game's (which a tool may have fixed).
    const std::time_t staleBefore = std::time(nullptr) - kStaleTemporarySeconds;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!std::all_of(name.end() - 6, name.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            continue;
        const std::string temporary = folder + "/" + name;
        struct stat info {};
        if (::lstat(temporary.c_str(), &info) != 0 || info.st_mtime >= staleBefore) continue;
        if (::unlink(temporary.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    if (removed > 0) NG_LOG_INFO("removed %d temporary file(s) left by interrupted saves", removed);
}

// A rename that fails instead of replacing an existing name.
bool moveWithoutReplacing(const std::string& from, const std::string& to)
{
#ifdef __EMSCRIPTEN__
    // A web page's file system has neither a refusing rename nor links, and nothing else writes to
    // it meanwhile: a look first is enough.
    struct stat existing;
    if (::lstat(to.c_str(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
#else
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    // File systems that cannot refuse a replacing rename still refuse a link over a name.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    if (::unlink(from.c_str()) == 0) return true;
    int error = errno;
    ::unlink(to.c_str());
    errno = error;
    return false;
#endif
}

} // namespace

std::string GameConfigData::getSaveFilePath() const
{
    if (!_savePath.empty()) return _savePath;
    return engine::FileUtils::getInstance().getWritablePath() + kSaveFileName;
}

bool GameConfigData::writeData()
{
    // The reason (a file that could not be read, a folder that cannot be made) was said once at
    // start; the file on disk must not be replaced.
    _lastSaveFailed = true;
    if (_savingHeldBack) return false;
    // Another running copy may own the profile now (the guard said why, once).
    if (!SaveSync::mayWrite()) return false;
    std::string path = getSaveFilePath();
    // A crash mid-save leaves the previous file whole: the bytes go to a temporary file that
    // replaces the old one only once it is complete on disk.
    if (!engine::FileUtils::writeFileAtomically(path, buildSaveDocument())) {
        NG_LOG_ERROR("the profile could not be saved to %s", path.c_str());
        return false;
    }
    _lastSaveFailed = false;
    SaveSync::saved();
    return true;
}

bool GameConfigData::keepBadSaveAside(const std::string& path)
{
    const std::string first = path + ".bad-" + std::to_string(getCurrentTime());
    std::string aside = first;
    int error = 0;
    // Never over a file kept earlier, even one kept in the same second.
    for (int copy = 2; copy <= 1000; ++copy) {
        if (moveWithoutReplacing(path, aside)) {
            NG_LOG_WARN("the save file was unreadable; kept as %s and started afresh", aside.c_str());
            return true;
        }
        error = errno;
        if (error != EEXIST) break;
        aside = first + "-" + std::to_string(copy);
    }
    NG_LOG_ERROR("the save file %s is unreadable and could not be kept aside (%s): it is left as it is, and "
                 "this run starts on a new profile that it does not save",
                 path.c_str(), std::strerror(error));
    return false;
}

void GameConfigData::readData()
{
    std::string path = getSaveFilePath();
    removeStaleTemporaries(path);
    SaveBytes save = readSaveBytes(path);
    if (save.outcome == SaveRead::Missing) {
        std::string folder = folderOf(path);
        if (!engine::FileUtils::createDirectories(folder)) {
            int error = errno == EEXIST ? ENOTDIR : errno;
            NG_LOG_ERROR(
                "the save folder %s cannot be created (%s): this run starts on a new profile that it "
                "does not save",
                folder.c_str(), std::strerror(error));
            _savingHeldBack = true;
            return;
        }
        writeData();
        return;
    }
    if (save.outcome == SaveRead::Failed) {
        // Only content that is not a profile is kept aside; a file the game merely could not open
        // or read may be fine, so it is left alone.
        NG_LOG_ERROR(
            "the save file %s cannot be read (%s): it is left as it is, and this run starts on a new "
            "profile that it does not save",
            path.c_str(), save.reason.c_str());
        _savingHeldBack = true;
        return;
    }
    if (save.outcome == SaveRead::Read &&
        loadSaveDocument(save.bytes.data(), save.bytes.size()) == LoadResult::Loaded)
        return;
    // The player's progress is never silently destroyed: the defaults replace the file only once
    // it has been kept aside.
    if (keepBadSaveAside(path))
        writeData();
    else
        _savingHeldBack = true;
}

void GameConfigData::readDataReadOnly()
{
    _savingHeldBack = true;
    std::string path = getSaveFilePath();
    SaveBytes save = readSaveBytes(path);
    switch (save.outcome) {
    case SaveRead::Missing:
        NG_LOG_INFO("no save file at %s: a new profile", path.c_str());
        break;
    case SaveRead::Failed:
        NG_LOG_ERROR("the save file %s cannot be read (%s): a new profile", path.c_str(), save.reason.c_str());
        break;
    case SaveRead::Read:
    case SaveRead::NotAProfile:
        if (save.outcome == SaveRead::NotAProfile ||
            loadSaveDocument(save.bytes.data(), save.bytes.size()) != LoadResult::Loaded)
            NG_LOG_WARN("the save file %s is not a profile (the game would keep it aside): a new profile",
                        path.c_str());
        break;
    }
}
