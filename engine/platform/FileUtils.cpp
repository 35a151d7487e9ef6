/*
 * Turns asset names into absolute paths, reads whole files and replaces files in one step. A
 * relative name goes through fullPathForFilename, which tries the remembered names, then each
 * search folder, then the missing-file hook, and remembers what it finds. Changing the search
 * paths forgets those names, because a new order can give another match. The mutex guards only the
 * remembered names, not the list of search folders or the hook. Files named by a user skip the
 * search and go through readUserFile, and writes use a temporary file and a rename.
 */
#include "engine/platform/FileUtils.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// stat follows symbolic links, so a link to a regular file counts, while a folder of the wanted
// name is passed over and the search goes on.
bool regularFileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string withSlash(std::string folder)
{
    // An empty folder stays empty: a slash would turn it into the root, while "" + name is looked
    // up in the working directory.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Found paths are handed out absolute, so passing one back (readFile(fullPath)) finds it again.
std::string absolute(const std::string& path)
{
    if (!path.empty() && path[0] == '/') return path;
    char buffer[4096];
    if (!::getcwd(buffer, sizeof buffer)) return path;
    std::string folder(buffer);
    // The root already ends in a slash, so it is a case of its own: "x" gives "/x" there and
    // "/home/x" in /home.
    return folder == "/" ? "/" + path : folder + "/" + path;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    // write may take fewer bytes than asked: if 4 of 10 go out, data moves on by 4 and the loop
    // tries the other 6. A signal before any byte was written (EINTR) only repeats the call.
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

} // namespace

// `limit` must be the one given to readUserFile, since the result does not keep it. The default
// case serves Missing and Failed, which both set `error`.
std::string UserFile::reason(std::size_t limit) const
{
    switch (outcome) {
    case Outcome::Read: return "";
    case Outcome::NotRegular: return "it is " + kind + ", not a file";
    case Outcome::TooLarge: return "it is larger than " + FileUtils::sizeText(limit);
    default: return std::strerror(error);
    }
}

std::string FileUtils::sizeText(std::size_t bytes)
{
    // A larger unit is used only when it divides the size exactly, so the text is never rounded:
    // 4194304 gives "4 MiB", 1572864 gives "1536 KiB" and 1536 stays "1536 bytes".
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

UserFile FileUtils::readUserFile(const std::string& path, std::size_t limit)
{
    UserFile file;
    // Non-blocking, so that opening a named pipe returns at once instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno;
        file.outcome = file.error == ENOENT || file.error == ENOTDIR ? UserFile::Outcome::Missing
                                                                     : UserFile::Outcome::Failed;
        return file;
    }
    // The type is asked of the open descriptor, not the path, so the answer holds for the very
    // file that is read below even if the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        file.error = errno;
        file.outcome = UserFile::Outcome::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        file.kind = kindOf(info.st_mode);
        file.outcome = UserFile::Outcome::NotRegular;
    } else {
        // Files of /proc say they are empty, so the size is what the reads find, and one byte
        // past the limit is enough to tell a file that is too large.
        const std::size_t most = limit + 1;
        char buffer[65536];
        file.outcome = UserFile::Outcome::Read;
        // With a limit of 10 the loop stops at 11 bytes at most: the eleventh proves the file too
        // large, while a file of exactly 10 ends with a read of 0 and is accepted.
        while (file.bytes.size() < most) {
            ssize_t count = ::read(fd, buffer, std::min(sizeof buffer, most - file.bytes.size()));
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) {
                file.error = errno;
                file.outcome = UserFile::Outcome::Failed;
                break;
            }
            if (count == 0) break;
            file.bytes.append(buffer, static_cast<std::size_t>(count));
        }
        if (file.outcome == UserFile::Outcome::Read && file.bytes.size() > limit)
            file.outcome = UserFile::Outcome::TooLarge;
        // Bytes gathered before an error or past the limit are dropped, so callers never see part
        // of a file.
        if (file.outcome != UserFile::Outcome::Read) file.bytes.clear();
    }
    ::close(fd);
    return file;
}

