#pragma once

#include <string>

namespace engine {

// An advisory lock on a file in a folder, so that one running program at a time owns what the
// folder holds. The system releases it when the process ends, however it ends. Only programs that
// take the same lock are kept out; reading the folder's files needs no lock.
class FolderLock {
public:
    enum class Outcome { Held, InUse, Failed };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Makes the folder when it is missing, opens (creating) the file `name` in it and takes the
    // lock without waiting: InUse when another process holds it, Failed (with error()) when the
    // folder or the file cannot be made or locked.
    Outcome acquire(const std::string& folder, const std::string& name);
    // Whether the lock is held and the file at its path is still the one locked: a lock file
    // removed or replaced meanwhile lets another process take a new lock on the same path.
    bool stillHeld() const;
    void release();

    const std::string& path() const { return _path; }
    const std::string& error() const { return _error; }

private:
    int _fd = -1;
    std::string _path;
    std::string _error;
};

} // namespace engine
