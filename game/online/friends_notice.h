#pragma once

#include "engine/core/component.h"
#include "engine/core/world_instance.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace zoomaloo {

// The in-run notice that the friend ranked just above is within 300 fans: every 6 s for as long
// as it lives it checks the friends board (uploading the best first), and shows the friend's
// picture, name and fans for 20 s, once at a time. One per scene, on the run canvas.
class FriendsNotice : public engine::Behaviour<FriendsNotice> {
  public:
    static inline engine::WorldInstance<FriendsNotice> instance;

    engine::GameObject* FrientsdataContainer = nullptr;
    engine::Image* UserProfilePic = nullptr;
    engine::Text* SocialStatus = nullptr;
    engine::Text* SocialName = nullptr;
    engine::Text* SocialScore = nullptr;
    bool onlyOnceDisplay = false;
    // The picture shown while the friend's own has not arrived.
    std::string defaultPicture = "ui/avatar_default";

    void onCreate() override { instance.claim(*this); }
    void onDestroy() override { instance.release(*this); }
    void start() override;
    void inspect(engine::Inspector& inspector) override;
    void remapReferences(const engine::CloneMap& map) override;

    void testFriendLeaderBoard();
    void SocialFriendsScore();
    void OffContainer();

  private:
    // The fans of the run under way (0 without a run controller).
    [[nodiscard]] float fansCounter() const;
    [[nodiscard]] bool friendWithinReach() const;
};

}  // namespace zoomaloo
