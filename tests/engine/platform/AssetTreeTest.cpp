/*
 * Checks how the asset folder is found from a program's folder, using throwaway trees under /tmp.
 * Each test marks some folders as real asset trees, runs the search and compares the folder found
 * or the list of places tried. The environment variable is shared by the whole process, so SetUp
 * clears it before a test sets its own value.
 */
#include "engine/platform/AssetTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::findAssetTree;

// A build tree (bin/ beside assets/) and an installed tree (bin/ and share/<name>/assets/).
class AssetTreeTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/ng-assets-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        _root = pattern;
        for (const char* folder : {"build/bin", "build/assets", "prefix/bin", "prefix/share/game/assets", "other"})
            fs::create_directories(_root / folder);
        const char* old = std::getenv("NG_TEST_ASSETS");
        // Copied before unsetenv, which may invalidate the pointer getenv returned.
        _saved = old ? old : "";
        _hadVariable = old != nullptr;
        ::unsetenv("NG_TEST_ASSETS");
    }
    void TearDown() override
    {
        if (_hadVariable) ::setenv("NG_TEST_ASSETS", _saved.c_str(), 1);
        fs::remove_all(_root);
    }
    // The search accepts a folder only if it holds this file, so the name must match the one
    // find() passes.
    void mark(const std::string& folder) { std::ofstream(_root / folder / "manifest.txt") << "x\n"; }
    std::string path(const std::string& folder) const { return (_root / folder).string(); }
    engine::AssetTreeSearch find(const std::string& bin) const
    {
        return findAssetTree(path(bin), "NG_TEST_ASSETS", "game", "manifest.txt");
    }

    fs::path _root;
    std::string _saved;
    bool _hadVariable = false;
};

TEST_F(AssetTreeTest, FoundBesideTheProgramInABuildTreeOrAnInstalledTree)
{
    mark("build/assets");
    mark("prefix/share/game/assets");
    EXPECT_EQ(find("build/bin").found, path("build/assets"));
    EXPECT_EQ(find("prefix/bin").found, path("prefix/share/game/assets"));
}

TEST_F(AssetTreeTest, AFolderWithoutTheMarkerDoesNotCountAndEveryPlaceTriedIsNamed)
{
    // build/assets exists but is empty: a tree whose generation failed or was moved away.
    const engine::AssetTreeSearch search = find("build/bin");
    EXPECT_EQ(search.found, "");
    // The order is part of the result: the build layout is tried first, then the installed one.
    EXPECT_EQ(search.tried, (std::vector<std::string>{path("build/assets"), path("build/share/game/assets")}));
}

TEST_F(AssetTreeTest, TheVariableNamesTheOnlyPlaceLookedAt)
{
    mark("build/assets");
    mark("other");
    ::setenv("NG_TEST_ASSETS", (path("other") + "/").c_str(), 1);
    // The variable was set with a trailing slash, and the result comes back without it.
    EXPECT_EQ(find("build/bin").found, path("other"));
    // Named but wrong: no silent fallback to another tree.
    ::setenv("NG_TEST_ASSETS", path("missing").c_str(), 1);
    const engine::AssetTreeSearch search = find("build/bin");
    EXPECT_EQ(search.found, "");
    EXPECT_EQ(search.tried, (std::vector<std::string>{path("missing")}));
}

TEST_F(AssetTreeTest, ExecutableFolderIsWhereThisTestRuns)
{
    const std::string folder = engine::executableFolder();
    ASSERT_FALSE(folder.empty());
    // Ties the test to its executable's file name: renaming the test program means changing this
    // string.
    EXPECT_TRUE(fs::exists(fs::path(folder) / "engine_platform_tests"));
}

} // namespace
