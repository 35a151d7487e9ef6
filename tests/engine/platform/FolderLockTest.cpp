#include "engine/platform/FolderLock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::FolderLock;

class FolderLockTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ng-lock-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        _folder = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + _folder + "'").c_str()); }

    // What another process gets when it tries the lock on `folder` (held it: 0, in use: 1, failed: 2).
    static int otherProcessTries(const std::string& folder)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            FolderLock lock;
            ::_exit(int(lock.acquire(folder, "app.lock")));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string _folder;
};

TEST_F(FolderLockTest, OneProcessAtATimeAndTheSystemReleasesItWhenTheHolderEnds)
{
    const std::string folder = _folder + "/made/on/the/way";
    FolderLock lock;
    ASSERT_EQ(lock.acquire(folder, "app.lock"), FolderLock::Outcome::Held) << lock.error();
    EXPECT_TRUE(lock.stillHeld());
    EXPECT_EQ(otherProcessTries(folder), int(FolderLock::Outcome::InUse));
    EXPECT_TRUE(lock.stillHeld());   // a refused try changes nothing for the holder

    lock.release();
    EXPECT_FALSE(lock.stillHeld());
    // The child takes it and ends without letting go: the system releases it.
    EXPECT_EQ(otherProcessTries(folder), int(FolderLock::Outcome::Held));
    EXPECT_EQ(lock.acquire(folder, "app.lock"), FolderLock::Outcome::Held);
}

TEST_F(FolderLockTest, ALockFileRemovedOrReplacedIsNoLongerHeld)
{
    for (const bool replace : {false, true}) {
        FolderLock lock;
        ASSERT_EQ(lock.acquire(_folder, "app.lock"), FolderLock::Outcome::Held);
        ASSERT_EQ(::unlink(lock.path().c_str()), 0);
        if (replace) std::ofstream(lock.path()) << "";
        EXPECT_FALSE(lock.stillHeld()) << (replace ? "replaced" : "removed");
        // Another process can now take a lock on the same path.
        EXPECT_EQ(otherProcessTries(_folder), int(FolderLock::Outcome::Held));
    }
}

TEST_F(FolderLockTest, AFolderThatCannotBeMadeFails)
{
    std::ofstream(_folder + "/file") << "in the way";
    FolderLock lock;
    EXPECT_EQ(lock.acquire(_folder + "/file/sub", "app.lock"), FolderLock::Outcome::Failed);
    EXPECT_NE(lock.error().find(_folder + "/file/sub"), std::string::npos) << lock.error();
    EXPECT_FALSE(lock.stillHeld());
}

} // namespace
