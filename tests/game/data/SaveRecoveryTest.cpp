// The save file when things go wrong on disk: bad files kept aside, interrupted saves, files and
// folders that cannot be read or made, files far too large to be a profile.
#include "tests/game/data/DataFixture.h"

#include <chrono>
#include <csignal>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using SaveRecovery = DataFixture;
namespace fs = std::filesystem;

// Puts damaged, unreadable, oversized or half-written saves where the store looks for its file,
// starts a store on them, and checks the values it runs with, the files left in the folder and the
// lines logged. The tests share the fixture's folder, store, log and clock. A store has to be
// given its path before initData, because that call already reads the file, sets bad ones aside
// and writes a new save. The expected name of a kept file comes from the clock second, with "-2",
// "-3" and so on added from the second copy onwards.
std::string badName(long seconds, int copy = 1)
{
    std::string name = std::string(GameConfigData::kSaveFileName) + ".bad-" + std::to_string(seconds);
    return copy > 1 ? name + "-" + std::to_string(copy) : name;
}

TEST_F(SaveRecovery, BadSavesKeptAsideInTheSameSecondAreAllKept)
{
    const std::string bad[] = {"first bad file", "second bad file", "<other/>"};
    // A new store per round stands for a new program start. The previous round ends with a good
    // save under the plain name, which this write replaces with the next bad file. As kNow stays
    // the same, the second and third bad files would overwrite the first without a copy number.
    for (const std::string& bytes : bad) {
        writeFile(savePath(), bytes);
        data = std::make_unique<GameConfigData>();
        data->setSaveFilePath(savePath());
        data->initData();
    }
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{GameConfigData::kSaveFileName, badName(kNow),
                                                         badName(kNow, 2), badName(kNow, 3)}));
    EXPECT_EQ(readFile(folder + "/" + badName(kNow)), bad[0]);
    EXPECT_EQ(readFile(folder + "/" + badName(kNow, 2)), bad[1]);
    EXPECT_EQ(readFile(folder + "/" + badName(kNow, 3)), bad[2]);
}

// Has to run in the child process of EXPECT_EXIT, since it lowers the limit for the whole process
// and then ends it. A write past RLIMIT_FSIZE raises SIGXFSZ, which kills the process in mid-save.
// If the save fitted into the limit, _exit(0) would be reached and the death test would fail.
[[noreturn]] void saveWithFileSizeLimit(GameConfigData& store, rlim_t bytes)
{
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
    store.writeData();
    _exit(0);
}

TEST_F(SaveRecovery, TemporaryFilesOfInterruptedSavesAreRemovedAtStart)
{
    data->addCoin(4321);
    ASSERT_TRUE(data->writeData());
    for (int kill = 0; kill < 2; ++kill)
        EXPECT_EXIT(saveWithFileSizeLimit(*data, 1000), ::testing::KilledBySignal(SIGXFSZ), "");
    const std::string save = GameConfigData::kSaveFileName;
    int leftOver = 0;
    for (const std::string& name : filesInFolder())
        leftOver += name.rfind(save + ".tmp-", 0) == 0;
    ASSERT_EQ(leftOver, 2) << "each killed save leaves its temporary file";
    // Left there two minutes ago.
    const auto twoMinutesAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const std::string& name : filesInFolder())
        if (name.rfind(save + ".tmp-", 0) == 0) fs::last_write_time(folder + "/" + name, twoMinutesAgo);

    // Names that only look alike belong to someone else, and so may a temporary file written less
    // than a minute ago: another process may be saving into the same folder.
    const std::string others[] = {save + ".tmp-keep-me", save + ".tmp-12345", "other.xml.tmp-AbC123",
                                  save + ".bak", save + ".tmp-Live42"};
    for (const std::string& name : others)
        writeFile(folder + "/" + name, "x");
    fs::last_write_time(folder + "/" + save + ".tmp-Live42",
                        fs::file_time_type::clock::now() - std::chrono::seconds(50));

    EXPECT_EQ(reload()->getCurCoin(), 4321);
    std::vector<std::string> expected(std::begin(others), std::end(others));
    expected.push_back(save);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesInFolder(), expected);
}

