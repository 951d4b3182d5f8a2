// The listener's worker pool: every job runs once, join() runs what was queued (jobs posted by
// jobs included), one thread keeps the order of arrival.
#include <atomic>
#include <memory>
#include <semaphore>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/http/worker_pool.h"

namespace server::http {
namespace {

TEST(WorkerPool, EveryJobPostedFromSeveralThreadsRunsOnceBeforeJoinReturns) {
    for (const std::size_t threads : {1u, 2u, 8u}) {
        constexpr int kPosters = 4;
        constexpr int kJobsEach = 2000;
        // One counter for each of the 8000 jobs: a single total could hide one job lost and
        // another run twice.
        std::vector<std::atomic<int>> runs(kPosters * kJobsEach);
        WorkerPool pool(threads);
        std::vector<std::thread> posters;
        for (int p = 0; p < kPosters; ++p) {
            posters.emplace_back([&, p] {
                for (int i = 0; i < kJobsEach; ++i)
                    pool.post([&runs, id = p * kJobsEach + i] { runs[id].fetch_add(1); });
            });
        }
        // The posters end first, so no job is posted once join() has begun.
        for (auto& t : posters)
            t.join();
        pool.join();
        int wrong = 0;
        for (const auto& r : runs)
            wrong += r.load() != 1;
        EXPECT_EQ(wrong, 0) << threads << " threads";
    }
}

TEST(WorkerPool, JoinRunsJobsThatJobsPost) {
    WorkerPool pool(3);
    std::atomic<int> depth{0};
    std::function<void()> next = [&] {
        // fetch_add gives the value before the addition, so jobs 1 to 499 each post another and
        // the 500th ends the chain.
        if (depth.fetch_add(1) + 1 < 500) pool.post(next);
    };
    pool.post(next);
    pool.join();
    EXPECT_EQ(depth.load(), 500);
}

TEST(WorkerPool, JobsQueuedWhileEveryThreadIsBusyRunWhenOneIsFree) {
    WorkerPool pool(2);
    // Both semaphores start at 0: a job reports through started, then holds its thread at the
    // gate.
    std::counting_semaphore<2> gate{0};
    std::counting_semaphore<2> started{0};
    for (int i = 0; i < 2; ++i) {
        pool.post([&] {
            started.release();
            gate.acquire();
        });
    }
    started.acquire();
    started.acquire();  // both threads are held now
    std::atomic<int> ran{0};
    for (int i = 0; i < 100; ++i)
        pool.post([&] { ran.fetch_add(1); });
    // This cannot fail by timing, since both threads wait at the gate until it is released.
    EXPECT_EQ(ran.load(), 0);
    // The gate has to open before join(), which would otherwise wait forever for the two held
    // jobs.
    gate.release(2);
    pool.join();
    EXPECT_EQ(ran.load(), 100);
}

TEST(WorkerPool, OneThreadRunsJobsInTheOrderPosted) {
    // No lock is needed: one thread does all the appending, and the test reads only after join().
    std::vector<int> order;
    {
        WorkerPool pool(1);
        for (int i = 0; i < 1000; ++i)
            pool.post([&order, i] { order.push_back(i); });
        pool.join();
    }
    ASSERT_EQ(order.size(), 1000u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(WorkerPool, DestroyedWithoutJoinEndsItsThreadsAndFreesWhatJobsHeld) {
    // Moving the pointer into the job leaves the job as its only owner, so the weak pointer
    // expires exactly when the job is destroyed.
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    {
        WorkerPool pool(4);
        pool.post([h = std::move(held)] { (void)*h; });
    }
    // Run or dropped, the job and its captures are gone once the pool is.
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace server::http
