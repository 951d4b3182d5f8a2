#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/describe.h"

// Statistics and leaderboards.

namespace protocol {

inline constexpr const char* kStatTotalFans = "TotalFans";
inline constexpr int kStatisticNameMaxLength = 64;  // [A-Za-z0-9_]+
inline constexpr int kMaxStatisticsPerUpdate = 16;
inline constexpr int kLeaderboardDefaultResults = 50;
inline constexpr int kLeaderboardMaxResults = 100;

// One statistic value: 32-bit signed integer.
struct StatisticValue {
    std::string name;
    std::int32_t value = 0;
    template <class V>
    void describe(V& v) {
        v.req("name", name);
        v.req("value", value);
    }
};

// POST routes::kUpdateStatistics: each statistic keeps the highest value ever sent (a lower one
// changes nothing). Reply: the stored values after the update.
struct UpdateStatisticsRequest {
    std::vector<StatisticValue> statistics;
    template <class V>
    void describe(V& v) {
        v.req("statistics", statistics);
    }
};

struct StatisticsResponse {
    std::vector<StatisticValue> statistics;
    template <class V>
    void describe(V& v) {
        v.req("statistics", statistics);
    }
};

// POST routes::kGetStatistics: the session's own values (only `names` when given).
struct GetStatisticsRequest {
    std::vector<std::string> names;
    template <class V>
    void describe(V& v) {
        v.opt("names", names);
    }
};

// Request of all four boards:
//  - kLeaderboardGlobal: every player with a value, from startPosition (0-based).
//  - kLeaderboardAround: the global board centred on the session's player.
//  - kLeaderboardFriends: the player plus their social friends who play this title, from
//    startPosition; positions count within that board.
//  - kLeaderboardFriendsAround: the friends board centred on the player.
// "Around" boards ignore startPosition. maxResults: 1..kLeaderboardMaxResults (default 50).
// Order: value descending, then the time the value was reached ascending, then account id
// ascending. A player without a value appears in their own "around" and friends boards with
// value 0, ranked after everyone who has one.
struct LeaderboardRequest {
    std::string statisticName = kStatTotalFans;
    std::int32_t startPosition = 0;
    std::int32_t maxResults = kLeaderboardDefaultResults;
    template <class V>
    void describe(V& v) {
        v.opt("statisticName", statisticName);
        v.opt("startPosition", startPosition);
        v.opt("maxResults", maxResults);
    }
};

struct LeaderboardEntry {
    std::string accountId;
    std::int32_t position = 0;  // 0-based
    std::string displayName;    // may be empty
    std::string avatarUrl;      // may be empty
    std::int32_t value = 0;
    template <class V>
    void describe(V& v) {
        v.req("accountId", accountId);
        v.req("position", position);
        v.req("displayName", displayName);
        v.req("avatarUrl", avatarUrl);
        v.req("value", value);
    }
};

struct LeaderboardResponse {
    std::vector<LeaderboardEntry> entries;
    template <class V>
    void describe(V& v) {
        v.req("entries", entries);
    }
};

}  // namespace protocol