FileUtils& FileUtils::getInstance()
{
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() = default;

void FileUtils::setSearchPaths(std::vector<std::string> paths)
{
    forgetFound();
    _searchPaths.clear();
    for (auto& path : paths) _searchPaths.push_back(withSlash(std::move(path)));
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    forgetFound();
    std::string folder = withSlash(path);
    if (front)
        _searchPaths.insert(_searchPaths.begin(), folder);
    else
        _searchPaths.push_back(folder);
}

bool FileUtils::removeSearchPath(const std::string& path)
{
    const std::string folder = withSlash(path);
    // remove only moves the kept folders forward, in their order, and returns the new end; erase
    // then cuts off the rest. As stored folders end in a slash, "a" and "a/" name the same entry.
    const auto end = std::remove(_searchPaths.begin(), _searchPaths.end(), folder);
    if (end == _searchPaths.end()) return false;
    _searchPaths.erase(end, _searchPaths.end());
    forgetFound();
    return true;
}

// Absolute names are checked on disk at each call and are neither remembered nor passed to the
// hook. A remembered relative name is returned without a new stat, so after deleting or adding
// files call forgetFound.
std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return regularFileExists(filename) ? filename : std::string();
    {
        std::lock_guard<std::mutex> lock(_foundMutex);
        if (auto it = _found.find(filename); it != _found.end()) return it->second;
    }
    std::string found;
    auto search = [&] {
        for (const auto& folder : _searchPaths) {
            std::string candidate = folder + filename;
            if (regularFileExists(candidate)) {
                found = absolute(candidate);
                break;
            }
        }
    };
    search();
    // The hook runs with the mutex released, so it may take its time or look up names itself. Its
    // yes is not taken on trust: the folders are searched again, and the name counts as found only
    // if the file is there.
    if (found.empty() && _missingFileHook && _missingFileHook(filename)) search();
    // Without search folders a relative name is tried against the working directory; once one is
    // set, this fallback is off.
    if (found.empty() && _searchPaths.empty() && regularFileExists(filename)) found = absolute(filename);
    if (!found.empty()) {
        std::lock_guard<std::mutex> lock(_foundMutex);
        // Two threads may search for the same name at once; emplace keeps the entry that came
        // first.
        _found.emplace(filename, found);
    }
    return found;
}

void FileUtils::forgetFound()
{
    std::lock_guard<std::mutex> lock(_foundMutex);
    _found.clear();
}

// Costs a full lookup for an unknown name, and may call the missing-file hook.
bool FileUtils::isFileExist(const std::string& filename) const
{
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::readFile(const std::string& filename, std::string& out) const
{
    // Cleared before the lookup, so a missing file leaves `out` empty rather than with its earlier
    // contents.
    out.clear();
    std::string path = fullPathForFilename(filename);
    if (path.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[65536];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, count);
    bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::string text;
    // The result is dropped, so a missing file and an empty one both give ""; call readFile to
    // tell them apart.
    readFile(filename, text);
    return text;
}

void FileUtils::setWritablePath(const std::string& folder)
{
    _writablePath = withSlash(folder);
}

bool FileUtils::createDirectories(const std::string& folder)
{
    std::string path;
    std::size_t start = 0;
    // Makes each prefix in turn: "a/b" makes "a", then "a/b". For "/a" the first prefix is empty
    // and is skipped.
    while (start <= folder.size()) {
        std::size_t slash = folder.find('/', start);
        if (slash == std::string::npos) slash = folder.size();
        path = folder.substr(0, slash);
        if (!path.empty() && ::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
        start = slash + 1;
    }
    // EEXIST is also what mkdir reports when a plain file has the name, so the last word is
    // whether the whole path is a folder.
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {
std::atomic<bool> g_syncedWrites{true};
} // namespace

void FileUtils::setSyncedWrites(bool synced) { g_syncedWrites = synced; }
bool FileUtils::isSyncedWrites() { return g_syncedWrites; }

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& bytes)
{
    // Read once, so a change of the setting during the write cannot flush the file but not its
    // folder, or the reverse.
    const bool synced = g_syncedWrites;
    std::string folder = ".";
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos) folder = slash == 0 ? "/" : path.substr(0, slash);

    // The temporary file sits in the target's folder because rename cannot move a file between
    // file systems.
    std::string temporary = path + ".tmp-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        NG_LOG_WARN("cannot create %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp makes the file readable by its owner alone, hence the fchmod. The flush has to come
    // before the rename, or a power cut could leave the new name on unwritten data.
    bool ok = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes.data(), bytes.size()) && (!synced || ::fsync(fd) == 0);
    // close stands first so that it runs even after a failed write; its own error counts as a
    // failed write too.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        NG_LOG_WARN("cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    if (!synced) return true;
    // Make the rename itself durable.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace engine
