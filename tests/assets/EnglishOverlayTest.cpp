// The English overlay (en/): every picture the generator drew with a text in it has its English
// twin there, of the same height and at least the width (the layouts place both alike), and
// nothing else is there.
#include "tests/assets/AssetFiles.h"

#include "engine/media/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace assettest;

namespace {

namespace fs = std::filesystem;

// The pictures the English passes wrote (their lists, en/lists/GROUP.txt), by the group.
std::map<std::string, std::vector<std::string>> overlayLists()
{
    std::map<std::string, std::vector<std::string>> lists;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(assetRoot() + "/en/lists", error)) {
        std::ifstream in(entry.path());
        auto& names = lists[entry.path().stem().string()];
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) names.push_back(line);
    }
    return lists;
}

// Every layout's text, for finding the pictures the layouts name.
std::string allLayouts()
{
    std::string text;
    for (const auto& entry : fs::recursive_directory_iterator(assetRoot())) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() || path.find("/en/") != std::string::npos) continue;
        if (entry.path().extension() == ".csb" || entry.path().extension() == ".json") text += readFile(path);
    }
    return text;
}

TEST(EnglishOverlayTest, EveryPictureWithTextHasItsEnglishTwinInItsPlace)
{
    const auto lists = overlayLists();
    // The groups that draw text into pictures; a list missing means a pass did not run.
    for (const char* group : {"battle", "ui", "text", "resultscreens", "battlescreens", "shellscreens",
                              "entryscreens", "upgradescreens", "dailyscreens"})
        EXPECT_TRUE(lists.count(group) && !lists.at(group).empty()) << "no English pictures of " << group;

    const std::vector<std::string> names = manifest();
    const std::set<std::string> listed(names.begin(), names.end());
    const std::string layouts = allLayouts();
    for (const auto& [group, pictures] : lists) {
        for (const std::string& name : pictures) {
            SCOPED_TRACE(group + ": " + name);
            ASSERT_EQ(name.compare(0, 3, "en/"), 0);
            const std::string chinese = name.substr(3);
            engine::Image english, original;
            std::string error;
            ASSERT_TRUE(engine::Image::decodeFile(assetRoot() + "/" + name, english, error)) << error;
            ASSERT_TRUE(engine::Image::decodeFile(assetRoot() + "/" + chinese, original, error)) << error;
            // A caption may widen for its English words, centred where the Chinese stands.
            EXPECT_GE(english.width, original.width);
            EXPECT_EQ(english.height, original.height);
            EXPECT_NE(english.pixels, original.pixels) << "drawn again, but not in English";
            // A picture nobody asks for would be a text nobody reads in English either.
            EXPECT_TRUE(listed.count(chinese) || layouts.find("\"" + chinese + "\"") != std::string::npos)
                << "neither the asset list nor a layout names " << chinese;
        }
    }
}

TEST(EnglishOverlayTest, TheOverlayHoldsOnlyThePicturesItsListsName)
{
    std::set<std::string> expected;
    for (const auto& [group, pictures] : overlayLists()) expected.insert(pictures.begin(), pictures.end());
    ASSERT_FALSE(expected.empty());
    const std::string root = assetRoot() + "/";
    for (const auto& entry : fs::recursive_directory_iterator(root + "en")) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().string().substr(root.size());
        if (name.compare(0, 9, "en/lists/") == 0) continue;
        EXPECT_TRUE(expected.count(name)) << name << " is left over from an earlier build";
    }
}

} // namespace
