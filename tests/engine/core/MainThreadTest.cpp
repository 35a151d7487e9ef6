#include "engine/core/MainThread.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using engine::MainThread;

// Stands in for the frame loop: collects what is posted and runs it when told.
struct Loop {
    std::vector<MainThread::Task> queued;
    void install()
    {
        MainThread::setPoster([this](MainThread::Task task) { queued.push_back(std::move(task)); });
    }
    void runAll()
    {
        for (auto& task : queued) task();
        queued.clear();
    }
};

TEST(MainThread, TasksPostedBeforeAnyLoopWaitAndKeepTheirOrder)
{
    std::vector<std::string> ran;
    MainThread::post([&] { ran.push_back("early"); });
    std::thread worker([&] { MainThread::post([&] { ran.push_back("from a thread"); }); });
    worker.join();
    EXPECT_TRUE(ran.empty());

    Loop loop;
    loop.install();
    MainThread::post([&] { ran.push_back("late"); });
    loop.runAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "from a thread", "late"}));

    // Uninstalled (the loop is going away), tasks wait again for the next loop.
    MainThread::setPoster(nullptr);
    MainThread::post([&] { ran.push_back("after"); });
    EXPECT_TRUE(loop.queued.empty());
    Loop next;
    next.install();
    next.runAll();
    EXPECT_EQ(ran.back(), "after");
    MainThread::setPoster(nullptr);
}

} // namespace
