/*
 * Drives the two leaderboard tabs and the player's own rows. The global board reuses a pool of
 * rows made once in start and filled by LeaderboardFetchDone, while the friends board is destroyed
 * and rebuilt by LoadSocialFriendsList from the backend's lists. onEnable selects the global tab
 * and requests fresh data, and the toggle handlers switch the panels. The global reply can only
 * fill rows that start has already created.
 */
#include "game/online/leaderboard_manager.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/number_format.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/online/backend_manager.h"
#include "game/online/leaderboard_row.h"
#include "game/online/online_seams.h"
#include "game/online/social_manager.h"
#include "game/run/constants.h"
#include "game/shell/name_rules.h"

namespace zoomaloo {

namespace {
void setText(engine::Text* text, const std::string& value) {
    if (text) text->setText(value);
}
}  // namespace

void LeaderboardManager::onCreate() {
    instance.claim(*this);
}

void LeaderboardManager::onDestroy() {
    instance.release(*this);
}

// Falls back to 6 when there is no menu manager or its limit is zero or negative; a negative limit
// cast to size_t would become a huge length.
std::string LeaderboardManager::shownName(const std::string& name) const {
    const int max = MenuManager::instance ? MenuManager::instance->maxNameLength : 6;
    return cutName(name, static_cast<std::size_t>(max > 0 ? max : 6));
}

void LeaderboardManager::start() {
    // Guards against a second start adding the same listeners again, which would run each handler
    // twice per change.
    if (!handlersRegistered_) {
        handlersRegistered_ = true;
        if (globalLeaderboard)
            globalLeaderboard->onValueChanged().addListener(
                [this](bool on) { onGlobalToggle(on); });
        if (friendsLeaderboard)
            friendsLeaderboard->onValueChanged().addListener(
                [this](bool on) { onFriendsToggle(on); });
    }
    // The pool is built only while it is empty, so a repeated start does not double the rows.
    if (globalLeaderboard && globalLeaderboard->isOn() && rowPrefab && globalLeaderboardParent &&
        lbRows.empty()) {
        lbRows.reserve(totalRows);
        for (int i = 0; i < totalRows; ++i) {
            engine::GameObject& row = world().instantiate(*rowPrefab, globalLeaderboardParent);
            row.transform().setLocalScale({1, 1, 1});
            // Rows wait hidden until LeaderboardFetchDone has data for them, so a short board
            // shows no blank rows.
            row.setActive(false);
            if (auto* r = row.getComponent<LBRow>()) lbRows.push_back(r);
        }
    }
}

void LeaderboardManager::onEnable() {
    if (globalLeaderboard) globalLeaderboard->setIsOn(true);
    if ((!globalLeaderboard || globalLeaderboard->isOn()) && BackendManager::instance) {
        // The callback captures this, so it goes through whileAlive with the component's token
        // instead of being handed over bare.
        BackendManager::instance->GetLeaderboard(whileAlive(
            alive_,
            [this](std::optional<std::vector<LBRowData>> rows) { LeaderboardFetchDone(rows); }));
    }
    fillLocalPlayerRow();
    if (berriesCount) berriesCount->setText(engine::formatN0(Constants::Instance().TotalBerries()));
    if (BackendManager::instance) BackendManager::instance->GetFriendsScore();
}

// Shows what is known locally: the dots hold the rank's place until a global reply contains the
// player's own id, when LeaderboardFetchDone overwrites rank, score and medal. The name set here
// stays.
void LeaderboardManager::fillLocalPlayerRow() {
    if (!PlayerRow) return;
    setText(PlayerRow->rank, "....");
    // Rounded up to a whole number, then printed as an integer so that no decimals appear: 1234.2
    // is shown as 1235.
    const double best = std::ceil(static_cast<double>(Constants::Instance().GetHighestFans()));
    setText(PlayerRow->score, std::to_string(static_cast<long long>(best)));
    setText(PlayerRow->name,
            shownName(BackendManager::instance ? BackendManager::instance->BackendName()
                                               : std::string{}));
    PlayerRow->SetMedal(0);
}

void LeaderboardManager::LeaderboardFetchDone(const std::optional<std::vector<LBRowData>>& rows) {
    if (!rows) return;
    const std::string self = BackendManager::instance ? BackendManager::instance->backendId : "";
    // Stops at the shorter of the reply and the pool, so rows beyond the pool's size are ignored.
    for (std::size_t i = 0; i < rows->size() && i < lbRows.size(); ++i) {
        const LBRowData& data = (*rows)[i];
        LBRow& row = *lbRows[i];
        row.gameObject().setActive(true);
        setText(row.rank, std::to_string(data.rank) + ".");
        // The stripe follows the position on screen, while the medal follows the fetched rank. The
        // first row has i = 0 and takes the even background.
        row.SetBackground(i % 2 == 0);
        row.SetMedal(data.rank);
        setText(row.name, shownName(data.name));
        setText(row.score, std::to_string(data.score));
        // The empty check matters: without a backend id, a fetched row whose id is also empty
        // would be taken for the player.
        if (!self.empty() && data.backendID == self && PlayerRow) {
            setText(PlayerRow->rank, std::to_string(data.rank));
            setText(PlayerRow->score, std::to_string(data.score));
            PlayerRow->SetMedal(data.rank);
        }
    }
}

void LeaderboardManager::onGlobalToggle(bool on) {
    // Switching off needs no work here, since the tab that turns on sets both panels.
    if (!on) return;
    if (globalLeaderboardObj) globalLeaderboardObj->setActive(true);
    if (friendsLeaderboardObj) friendsLeaderboardObj->setActive(false);
}

void LeaderboardManager::onFriendsToggle(bool on) {
    if (!on) {
        // Leaving the tab drops its rows; they are built anew by LoadSocialFriendsList.
        clearSocialRows();
        return;
    }
    if (SocialManager::instance && SocialManager::instance->isSocialLoggedIn) {
        if (globalLeaderboardObj) globalLeaderboardObj->setActive(false);
        if (friendsLeaderboardObj) friendsLeaderboardObj->setActive(true);
        SocialManager::instance->GetFriendsPlayingThisGame();
        return;
    }
    // Without a login the choice is turned back to the global tab. The panels are also set
    // directly, so the result does not depend on the toggle reporting a change, which it need not
    // do if it was already on.
    if (globalLeaderboard) globalLeaderboard->setIsOn(true);
    if (globalLeaderboardObj) globalLeaderboardObj->setActive(true);
    if (friendsLeaderboardObj) friendsLeaderboardObj->setActive(false);
    // The log line stands in when the alert could not be shown.
    if (!online_seams::showAlert("Alert", "Please login to the social network"))
        spdlog::info("leaderboard: Please login to the social network");
}

void LeaderboardManager::clearSocialRows() {
    if (!socialLeaderboardParent) return;
    // A copy of the child list, so that destroying a child cannot disturb the loop. Everything
    // under the parent goes, including objects that never made it into socialLBRows.
    const std::vector<engine::GameObject*> children = socialLeaderboardParent->children();
    for (engine::GameObject* child : children)
        world().destroy(child);
    // Drops the pointers to the rows just destroyed.
    socialLBRows.clear();
}

// The backend's names, scores and ids are parallel lists joined by index, and the names decide how
// many rows there are. With three names and two scores, the third friend shows 0.
void LeaderboardManager::LoadSocialFriendsList() {
    BackendManager* backend = BackendManager::instance;
    if (!backend || !rowPrefab || !socialLeaderboardParent) return;
    // Clearing first lets this be called repeatedly without stacking a second set of rows.
    clearSocialRows();
    for (std::size_t i = 0; i < backend->socialFriendName.size(); ++i) {
        engine::GameObject& object = world().instantiate(*rowPrefab, socialLeaderboardParent);
        object.transform().setLocalScale({1, 1, 1});
        object.setActive(true);
        LBRow* row = object.getComponent<LBRow>();
        // An object without an LBRow is left out of the list but stays under the parent, where
        // clearSocialRows still finds it.
        if (!row) continue;
        socialLBRows.push_back(row);
        // The rank is the place in the cached list, so the board relies on the order in which the
        // backend keeps it; nothing is sorted here.
        const std::string rank = std::to_string(i + 1);
        const std::string& name = backend->socialFriendName[i];
        const int score = i < backend->socialfriendScore.size() ? backend->socialfriendScore[i] : 0;
        const std::string id = i < backend->socialFriendId.size() ? backend->socialFriendId[i] : "";
        setText(row->rank, rank);
        setText(row->name, name);
        setText(row->score, std::to_string(score));
        row->SetMedal(0);
        row->SetBackground(i % 2 == 0);
        const ImageData* picture = backend->FriendImage(id);
        // An empty name hides the avatar, which covers both a missing picture and one that could
        // not be shown.
        row->SetAvatar(picture ? picture->MyImage : std::string{});
        // The player is found by id: an empty name would match every unnamed friend.
        if (SocialPlayerRow && !id.empty() && id == backend->backendId) {
            setText(SocialPlayerRow->rank, rank);
            setText(SocialPlayerRow->name, name);
            setText(SocialPlayerRow->score, std::to_string(score));
            SocialPlayerRow->SetMedal(0);
        }
    }
}

void LeaderboardManager::ShowBannerOnScore() {
    // The banner belongs to the advertising part; nothing to show without it.
}

void LeaderboardManager::inspect(engine::Inspector& in) {
    in.op("LoadSocialFriendsList", [this] { LoadSocialFriendsList(); });
    // The tabs, as a tap on them does.
    in.op("ShowGlobal", [this] {
        if (globalLeaderboard) globalLeaderboard->setIsOn(true);
    });
    in.op("ShowFriends", [this] {
        if (friendsLeaderboard) friendsLeaderboard->setIsOn(true);
    });
}

void LeaderboardManager::remapReferences(const engine::CloneMap& map) {
    globalLeaderboardParent = map.remap(globalLeaderboardParent);
    socialLeaderboardParent = map.remap(socialLeaderboardParent);
    PlayerRow = map.remap(PlayerRow);
    SocialPlayerRow = map.remap(SocialPlayerRow);
    berriesCount = map.remap(berriesCount);
    globalLeaderboard = map.remap(globalLeaderboard);
    friendsLeaderboard = map.remap(friendsLeaderboard);
    globalLeaderboardObj = map.remap(globalLeaderboardObj);
    friendsLeaderboardObj = map.remap(friendsLeaderboardObj);
}

}  // namespace zoomaloo
