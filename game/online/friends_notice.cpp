/*
 * Repeats a check that uploads the player's best and, when a friend's stored score is close
 * enough, raises a banner about that friend. testFriendLeaderBoard is the timed entry; it
 * refreshes the backend and hands over to SocialFriendsScore, which fills and shows the banner.
 * onlyOnceDisplay is set there and cleared by OffContainer, so the two share the banner's shown
 * state.
 */
#include "game/online/friends_notice.h"

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/store/settings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/online/backend_manager.h"
#include "game/online/social_manager.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"
#include "game/shell/audio_manager.h"
#include "game/shell/screen_motion.h"

namespace zoomaloo {

namespace {
constexpr float kCheckEvery = 6;
constexpr float kShownFor = 20;
constexpr int kReach = 300;
}  // namespace

// The first check is due without delay, so the container is hidden before the timer is set up.
void FriendsNotice::start() {
    if (FrientsdataContainer) FrientsdataContainer->setActive(false);
    invokeRepeating("testFriendLeaderBoard", 0, kCheckEvery, [this] { testFriendLeaderBoard(); });
}

float FriendsNotice::fansCounter() const {
    return LevelManager::Instance ? LevelManager::Instance->fansCounter : 0.0f;
}

// A run at 120.7 fans is floored to 120, so a stored score of 419 is within reach and 420 is not.
// With no stored score the default of 0 passes.
bool FriendsNotice::friendWithinReach() const {
    const int friendScore = Constants::Instance().store().getInt("Friend Score", 0);
    return friendScore < static_cast<int>(std::floor(fansCounter())) + kReach;
}

void FriendsNotice::testFriendLeaderBoard() {
    BackendManager* backend = BackendManager::instance;
    const bool social = SocialManager::instance && SocialManager::instance->isSocialLoggedIn;
    // Position 0 counts as having no place on the board. Nothing is uploaded or fetched unless all
    // these conditions hold.
    if (!backend || !social || !friendWithinReach() || backend->myleaderboardPosition == 0) return;
    Constants& c = Constants::Instance();
    c.SaveHighestFans(fansCounter());
    // Rounded up, so a best of 120.2 goes out as 121. The value is read back from Constants after
    // the save, not taken from the run's counter.
    backend->SaveFanCountOnBackend(static_cast<int>(std::ceil(c.GetHighestFans())));
    backend->GetFriendsScore();
    backend->GetSocialLeaderBoard();
    SocialFriendsScore();
}

void FriendsNotice::SocialFriendsScore() {
    BackendManager* backend = BackendManager::instance;
    if (!backend) return;
    const int position = backend->myleaderboardPosition;
    // The friend right above is found by place and then by id: a picture belongs to the friend
    // it was fetched for, whatever arrived before it.
    if (position == 0 || position > static_cast<int>(backend->socialFriendId.size())) return;
    // With a banner raised at 0 s, the checks at 6, 12 and 18 s stop here; OffContainer clears the
    // flag at 20 s and the check at 24 s can raise it again.
    if (!friendWithinReach() || onlyOnceDisplay) return;
    backend->GetFriendsScore();
    backend->GetSocialLeaderBoard();

    if (FrientsdataContainer) {
        FrientsdataContainer->setActive(true);
        motion::popIn(*FrientsdataContainer);
    }
    if (AudioManager::instance)
        AudioManager::instance->PlaySound(AudioManager::ClipType::bannerDown);
    onlyOnceDisplay = true;
    invoke("OffContainer", kShownFor, [this] { OffContainer(); });

    // Positions are 1-based and the list is 0-based: position 1 reads entry 0, and a position
    // equal to the list's size reads the last entry.
    const ImageData* picture = backend->FriendImage(backend->socialFriendId[position - 1]);
    if (UserProfilePic)
        UserProfilePic->setSprite(picture && !picture->MyImage.empty() ? picture->MyImage
                                                                       : defaultPicture);
    engine::Settings& s = Constants::Instance().store();
    if (SocialStatus) SocialStatus->setText(s.getString("Near Info"));
    if (SocialName) SocialName->setText(s.getString("My Name"));
    if (SocialScore) SocialScore->setText(std::to_string(s.getInt("My Score", 0)) + "Fans");
}

void FriendsNotice::OffContainer() {
    if (FrientsdataContainer) FrientsdataContainer->setActive(false);
    onlyOnceDisplay = false;
}

void FriendsNotice::inspect(engine::Inspector& in) {
    in.field("onlyOnceDisplay", onlyOnceDisplay);
    in.op("testFriendLeaderBoard", [this] { testFriendLeaderBoard(); });
    in.op("SocialFriendsScore", [this] { SocialFriendsScore(); });
    in.op("OffContainer", [this] { OffContainer(); });
}

void FriendsNotice::remapReferences(const engine::CloneMap& map) {
    FrientsdataContainer = map.remap(FrientsdataContainer);
    UserProfilePic = map.remap(UserProfilePic);
    SocialStatus = map.remap(SocialStatus);
    SocialName = map.remap(SocialName);
    SocialScore = map.remap(SocialScore);
}

}  // namespace zoomaloo
