// The save folder's lock: the owner saves, a second copy is refused, and a copy that lost the lock
// writes nothing.
#include "tests/game/data/DataFixture.h"

#include "engine/platform/FolderLock.h"
#include "game/data/ProfileLock.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Adds the release of the lock to the shared fixture. ProfileLock is used through static calls, so
// what it holds belongs to the process and would otherwise carry over into the next test.
class ProfileLockTest : public DataFixture {
protected:
    void TearDown() override
    {
        ProfileLock::release();
        DataFixture::TearDown();
    }
};

TEST_F(ProfileLockTest, TheOwnerKeepsSavingWhileASecondCopyIsRefused)
{
    ASSERT_EQ(ProfileLock::take(folder), ProfileLock::Outcome::Held);
    data->initData();
    ASSERT_TRUE(data->writeData());

    // The second copy has to be a real process, as this one already holds the lock. The child
    // leaves through _exit, so it runs none of the test program's cleanup, and returns 0 only when
    // it was refused.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(ProfileLock::take(folder) == ProfileLock::Outcome::InUse ? 0 : 1);
    // If waitpid fails, status stays -1, which WIFEXITED does not accept, so the check below fails
    // instead of passing by accident.
    int status = -1;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy was not refused";

    // The child's attempt and its exit must leave the parent's lock in force.
    data->addDiamond(7);
    EXPECT_TRUE(data->writeData());
    EXPECT_EQ(reload()->getDiamond(), data->getDiamond());
    EXPECT_EQ(ProfileLock::inUse("/p"), "the profile in /p is in use by another running copy of the game");
}

TEST_F(ProfileLockTest, ACopyThatLostTheLockWritesNothingMore)
{
    ASSERT_EQ(ProfileLock::take(folder), ProfileLock::Outcome::Held);
    data->initData();
    ASSERT_TRUE(data->writeData());
    const std::string saved = readFile(savePath());

    // The lock file removed: another copy could now lock a new one and own the profile.
    ASSERT_EQ(::unlink((folder + "/" + ProfileLock::kLockFileName).c_str()), 0);
    // Unlinking removed only the name, so this lock goes on a new file and does not clash with the
    // one still held on the old file.
    engine::FolderLock other;
    ASSERT_EQ(other.acquire(folder, ProfileLock::kLockFileName), engine::FolderLock::Outcome::Held);

    data->addDiamond(7);
    // Two refused saves, but the log check below allows one message for both.
    EXPECT_FALSE(data->writeData());
    EXPECT_FALSE(data->writeData());
    EXPECT_EQ(readFile(savePath()), saved);
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("saves nothing more") != std::string::npos; }),
              1);
}

TEST_F(ProfileLockTest, ALockThatCannotBeMadeSavesNothing)
{
    // The temporary stream closes at the end of the statement, so a plain file is in place when
    // take() treats that path as a folder.
    std::ofstream(folder + "/file") << "in the way";
    EXPECT_EQ(ProfileLock::take(folder + "/file"), ProfileLock::Outcome::Failed);
    data->initData();
    EXPECT_FALSE(data->writeData());
    EXPECT_FALSE(std::filesystem::exists(savePath()));
}

} // namespace
