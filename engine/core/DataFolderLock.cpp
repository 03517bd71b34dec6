/*
 * Holds an exclusive flock on a file inside the folder for as long as its descriptor stays open;
 * fd is -1 whenever nothing is held.
 */
#include "engine/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::~DataFolderLock() {
    release();
}

bool DataFolderLock::acquire(const std::filesystem::path& folder) {
    // Drops a lock already held, so a failed call leaves this object holding none.
    release();
    lastError.clear();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path path = folder / FileName;
    // O_CLOEXEC keeps the descriptor out of programs the process starts, which would otherwise
    // hold the lock on after it ends.
    const int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        lastError = "cannot open " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once because close may overwrite errno.
        const int reason = errno;
        ::close(file);
        lastError = reason == EWOULDBLOCK ? "another game is using " + folder.string()
                                          : "cannot lock " + path.string() + ": " + std::strerror(reason);
        return false;
    }
    fd = file;
    return true;
}

void DataFolderLock::release() {
    if (fd < 0) return;
    ::flock(fd, LOCK_UN);
    ::close(fd);
    fd = -1;
}

}  // namespace engine
