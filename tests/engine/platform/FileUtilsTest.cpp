#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::FileUtils;

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ng-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        _folder = pattern;
        _savedPaths = FileUtils::getInstance().getSearchPaths();
        ASSERT_EQ(::getcwd(_savedCwd, sizeof _savedCwd), _savedCwd);
    }
    void TearDown() override
    {
        // The search paths are put back first, then the working directory, so the process has left
        // the temporary folder before rm deletes it.
        FileUtils::getInstance().setSearchPaths(_savedPaths);
        ASSERT_EQ(::chdir(_savedCwd), 0);
        std::system(("rm -rf '" + _folder + "'").c_str());
    }
    // The stream creates the file but no folders, so a test makes "a" or "b" before writing into
    // it.
    void write(const std::string& name, const std::string& text)
    {
        std::ofstream(_folder + "/" + name, std::ios::binary) << text;
    }

    std::string _folder;
    std::vector<std::string> _savedPaths;
    char _savedCwd[4096] = {};
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderAndRelativeOnesGiveAbsoluteResults)
{
    ASSERT_EQ(::mkdir((_folder + "/a").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((_folder + "/b").c_str(), 0755), 0);
    write("a/x.txt", "from a");
    write("b/x.txt", "from b");
    write("b/y.txt", "only b");
    ASSERT_EQ(::chdir(_folder.c_str()), 0);
    FileUtils& files = FileUtils::getInstance();
    // One path has a trailing slash and one has none; both must give results with a single slash.
    files.setSearchPaths({"a", "b/"});

    EXPECT_EQ(files.fullPathForFilename("x.txt"), _folder + "/a/x.txt");
    EXPECT_EQ(files.fullPathForFilename("y.txt"), _folder + "/b/y.txt");
    EXPECT_EQ(files.fullPathForFilename("missing.txt"), "");
    // A found path handed back in is found again, not searched for under the search paths.
    std::string text;
    EXPECT_TRUE(files.readFile(files.fullPathForFilename("y.txt"), text));
    EXPECT_EQ(text, "only b");
    EXPECT_FALSE(files.readFile("missing.txt", text));
}

TEST_F(FileUtilsTest, AMissingNameIsSearchedAgainAndNewSearchPathsSearchAfresh)
{
    ASSERT_EQ(::mkdir((_folder + "/a").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((_folder + "/b").c_str(), 0755), 0);
    FileUtils& files = FileUtils::getInstance();
    files.setSearchPaths({_folder + "/a", _folder + "/b"});
    EXPECT_EQ(files.fullPathForFilename("late.txt"), "");
    write("b/late.txt", "late");
    EXPECT_EQ(files.fullPathForFilename("late.txt"), _folder + "/b/late.txt") << "a miss is not remembered";

    // Found names are remembered, but only for the search paths they were found under.
    write("a/late.txt", "earlier folder");
    files.setSearchPaths({_folder + "/a", _folder + "/b"});
    EXPECT_EQ(files.fullPathForFilename("late.txt"), _folder + "/a/late.txt");
    files.setSearchPaths({_folder + "/b"});
    EXPECT_EQ(files.fullPathForFilename("late.txt"), _folder + "/b/late.txt");
    files.addSearchPath(_folder + "/a", true);
    EXPECT_EQ(files.fullPathForFilename("late.txt"), _folder + "/a/late.txt");
    // Taking the overlay out again finds the name where it is without it.
    EXPECT_TRUE(files.removeSearchPath(_folder + "/a/"));
    EXPECT_EQ(files.getSearchPaths(), std::vector<std::string>{_folder + "/b/"});
    EXPECT_EQ(files.fullPathForFilename("late.txt"), _folder + "/b/late.txt");
    EXPECT_FALSE(files.removeSearchPath(_folder + "/a"));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary)
{
    std::string path = _folder + "/save.xml";
    write("save.xml", "old");
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "new contents"));
    std::string text;
    // With no search paths left, the file can only be found through its absolute path.
    FileUtils::getInstance().setSearchPaths({});
    ASSERT_TRUE(FileUtils::getInstance().readFile(path, text));
    EXPECT_EQ(text, "new contents");
    // ls -A lists hidden names too, so a left-over temporary would raise the count above one even
    // if its name began with a dot.
    EXPECT_EQ(std::system(("test $(ls -A '" + _folder + "' | wc -l) -eq 1").c_str()), 0);

    // A folder that does not exist fails and reports it.
    EXPECT_FALSE(FileUtils::writeFileAtomically(_folder + "/no/such/folder/save.xml", "x"));
}

