#pragma once

#include <cstdint>
#include <string>

#include "bench/server/load_runner.h"
#include "bench/server/player_keys.h"

namespace bench {

// The reference: the same board kept in one sorted set of the key-value store, read and written
// with its native commands, one request in flight per connection like the HTTP clients.
class RedisReference {
  public:
    RedisReference(std::string host, std::uint16_t port, Population population);

    // Fills the sorted set with every player's score (pipelined, many members per command).
    void seed() const;

    // ZADD GT: keeps the higher score, as the server's statistics update does.
    LoadWorkerFactory submitScore() const;
    // ZREVRANGE 0 49 WITHSCORES.
    LoadWorkerFactory globalTop() const;
    // ZREVRANK, then ZREVRANGE of the ten entries around it.
    LoadWorkerFactory aroundPlayer() const;
    // ZMSCORE of the player and its friends, ranked by the client.
    LoadWorkerFactory friendsBoard() const;

  private:
    std::string host_;
    std::uint16_t port_;
    Population population_;
};

}  // namespace bench
