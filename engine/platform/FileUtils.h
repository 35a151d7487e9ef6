#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// What FileUtils::readUserFile found.
struct UserFile {
    enum class Outcome {
        Read,         // `bytes` holds the whole file
        Missing,      // no such file (`error` is ENOENT or ENOTDIR)
        NotRegular,   // a folder, a named pipe, a device or a socket: never opened for reading
        TooLarge,     // more bytes than the limit; `bytes` is left empty
        Failed,       // it could not be opened or read (`error`)
    };
    Outcome outcome = Outcome::Missing;
    std::string bytes;
    int error = 0;
    std::string kind;   // for NotRegular: "a folder", "a named pipe", "a device" or "a socket"

    // Why the file was not read, as the end of a sentence: "No such file or directory", "it is a
    // named pipe, not a file", "it is larger than 4 MiB". Empty when it was read.
    std::string reason(std::size_t limit) const;
};

// Finding, reading and writing files. Relative names are looked up in the asset search paths,
// in order; absolute paths are used as they are.
class FileUtils {
public:
    static FileUtils& getInstance();

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    // Takes every occurrence of `path` out of the search paths (an overlay folder put in front of
    // the others); false when it was not there.
    bool removeSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // Absolute path of the first existing match, or "" when there is none. A relative name once
    // found is remembered until the search paths change (sprites are made by name many times a
    // frame, and each search is a stat per folder); names not found are searched again each time.
    std::string fullPathForFilename(const std::string& filename) const;
    // Forgets the names found, for files added to or taken out of the search folders.
    void forgetFound();
    // Asked about a relative name found in no search folder, before giving up: it may bring the
    // file into a search folder (a web page fetching an asset not yet downloaded) and answer true,
    // and the folders are searched again. Set once at start, before the loading threads run.
    void setMissingFileHook(std::function<bool(const std::string& name)> hook) { _missingFileHook = std::move(hook); }
    bool isFileExist(const std::string& filename) const;

    // Whole file as bytes; false when it is missing or unreadable.
    bool readFile(const std::string& filename, std::string& out) const;
    std::string getStringFromFile(const std::string& filename) const;

    // Reads a file a user named (a save, a replay): only a regular file, and at most `limit`
    // bytes of it. Anything else is refused without waiting on it or reading it: a named pipe
    // with no writer would block for ever, and a device such as /dev/zero never ends.
    static UserFile readUserFile(const std::string& path, std::size_t limit);
    // "4 MiB", "512 KiB", "100 bytes".
    static std::string sizeText(std::size_t bytes);

    // The writable folder (ends with '/'). Setting it makes nothing on disk: what first writes
    // there makes the folder (createDirectories), so a run that saves nothing leaves no trace.
    const std::string& getWritablePath() const { return _writablePath; }
    void setWritablePath(const std::string& folder);

    // Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
    // `path`, so a crash leaves either the old file or the new one, never a torn one. Every write
    // is checked; on failure the old file is untouched and false comes back.
    static bool writeFileAtomically(const std::string& path, const std::string& bytes);
    // Whether writeFileAtomically flushes to disk (on by default). A simulation whose files are
    // scratch turns it off through Director::setSimulationOnly: the writes stay whole, only no
    // longer proof against a power cut.
    static void setSyncedWrites(bool synced);
    static bool isSyncedWrites();
    static bool createDirectories(const std::string& folder);
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

private:
    FileUtils();

    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    std::function<bool(const std::string&)> _missingFileHook;
    mutable std::mutex _foundMutex;   // names may be looked up from the loading threads
    mutable std::unordered_map<std::string, std::string> _found;
};

} // namespace engine