// A save file that exists but cannot be read is no reason to replace it: the run starts on the
// defaults, never saves over it, and says so once.
TEST_F(SaveRecovery, ReadFailuresLeaveTheFileAsItIs)
{
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        bool (*unchanged)(const std::string& path);
    } cases[] = {
        {"a folder in its place", [](const std::string& path) { fs::create_directory(path); },
         [](const std::string& path) { return fs::is_directory(path); }},
        {"a link to itself", [](const std::string& path) { fs::create_symlink(path, path); },
         [](const std::string& path) { return fs::is_symlink(path) && fs::read_symlink(path) == path; }},
        // Opening either for reading would wait for a writer, or read for ever.
        {"a named pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         [](const std::string& path) { return fs::is_fifo(path); }},
        {"a link to a device", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
         [](const std::string& path) { return fs::is_symlink(path) && fs::read_symlink(path) == "/dev/zero"; }},
        {"no permission to read",
         [](const std::string& path) {
             writeFile(path, R"(<config><curCoin value="5"/></config>)");
             fs::permissions(path, fs::perms::none);
         },
         [](const std::string& path) { return fs::status(path).permissions() == fs::perms::none; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "no permission to read" && geteuid() == 0) continue; // root reads anyway
        fs::remove_all(folder);
        fs::create_directories(folder);
        c.make(savePath());
        log.clear();

        data = std::make_unique<GameConfigData>();
        data->setSaveFilePath(savePath());
        data->initData();
        EXPECT_EQ(data->getCurPS(), 80);
        EXPECT_TRUE(data->isSavingHeldBack());
        EXPECT_FALSE(data->writeData());

        EXPECT_TRUE(c.unchanged(savePath()));
        EXPECT_EQ(filesInFolder(), std::vector<std::string>{GameConfigData::kSaveFileName});
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(savePath()), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("cannot be read"), std::string::npos) << log[0];
    }
}

TEST_F(SaveRecovery, AFolderThatCannotBeMadeIsNamedAsSuch)
{
    writeFile(folder + "/blocker", "a file where a folder should be");
    // The path leads through a regular file, so creating the folder fails even for root and no
    // skip is needed here.
    const std::string inside = folder + "/blocker/profile";
    data->setSaveFilePath(inside + "/" + GameConfigData::kSaveFileName);
    data->initData();

    EXPECT_TRUE(data->isSavingHeldBack());
    EXPECT_EQ(readFile(folder + "/blocker"), "a file where a folder should be");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("folder " + inside + " cannot be created"), std::string::npos) << log[0];
    EXPECT_EQ(log[0].find("unreadable"), std::string::npos) << log[0];

    // A folder that is only missing is made, and the new profile saved in it.
    auto fresh = std::make_unique<GameConfigData>();
    fresh->setSaveFilePath(folder + "/new/profile/" + GameConfigData::kSaveFileName);
    fresh->initData();
    EXPECT_FALSE(fresh->isSavingHeldBack());
    EXPECT_TRUE(fs::exists(folder + "/new/profile/" + GameConfigData::kSaveFileName));
}

TEST_F(SaveRecovery, AFileFarLargerThanAnyProfileIsKeptAside)
{
    // Well-formed documents just at and just past the limit.
    auto padded = [](std::size_t size) {
        // The filler sits in an XML comment, so length is the only difference between the two
        // documents. The markup takes 32 + 12 = 44 characters and spaces fill the rest; a size
        // below 44 would wrap the unsigned subtraction.
        std::string head = R"(<config><curCoin value="7"/><!--)", tail = "--></config>";
        return head + std::string(size - head.size() - tail.size(), ' ') + tail;
    };
    writeFile(savePath(), padded(GameConfigData::kSaveFileSizeLimit));
    EXPECT_EQ(reload()->getCurCoin(), 7);
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{GameConfigData::kSaveFileName});

    const std::string huge = padded(GameConfigData::kSaveFileSizeLimit + 1);
    writeFile(savePath(), huge);
    // Zero coins instead of 7 shows that the larger file was not loaded, although it is
    // well-formed. The limit itself still counts as allowed.
    EXPECT_EQ(reload()->getCurCoin(), 0);
    EXPECT_EQ(filesInFolder(), (std::vector<std::string>{GameConfigData::kSaveFileName, badName(kNow)}));
    EXPECT_EQ(readFile(folder + "/" + badName(kNow)), huge);
}

} // namespace
