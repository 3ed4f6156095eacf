#include "app/core/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Runs a batch of Count items and returns how often each one ran.
std::vector<int> RunCounts(std::ptrdiff_t Count, int MaxThreads)
{
    std::vector<std::atomic<int>> runs(std::size_t(Count < 0 ? 0 : Count));
    ParallelFor(
        Count, [&](std::ptrdiff_t i) { runs[std::size_t(i)].fetch_add(1); }, MaxThreads);
    std::vector<int> out;
    for (const std::atomic<int>& r : runs)
        out.push_back(r.load());
    return out;
}

}  // namespace

TEST(Parallel, EveryItemRunsOnce)
{
    EXPECT_GE(ParallelThreads(), 1);
    for (std::ptrdiff_t count : {0, 1, 2, 3, 17, 361, 5000})
        for (int threads : {0, 1, 2, 8, 1000}) {
            const std::vector<int> runs = RunCounts(count, threads);
            for (std::size_t i = 0; i < runs.size(); ++i)
                ASSERT_EQ(runs[i], 1) << count << " items, " << threads << " threads, item " << i;
        }
    // No items at all, or fewer than none: nothing runs.
    bool ran = false;
    ParallelFor(-3, [&](std::ptrdiff_t) { ran = true; });
    EXPECT_FALSE(ran);
}

TEST(Parallel, OneThreadIsTheCaller)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<int> elsewhere{0};
    ParallelFor(
        200, [&](std::ptrdiff_t) { elsewhere += std::this_thread::get_id() != caller; }, 1);
    EXPECT_EQ(elsewhere.load(), 0);
}

TEST(Parallel, BatchesMeetingEachOtherRunOnTheirOwnThreads)
{
    // A batch inside a batch, and batches from several threads at once: each
    // finishes, with every item run once.
    std::atomic<int> inner{0};
    ParallelFor(64, [&](std::ptrdiff_t) { ParallelFor(10, [&](std::ptrdiff_t) { ++inner; }); });
    EXPECT_EQ(inner.load(), 640);

    std::atomic<int> total{0};
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t)
        callers.emplace_back([&] {
            for (int b = 0; b < 50; ++b)
                ParallelFor(100, [&](std::ptrdiff_t) { ++total; });
        });
    for (std::thread& t : callers)
        t.join();
    EXPECT_EQ(total.load(), 4 * 50 * 100);
}

TEST(Parallel, ExitEndsThePoolThreads)
{
    // Threads that never took part in a batch end at exit too; a watchdog
    // turns a hang into a failure.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(30);
            ParallelFor(
                10, [](std::ptrdiff_t) {}, 2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