// A program that ends before it saves anything (no display, say) leaves no empty folder behind.
TEST_F(FileUtilsTest, NamingTheWritableFolderMakesNothingOnDisk)
{
    FileUtils& files = FileUtils::getInstance();
    const std::string saved = files.getWritablePath();
    const std::string folder = _folder + "/data/nebula-guard";
    files.setWritablePath(folder);
    EXPECT_EQ(files.getWritablePath(), folder + "/");
    struct stat info {};
    EXPECT_NE(::stat((_folder + "/data").c_str(), &info), 0);

    ASSERT_TRUE(FileUtils::createDirectories(files.getWritablePath()));
    EXPECT_TRUE(FileUtils::writeFileAtomically(files.getWritablePath() + "save.xml", "x"));
    files.setWritablePath(saved);
}

TEST_F(FileUtilsTest, AWriteWhoseRenameFailsLeavesNoTemporary)
{
    // The temporary file is written whole, then cannot replace a folder of the same name.
    ASSERT_EQ(::mkdir((_folder + "/save.xml").c_str(), 0755), 0);
    EXPECT_FALSE(FileUtils::writeFileAtomically(_folder + "/save.xml", "new contents"));
    EXPECT_EQ(std::system(("test \"$(ls -A '" + _folder + "')\" = save.xml").c_str()), 0);
}

// Files a user names are read only when they are regular files, and only up to a limit: a named
// pipe, a device or a folder is refused at once, never waited on or read without end.
TEST_F(FileUtilsTest, UserFilesAreReadOnlyWhenRegularAndWithinTheLimit)
{
    using Outcome = engine::UserFile::Outcome;
    write("small", "12345");
    write("exact", std::string(64, 'x'));
    write("over", std::string(65, 'x'));
    ASSERT_EQ(::mkfifo((_folder + "/pipe").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir((_folder + "/folder").c_str(), 0755), 0);
    ASSERT_EQ(::symlink("small", (_folder + "/link").c_str()), 0);
    const struct Case {
        const char* path;
        Outcome outcome;
        std::size_t size;
        const char* reason;
    } cases[] = {
        {"small", Outcome::Read, 5, ""},
        {"link", Outcome::Read, 5, ""},
        {"exact", Outcome::Read, 64, ""},
        {"over", Outcome::TooLarge, 0, "it is larger than 64 bytes"},
        {"missing", Outcome::Missing, 0, "No such file or directory"},
        {"small/below", Outcome::Missing, 0, "Not a directory"},
        {"pipe", Outcome::NotRegular, 0, "it is a named pipe, not a file"},
        {"folder", Outcome::NotRegular, 0, "it is a folder, not a file"},
        {"/dev/zero", Outcome::NotRegular, 0, "it is a device, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = c.path[0] == '/' ? c.path : _folder + "/" + c.path;
        const engine::UserFile file = FileUtils::readUserFile(path, 64);
        EXPECT_EQ(file.outcome, c.outcome);
        EXPECT_EQ(file.bytes.size(), c.size);
        EXPECT_EQ(file.reason(64), c.reason);
    }
    EXPECT_EQ(FileUtils::sizeText(std::size_t{4} << 20), "4 MiB");
    EXPECT_EQ(FileUtils::sizeText(16 << 10), "16 KiB");
}

} // namespace
