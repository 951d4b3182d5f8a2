#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/analytics.h"

namespace engine {
class Settings;
}

namespace zoomaloo {

// Every write the game owes the backend, kept in the store (key "OnlineOutbox") until the server
// took it, so nothing is lost offline, before a login, or when the game is killed. Values of one
// key replace each other (a statistic keeps its highest value), so each value is sent at most
// once; entries go out in the order they were first written. Every change is flushed to disk.
class OnlineOutbox {
  public:
    enum class Kind { Statistic, UserData, Event, SignUpMethod, DisplayName };

    struct Entry {
        Kind kind = Kind::UserData;
        std::uint64_t seq = 0;    // order of writing; a replaced value gets a new one
        std::string key;          // statistic name or user-data key
        std::string text;         // user-data value
        std::int64_t number = 0;  // statistic value
        protocol::AnalyticsEvent event;
    };

    // One request's worth: the run of entries of one kind at the head of the queue.
    struct Batch {
        Kind kind = Kind::UserData;
        std::vector<Entry> entries;
        [[nodiscard]] bool empty() const { return entries.empty(); }
    };

    // Analytics events kept at most; the oldest go first (logged) beyond it.
    static constexpr std::size_t kMaxEvents = 10000;
    static constexpr const char* kStoreKey = "OnlineOutbox";
    static constexpr const char* kUnreadableKey = "OnlineOutbox.unreadable";
    static constexpr const char* kRefusedKey = "OnlineOutbox.refused";

    // Reads the queue from `store`. An unreadable queue is kept under kUnreadableKey and the
    // queue starts empty.
    explicit OnlineOutbox(engine::Settings& store);

    void putStatistic(const std::string& name, std::int64_t value);
    void putUserData(const std::string& key, const std::string& value);
    void putEvent(protocol::AnalyticsEvent event);
    // The analytics sign-up-method property; a newer value replaces one not yet sent.
    void putSignUpMethod(const std::string& method);
    // The display name the player chose; a newer choice replaces one not yet sent.
    void putDisplayName(const std::string& name);
    // The chosen display name still waiting for the server's answer, if any.
    [[nodiscard]] const std::string* pendingDisplayName() const;

    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

    // The next request to send: user data and statistics at most `maxEntries` keys, events at
    // most a server batch, a display name alone. Events in it without an id get theirs now,
    // stored before it returns, so every later send of them carries the same ids.
    [[nodiscard]] Batch next(std::size_t maxEntries = 64);
    // The server took `batch`: its entries go, unless a newer value replaced them meanwhile.
    void acknowledge(const Batch& batch);
    // The server refused `batch` for good (bad value): its entries are moved to kRefusedKey, so
    // they stop blocking the queue and are still there to look at.
    void refuse(const Batch& batch);

  private:
    void save();
    Entry& append(Kind kind);

    engine::Settings& store_;
    std::vector<Entry> entries_;
    std::uint64_t nextSeq_ = 1;
};

}  // namespace zoomaloo
