#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/server/load_runner.h"
#include "bench/server/player_keys.h"

namespace bench {

// The same operations as the reference, through zoomaloo-server's routes: score submission
// (statistics update, keeps the highest) and the global-top, around-player and friends boards.
class HttpLoad {
  public:
    HttpLoad(std::string host, std::uint16_t port, std::string titleId, Population population);

    // Logs in every active player (seeded device ids, no account creation) and keeps their
    // session tickets. Not timed. Throws when a login fails: the store was not seeded.
    void logIn(int threads);

    LoadWorkerFactory submitScore() const;
    LoadWorkerFactory globalTop() const;
    LoadWorkerFactory aroundPlayer() const;
    LoadWorkerFactory friendsBoard() const;

  private:
    LoadWorkerFactory post(std::string route,
                           std::string (*body)(std::int64_t player, std::uint64_t sequence)) const;

    std::string host_;
    std::uint16_t port_;
    std::string titleId_;
    Population population_;
    std::vector<std::string> authorization_;  // "Bearer <ticket>" per active player
};

}  // namespace bench
