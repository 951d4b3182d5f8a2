#pragma once

#include "protocol/leaderboard.h"
#include "server/domain/context.h"

namespace server::domain {

// Keeps the highest value of each statistic sent; answers the stored values.
[[nodiscard]] protocol::StatisticsResponse updateStatistics(
    Context& ctx, const Session& s, const protocol::UpdateStatisticsRequest& req);
[[nodiscard]] protocol::StatisticsResponse getStatistics(Context& ctx, const Session& s,
                                                         const protocol::GetStatisticsRequest& req);

// The boards (see protocol::LeaderboardRequest). Order: value desc, reached_at asc, account id
// asc; a position is the number of rows ranking ahead, counted on the statistics_rank index.
[[nodiscard]] protocol::LeaderboardResponse globalBoard(Context& ctx,
                                                        const protocol::LeaderboardRequest& req);
[[nodiscard]] protocol::LeaderboardResponse aroundBoard(Context& ctx, const Session& s,
                                                        const protocol::LeaderboardRequest& req);
[[nodiscard]] protocol::LeaderboardResponse friendsBoard(Context& ctx, const Session& s,
                                                         const protocol::LeaderboardRequest& req,
                                                         bool aroundPlayer);

}  // namespace server::domain
