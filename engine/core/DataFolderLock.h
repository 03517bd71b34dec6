#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An advisory lock on a data folder, held for the life of the object, so that a second game on the same
// folder can tell and stop instead of writing the same files. The lock goes with the process, however it
// ends.
class DataFolderLock {
public:
    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Creates the folder if needed. False when another process (or another lock here) holds it, or when the
    // lock file cannot be made; error() says which.
    bool acquire(const std::filesystem::path& folder);
    void release();
    bool held() const { return fd >= 0; }
    const std::string& error() const { return lastError; }

    static constexpr const char* FileName = ".lock";

private:
    int fd = -1;
    std::string lastError;
};

}  // namespace engine
