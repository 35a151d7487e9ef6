/*
 * Holds a folder for one process through flock on a file inside it. acquire stores the descriptor
 * only once the lock is taken, so `_fd` is -1 whenever nothing is held, and release and stillHeld
 * rely on that.
 */
#include "engine/platform/FolderLock.h"

#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

FolderLock::~FolderLock() { release(); }

FolderLock::Outcome FolderLock::acquire(const std::string& folder, const std::string& name)
{
    // An earlier lock is given up first, so after InUse or Failed this object holds nothing.
    release();
    _error.clear();
    _path = folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
    if (!FileUtils::createDirectories(folder.empty() ? "." : folder)) {
        _error = "cannot create " + folder + " (" + std::strerror(errno) + ")";
        return Outcome::Failed;
    }
    const int fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        _error = "cannot open " + _path + " (" + std::strerror(errno) + ")";
        return Outcome::Failed;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved because close may change errno.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK) return Outcome::InUse;
        _error = "cannot lock " + _path + " (" + std::strerror(error) + ")";
        return Outcome::Failed;
    }
    _fd = fd;
    return Outcome::Held;
}

bool FolderLock::stillHeld() const
{
    if (_fd < 0) return false;
    struct stat held {}, onDisk {};
    // Device and inode number together identify a file, so a lock file deleted and made again
    // under the same name does not match the descriptor.
    return ::fstat(_fd, &held) == 0 && ::stat(_path.c_str(), &onDisk) == 0 && held.st_dev == onDisk.st_dev &&
           held.st_ino == onDisk.st_ino;
}

void FolderLock::release()
{
    if (_fd < 0) return;
    ::close(_fd);   // closing the only descriptor drops the lock
    _fd = -1;
}

} // namespace engine
