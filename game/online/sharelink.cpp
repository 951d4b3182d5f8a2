#include "game/online/sharelink.h"

#include <spdlog/spdlog.h>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "game/online/analytics.h"
#include "game/online/backend_manager.h"
#include "game/online/online_seams.h"
#include "game/shell/screen_motion.h"
#include "services/social/social_network.h"

namespace zoomaloo {

void sharelink::shareNativeLink() {
    analytics::logEvent("Share App", analytics::kSceneName, analytics::kMenuScene);
    lastSharedText = std::string(kShareText) + kStorePage;
    // The desktop has no share sheet of its own: the link goes to the social network when the
    // player is logged in there, and is shown in the alert either way so it can be passed on.
    auto* social = engine::findService<services::SocialNetwork>(world());
    if (social && social->loggedIn()) {
        protocol::SocialShareRequest request;
        request.url = kStorePage;
        request.title = kShareTitle;
        request.description = kShareText;
        social->shareLink(std::move(request), [](services::BackendResult<std::string> r) {
            if (!r) spdlog::error("share: {}", r.error().describe());
        });
    }
    if (!online_seams::showAlert(kShareTitle, lastSharedText))
        spdlog::info("share: {}", lastSharedText);
}

void sharelink::openLeaderboard() {
    if (!LeaderboardGO) return;
    LeaderboardGO->setActive(true);
    motion::popIn(*LeaderboardGO);
}

void sharelink::testFriendLeaderBoard() {
    if (BackendManager::instance) BackendManager::instance->GetFriendsScore();
}

void sharelink::inspect(engine::Inspector& in) {
    in.field("lastSharedText", lastSharedText);
    in.op("shareNativeLink", [this] { shareNativeLink(); });
    in.op("openLeaderboard", [this] { openLeaderboard(); });
}

void sharelink::remapReferences(const engine::CloneMap& map) {
    LeaderboardGO = map.remap(LeaderboardGO);
}

}  // namespace zoomaloo
