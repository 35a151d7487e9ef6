#include "game/app/LanguageAssets.h"

#include "engine/platform/FileUtils.h"
#include "engine/testing/AssetFolder.h"
#include "game/support/Texts.h"

#include <gtest/gtest.h>

namespace {

using engine::FileUtils;

// The search paths follow the language: the English overlay in front of its asset folder, and
// out again, with the names found before forgotten each time.
TEST(LanguageAssetsTest, TheEnglishOverlayStandsInFrontOnlyWhileEnglishIsOn)
{
    engine::AssetFolder folder;
    ASSERT_TRUE(folder.write("UI/banner.png", "chinese"));
    ASSERT_TRUE(folder.write("en/UI/banner.png", "english"));
    ASSERT_TRUE(folder.write("UI/plain.png", "no text"));
    FileUtils& files = FileUtils::getInstance();
    const std::vector<std::string> before = files.getSearchPaths();
    const Language was = Texts::language();
    std::string bytes;

    ASSERT_TRUE(files.readFile("UI/banner.png", bytes));
    EXPECT_EQ(bytes, "chinese");
    followLanguageWithAssets();
    followLanguageWithAssets();   // once is enough; a second call adds no second listener
    Texts::setLanguage(Language::Chinese);
    Texts::setLanguage(Language::English);
    ASSERT_TRUE(files.readFile("UI/banner.png", bytes));
    EXPECT_EQ(bytes, "english") << "the name found before is forgotten";
    ASSERT_TRUE(files.readFile("UI/plain.png", bytes));
    EXPECT_EQ(bytes, "no text") << "a picture without text comes from the tree itself";
    useLanguageAssets(Language::English);
    std::vector<std::string> english = before;
    english.insert(english.begin(), englishOverlayOf(folder.path()));
    EXPECT_EQ(files.getSearchPaths(), english) << "the overlay is put in front once";

    Texts::setLanguage(Language::Chinese);
    EXPECT_EQ(files.getSearchPaths(), before);
    ASSERT_TRUE(files.readFile("UI/banner.png", bytes));
    EXPECT_EQ(bytes, "chinese");
    Texts::setLanguage(was);
    useLanguageAssets(was);
}

// Asset folders without an overlay are left as they are.
TEST(LanguageAssetsTest, FoldersWithoutAnOverlayAreLeftAsTheyAre)
{
    engine::AssetFolder folder;
    FileUtils& files = FileUtils::getInstance();
    const std::vector<std::string> before = files.getSearchPaths();
    useLanguageAssets(Language::English);
    EXPECT_EQ(files.getSearchPaths(), before);
    useLanguageAssets(Language::Chinese);
    EXPECT_EQ(files.getSearchPaths(), before);
}

} // namespace
