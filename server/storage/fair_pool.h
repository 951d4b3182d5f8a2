#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

namespace server::storage {

// A fixed set of objects (connections) lent to one thread at a time, handed out first come,
// first served: a returned object goes straight to the thread that has waited longest, and a
// thread that arrives while others wait queues behind them even if an object is free that
// instant. (With one shared condition variable a newcomer could take a freed object before the
// woken waiter got the lock, so under load some requests waited many turns and the tail grew.)
// Each waiter sleeps on a signal of its own and is given its object under the lock, so a
// hand-off wakes exactly one thread and none can be lost. Free objects are lent last-returned
// first, which keeps the busy ones warm.
template <class T>
class FairPool {
  public:
    FairPool() = default;
    FairPool(const FairPool&) = delete;
    FairPool& operator=(const FairPool&) = delete;

    // Adds an object to lend; before the pool is shared, or to grow it (a waiter gets it).
    void add(T* item) { release(item); }

    // Blocks until this thread's turn; never returns null. `servedAhead`, when given, gets the
    // number of other threads lent an object while this one queued (0 when one was free).
    T* acquire(std::size_t* servedAhead = nullptr) {
        std::unique_lock lock(mutex_);
        if (head_ == nullptr && !free_.empty()) {
            T* item = free_.back();
            free_.pop_back();
            ++lent_;
            if (servedAhead != nullptr) *servedAhead = 0;
            return item;
        }
        Waiter me;
        me.lentWhenQueued = lent_;
        if (tail_ != nullptr) {
            tail_->next = &me;
        } else {
            head_ = &me;
        }
        tail_ = &me;
        ++waiting_;
        me.wake.wait(lock, [&me] { return me.item != nullptr; });
        if (servedAhead != nullptr) *servedAhead = me.servedAhead;
        return me.item;
    }

    void release(T* item) {
        std::lock_guard lock(mutex_);
        Waiter* first = head_;
        if (first == nullptr) {
            free_.push_back(item);
            return;
        }
        head_ = first->next;
        if (head_ == nullptr) tail_ = nullptr;
        --waiting_;
        first->servedAhead = lent_ - first->lentWhenQueued;
        ++lent_;
        first->item = item;
        // Signalled under the lock: the waiter lives on its own stack and may return (and be
        // gone) the moment the lock is free and it sees its object.
        first->wake.notify_one();
    }

    // Threads queued for an object now (for tests and logs).
    [[nodiscard]] std::size_t waiting() const {
        std::lock_guard lock(mutex_);
        return waiting_;
    }

  private:
    struct Waiter {
        std::condition_variable wake;
        T* item = nullptr;
        Waiter* next = nullptr;
        std::size_t lentWhenQueued = 0;
        std::size_t servedAhead = 0;
    };

    mutable std::mutex mutex_;
    std::vector<T*> free_;
    Waiter* head_ = nullptr;  // the longest waiter; a queue linked through the waiters' stacks
    Waiter* tail_ = nullptr;
    std::size_t waiting_ = 0;
    std::size_t lent_ = 0;  // lends so far; wraps harmlessly (only differences are read)
};

}  // namespace server::storage
