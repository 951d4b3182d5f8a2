// The pool that lends the SQLite readers: objects go to waiting threads in the order they came
// (a thread that gives one back and asks again queues behind the others), every thread gets its
// turns under heavy contention, and no object is ever lent to two threads at once.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "server/storage/fair_pool.h"

namespace server::storage {
namespace {

struct Item {
    std::atomic<int> holders{0};
};

void waitUntilQueued(const FairPool<Item>& pool, std::size_t n) {
    while (pool.waiting() < n)
        std::this_thread::yield();
}

TEST(FairPool, FreeObjectsAreLentAtOnceLastReturnedFirst) {
    std::array<Item, 3> items;
    FairPool<Item> pool;
    for (auto& item : items)
        pool.add(&item);
    Item* a = pool.acquire();
    Item* b = pool.acquire();
    Item* c = pool.acquire();
    EXPECT_EQ(pool.waiting(), 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    pool.release(b);
    EXPECT_EQ(pool.acquire(), b);
    pool.release(a);
    pool.release(b);
    pool.release(c);
}

// Every thread queues before the first object comes back; each takes two turns, giving the
// object back between them. First come, first served means the first round is in queue order
// and nobody gets a second turn before everyone had a first (a thread that gives an object back
// and asks again at once must not take it back ahead of the waiters).
TEST(FairPool, WaitersAreServedInArrivalOrderAndAReturningThreadQueuesBehindThem) {
    for (const int objects : {1, 3}) {
        constexpr int kThreads = 16;
        std::vector<Item> items(objects);
        FairPool<Item> pool;
        std::vector<Item*> held;
        for (auto& item : items)
            pool.add(&item);
        for (int i = 0; i < objects; ++i)
            held.push_back(pool.acquire());

        std::mutex orderMutex;
        std::vector<int> order;
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (int turn = 0; turn < 2; ++turn) {
                    Item* item = pool.acquire();
                    {
                        std::lock_guard lock(orderMutex);
                        order.push_back(t);
                    }
                    pool.release(item);
                }
            });
            waitUntilQueued(pool, static_cast<std::size_t>(t) + 1);
        }
        // One object goes round the queue; the others stay here so the turns follow one another.
        pool.release(held.back());
        held.pop_back();
        for (auto& t : threads)
            t.join();
        for (Item* item : held)
            pool.release(item);

        ASSERT_EQ(order.size(), 2u * kThreads) << objects << " objects";
        for (int t = 0; t < kThreads; ++t)
            EXPECT_EQ(order[t], t) << objects << " objects, turn " << t;
        std::vector<int> second(order.begin() + kThreads, order.end());
        std::sort(second.begin(), second.end());
        for (int t = 0; t < kThreads; ++t)
            EXPECT_EQ(second[t], t) << objects << " objects: a thread went twice in one round";
    }
}

// Many threads hammer a few objects. None is held by two at once, every turn completes (a lost
// hand-off would hang here), and while a thread queues every other one is served at most once
// ahead of it: nobody is passed over, however the threads are scheduled.
TEST(FairPool, ManyContendingThreadsEachGetEveryTurnWithoutBeingPassedOver) {
    constexpr int kThreads = 32;
    constexpr int kObjects = 4;
    constexpr int kTurns = 3000;
    std::vector<Item> items(kObjects);
    FairPool<Item> pool;
    for (auto& item : items)
        pool.add(&item);

    std::atomic<int> inUse{0};
    std::atomic<int> doubleLent{0};
    std::atomic<int> overLent{0};
    std::atomic<std::int64_t> completed{0};
    std::vector<std::size_t> worstWait(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int turn = 0; turn < kTurns; ++turn) {
                std::size_t servedAhead = 0;
                Item* item = pool.acquire(&servedAhead);
                worstWait[t] = std::max(worstWait[t], servedAhead);
                if (item->holders.fetch_add(1) != 0) doubleLent.fetch_add(1);
                if (inUse.fetch_add(1) >= kObjects) overLent.fetch_add(1);
                inUse.fetch_sub(1);
                item->holders.fetch_sub(1);
                pool.release(item);
                completed.fetch_add(1);
            }
        });
    }
    for (auto& t : threads)
        t.join();

    EXPECT_EQ(completed.load(), std::int64_t{kThreads} * kTurns);
    EXPECT_EQ(doubleLent.load(), 0);
    EXPECT_EQ(overLent.load(), 0);
    EXPECT_EQ(pool.waiting(), 0u);
    EXPECT_LE(*std::max_element(worstWait.begin(), worstWait.end()), std::size_t{kThreads - 1});
}

}  // namespace
}  // namespace server::storage
