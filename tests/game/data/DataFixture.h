/*
 * Gives each test its own store, save path, clock and log, so tests share no state through a file
 * or the time of day. SetUp fixes the clock and redirects the log before it makes the store;
 * TearDown drops the store first and then undoes the rest. reload() opens a second store on the
 * same path, so a test sees what reached the file and not what the first store still holds in
 * memory.
 */
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/data/GameConfigData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// A data store of its own with its save file in a fresh folder, a fixed wall clock and the log
// collected instead of printed.
class DataFixture : public ::testing::Test {
protected:
    // Wednesday 2026-12-23 10:00:00 in the test's time zone (UTC).
    static constexpr long kNow = 1798020000L;

    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // writable array.
        char pattern[] = "/tmp/ng-data-XXXXXX";
        folder = mkdtemp(pattern);
        engine::WallClock::setFixed(kNow);
        // The sink holds a pointer to this fixture, so TearDown must put the old one back before
        // the fixture is gone.
        previousSink = engine::setLogSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
        data = std::make_unique<GameConfigData>();
        data->setSaveFilePath(savePath());
    }

    void TearDown() override
    {
        data.reset();
        engine::setLogSink(previousSink);
        engine::WallClock::release();
        std::filesystem::remove_all(folder);
    }

    std::string savePath() const { return folder + "/" + GameConfigData::kSaveFileName; }

    // A second store reading what the first one saved.
    std::unique_ptr<GameConfigData> reload()
    {
        auto fresh = std::make_unique<GameConfigData>();
        fresh->setSaveFilePath(savePath());
        fresh->initData();
        return fresh;
    }

    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void writeFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order; sorting lets tests compare by position.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
    std::vector<std::string> log;
    engine::LogSink previousSink;
    std::unique_ptr<GameConfigData> data;
};
