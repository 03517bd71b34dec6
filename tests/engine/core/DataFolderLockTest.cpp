/*
 * Checks that DataFolderLock lets one holder at a time use a folder, against both a second lock in
 * the same process and a lock taken by another process. The fixture gives each test a folder path
 * that does not exist yet, and forks a child to ask whether the lock is free.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/DataFolderLock.h"

namespace engine {
namespace {

class DataFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time out of each other's folders;
        // anything left under the name is cleared first.
        folder = std::filesystem::temp_directory_path() / ("hideaway-lock-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Whether a separate process could take the lock right now.
    bool anotherProcessCanLock() const {
        // The child answers through its exit code, 0 meaning it got the lock. It leaves by _exit
        // so that no destructors or exit handlers copied from the parent run in it.
        const pid_t child = ::fork();
        if (child == 0) {
            DataFolderLock lock;
            ::_exit(lock.acquire(folder) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal counts as not having got the lock.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::filesystem::path folder;
};

TEST_F(DataFolderLockTest, ASecondGameOnTheSameFolderIsTurnedAwayAndSaysWhy) {
    DataFolderLock first;
    ASSERT_TRUE(first.acquire(folder)) << first.error();
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "a missing folder is made";
    EXPECT_FALSE(anotherProcessCanLock());

    DataFolderLock second;
    EXPECT_FALSE(second.acquire(folder));
    EXPECT_FALSE(second.held());
    EXPECT_NE(second.error().find("another game is using"), std::string::npos) << second.error();
}

TEST_F(DataFolderLockTest, TheFolderIsFreeAgainOnceTheLockIsGone) {
    {
        DataFolderLock lock;
        ASSERT_TRUE(lock.acquire(folder));
    }
    EXPECT_TRUE(anotherProcessCanLock());
    DataFolderLock again;
    EXPECT_TRUE(again.acquire(folder));
    again.release();
    EXPECT_TRUE(anotherProcessCanLock());
}

TEST_F(DataFolderLockTest, AFolderThatCannotHoldTheLockFileFailsWithThePath) {
    // The data folder itself exists, so the only obstacle left is the lock file.
    std::filesystem::create_directories(folder);
    // A folder in the lock file's place: it can be neither made nor opened for writing, even by root.
    std::filesystem::create_directories(folder / DataFolderLock::FileName);
    DataFolderLock lock;
    EXPECT_FALSE(lock.acquire(folder));
    EXPECT_NE(lock.error().find(DataFolderLock::FileName), std::string::npos) << lock.error();
}

}  // namespace
}  // namespace engine
