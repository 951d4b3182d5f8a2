// BackendManager: the global board, the friends board around the player (the in-run notice's
// settings) and the friends board from the top with the friends' pictures.
#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/store/settings.h"
#include "game/online/backend_guard.h"
#include "game/online/backend_manager.h"
#include "services/social/social_network.h"

namespace zoomaloo {

namespace {
// The three board requests below all name this statistic, so a change here moves the global board
// and both friends boards together.
constexpr const char* kStatistic = "TotalFans";
constexpr int kGlobalRows = 50;
constexpr int kFriendsAround = 100;
}  // namespace

// With no client or login the callback runs before this method returns; otherwise it runs from the
// reply, so a caller must be ready for both. The reply is wrapped with whileAlive and not with
// guarded: a login or logout in between does not drop it, and only the end of the manager leaves
// the callback uncalled.
void BackendManager::GetLeaderboard(
    std::function<void(std::optional<std::vector<LBRowData>>)> callback) {
    services::BackendService* client = backend();
    if (!client || !IsLoggedIn) {
        if (callback) callback(std::nullopt);
        return;
    }
    client->getLeaderboard(
        kStatistic, 0, kGlobalRows,
        whileAlive(alive_, [callback = std::move(callback)](
                               services::BackendResult<std::vector<protocol::LeaderboardEntry>> r) {
            if (!r) {
                spdlog::error("GetLeaderboard failed. {}", r.error().describe());
                if (callback) callback(std::nullopt);
                return;
            }
            std::vector<LBRowData> rows;
            rows.reserve(r.value().size());
            // Positions count from 0 and the rows from 1, so position 0 becomes row 1 and position
            // 49 row 50. An entry with no display name shows its account id, so no row is blank.
            for (const auto& e : r.value())
                rows.push_back({e.accountId, e.position + 1,
                                e.displayName.empty() ? e.accountId : e.displayName, e.value});
            if (callback) callback(std::move(rows));
        }));
}

// Hands nothing back: the outcome is left in the settings store under the keys written below,
// where the in-run notice finds it.
void BackendManager::GetFriendsScore() {
    services::BackendService* client = backend();
    if (!client || !IsLoggedIn) return;
    client->getFriendsLeaderboardAroundPlayer(
        kStatistic, kFriendsAround,
        guarded(
            [this](services::BackendResult<std::vector<protocol::LeaderboardEntry>> r) {
                // A failed request leaves the keys from the last good reply as they were.
                if (!r) return;
                const auto& entries = r.value();
                engine::Settings& s = store();
                // The player is found by account id: a name match would take every unnamed
                // friend for the player when the player has no name either.
                for (std::size_t i = 0; i < entries.size(); ++i) {
                    if (entries[i].accountId != backendId) continue;
                    // Position is the rank among the friends, while i is only the place in the
                    // returned window, so the top is told by position and not by i == 0.
                    if (entries[i].position == 0) {
                        s.setString("My Name", entries[i].displayName);
                        s.setInt("My Score", entries[i].value);
                        s.setString("Near Info", "ON TOP IN SOCIAL FRIENDS");
                    } else if (i > 0) {
                        // The row above is the neighbour with the better rank: with the player at
                        // i = 3 and 500 in row 2, both score keys become 500. The i > 0 test keeps
                        // the index from running below the list; a player who is first in the
                        // window without position 0 changes none of the keys.
                        const auto& above = entries[i - 1];
                        s.setString("My Name", above.displayName);
                        s.setInt("My Score", above.value);
                        s.setInt("Friend Score", above.value);
                        s.setString("Near Info", "NEAR TO SOCIAL FRIENDS");
                    }
                }
                s.flush();
            },
            true));
}

// Rebuilds the friends cache from one reply. Names, scores and ids are parallel lists, where index
// p is the same friend in all three; leaderboardImage is not parallel, since a friend without a
// picture has no entry in it.
void BackendManager::GetSocialLeaderBoard() {
    services::BackendService* client = backend();
    if (!client || !IsLoggedIn) return;
    client->getFriendsLeaderboard(
        kStatistic, 0, protocol::kLeaderboardDefaultResults,
        guarded(
            [this](services::BackendResult<std::vector<protocol::LeaderboardEntry>> r) {
                if (!r) return;
                // Clearing waits until the reply is known to be good, so a failed refresh keeps
                // the old board on show.
                leaderboardImage.clear();
                socialFriendName.clear();
                socialfriendScore.clear();
                socialFriendId.clear();
                const auto& entries = r.value();
                for (std::size_t p = 0; p < entries.size(); ++p) {
                    const auto& e = entries[p];
                    socialFriendName.push_back(e.displayName);
                    socialfriendScore.push_back(e.value);
                    // The id must be in the list before the picture is asked for: a cached picture
                    // is stored inside that call, and it is dropped when its id is not found.
                    socialFriendId.push_back(e.accountId);
                    if (!e.avatarUrl.empty())
                        fetchFriendPicture(e.avatarUrl, static_cast<int>(p), e.accountId);
                    // This is the index into the lists above, counted from 0, so the player in the
                    // first row gets 0.
                    if (e.accountId == backendId) myleaderboardPosition = static_cast<int>(p);
                }
            },
            true));
}

// An address seen before gives its sprite at once; a new one is downloaded, registered as a sprite
// and remembered. Without a social service, or after a failed download, the friend simply has no
// entry and FriendImage answers null.
void BackendManager::fetchFriendPicture(const std::string& address, int index,
                                        const std::string& accountId) {
    auto store = [this, index, accountId](const std::string& sprite) {
        // A picture belongs to the friend it was fetched for; a newer board may have moved
        // that friend, so the index is taken from where the id stands now.
        auto it = std::find(socialFriendId.begin(), socialFriendId.end(), accountId);
        if (it == socialFriendId.end()) return;
        // Example: C's picture is requested from board A, B, C at index 2, and the board C, A, B
        // arrives first; the picture is then stored with index 0.
        const int now = static_cast<int>(it - socialFriendId.begin());
        // Two refreshes can each bring a picture for the same friend. Removing the earlier entry
        // first keeps one per account id, with the latest sprite.
        std::erase_if(leaderboardImage,
                      [&](const ImageData& d) { return d.accountId == accountId; });
        leaderboardImage.push_back({now, accountId, sprite});
        std::sort(leaderboardImage.begin(), leaderboardImage.end(),
                  [](const ImageData& a, const ImageData& b) { return a.Index < b.Index; });
        (void)index;
    };
    if (auto cached = pictureByAddress_.find(address); cached != pictureByAddress_.end()) {
        store(cached->second);
        return;
    }
    auto* social = engine::findService<services::SocialNetwork>(world());
    if (!social) return;
    social->fetchPicture(address,
                         guarded(
                             [this, address, store](services::BackendResult<services::Picture> r) {
                                 if (!r) {
                                     spdlog::error("backend: friend picture {} not loaded: {}",
                                                   address, r.error().describe());
                                     return;
                                 }
                                 const std::string sprite =
                                     "avatars/" + std::to_string(pictureByAddress_.size());
                                 if (auto* render = world().system<engine::RenderSystem>()) {
                                     engine::SpriteSource src;
                                     src.name = sprite;
                                     src.size = {1, 1};
                                     // The reply ends with this handler, so the sprite source gets
                                     // its own shared copy of the bytes.
                                     src.bytes = std::make_shared<const std::string>(
                                         r.value().bytes.begin(), r.value().bytes.end());
                                     render->context().sprites().add(std::move(src));
                                 }
                                 pictureByAddress_[address] = sprite;
                                 store(sprite);
                             },
                             true));
}

// The pointer leads into leaderboardImage and holds only until that list next changes; a refresh,
// an arriving picture or a logout can each invalidate it. Look it up again instead of keeping it.
const ImageData* BackendManager::FriendImage(const std::string& accountId) const {
    for (const ImageData& d : leaderboardImage)
        if (d.accountId == accountId) return &d;
    return nullptr;
}

}  // namespace zoomaloo
