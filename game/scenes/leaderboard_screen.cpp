/*
 * Builds two pieces of interface in code, the leaderboard dialog for the menu canvas and the
 * friend notice for the run canvas, and hands their parts to the components that fill them at run
 * time. The dialog is assembled top down: the social manager and its sign-in popup, the dialog's
 * root with its manager, then the tabs, the boards and the buttons. One helper lays out the
 * columns of both the list rows and the player's own rows, so the two stay alike. Parts are passed
 * on by address and captured by reference, so they have to live as long as the components and
 * buttons that use them.
 */
#include "game/scenes/leaderboard_screen.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "game/online/friends_notice.h"
#include "game/online/leaderboard_manager.h"
#include "game/online/leaderboard_row.h"
#include "game/online/sharelink.h"
#include "game/online/social_manager.h"
#include "game/scenes/login_address_dialog.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/shell_screens.h"
#include "game/shell/screen_motion.h"

namespace zoomaloo::scene {

namespace {

constexpr engine::Color kInk = engine::Color::rgba8(60, 40, 100);
// Height of a list row only; the player's own row has a taller plate of 110.
constexpr float kRowHeight = 96;

// Makes the text empty and bold; whoever fills the row writes the words later through the pointer
// kept in LBRow.
engine::Text& text(engine::GameObject& parent, const std::string& name, const engine::ui::Place& at,
                   float size, engine::TextAnchor align, engine::Color color = kInk) {
    engine::Text& t = engine::ui::makeText(parent, name, "", at, size, align, color);
    t.setFontStyle(engine::Text::FontStyle::Bold);
    return t;
}

// A row's parts on a plate: rank, medal, picture, name, fans. `width` is the plate's.
void fillRow(engine::GameObject& plate, LBRow& row, float width) {
    // Places count from the plate's centre, so this is its left edge: -550 for the 1100 wide list
    // row, -580 for the 1160 wide player row. The rank is then centred at -470 or -500, always 80
    // in from the edge.
    const float left = -width / 2;
    row.background = plate.getComponent<engine::Image>();
    row.rank = &text(plate, "Rank", {{0.5f, 0.5f}, {left + 80, 0}, {120, 70}}, 40,
                     engine::TextAnchor::MiddleCenter);
    row.medal = &engine::ui::makeImage(plate, "Medal", {{0.5f, 0.5f}, {left + 190, 2}, {66, 88}},
                                       engine::Color::white(), "ui/medal_gold");
    // The medal, like the picture below, starts inactive, so a row that nobody has filled yet
    // shows neither.
    row.medal->setPreserveAspect(true);
    row.medal->gameObject().setActive(false);
    row.avatar = &engine::ui::makeImage(plate, "Avatar", {{0.5f, 0.5f}, {left + 290, 0}, {76, 76}},
                                        engine::Color::white(), "ui/avatar_default");
    row.avatar->setPreserveAspect(true);
    engine::ui::makeImage(row.avatar->gameObject(), "Frame", {{0.5f, 0.5f}, {0, 0}, {84, 84}},
                          engine::Color::white(), "ui/leaderboard/picture_frame");
    row.avatar->gameObject().setActive(false);
    // 360 is where the name begins and 210 is half its width, as the box is placed by its middle.
    // On a list row it runs from -190 to 230.
    row.name = &text(plate, "Name", {{0.5f, 0.5f}, {left + 360 + 210, 0}, {420, 70}, {0.5f, 0.5f}},
                     40, engine::TextAnchor::MiddleLeft);
    // -left is the right edge, so the icon and the score keep their distance from that side. On a
    // list row the icon is centred at 300 and the score at 430, with its digits ending at 530, 20
    // short of the edge.
    engine::ui::makeImage(plate, "FanIcon", {{0.5f, 0.5f}, {-left - 250, 0}, {56, 56}},
                          engine::Color::white(), "ui/icon_fan");
    row.score = &text(plate, "Score", {{0.5f, 0.5f}, {-left - 120, 0}, {200, 70}}, 40,
                      engine::TextAnchor::MiddleRight);
    for (engine::Image* i : {row.medal, row.avatar})
        i->setRaycastTarget(false);
}

// The template has no parent to be placed under, so its rectangle and image are added by hand. The
// image has to come before fillRow, which reads it back from the plate as the row's background.
const engine::GameObject& makeRowTemplate(engine::World& world) {
    engine::GameObject& t = world.createTemplate("LeaderboardRow");
    auto& rt = t.addComponent<engine::RectTransform>();
    rt.setSizeDelta({1100, kRowHeight});
    auto& bg = t.addComponent<engine::Image>();
    bg.setSprite("ui/leaderboard/row_even");
    bg.setType(engine::Image::Type::Sliced);
    LBRow& row = t.addComponent<LBRow>();
    fillRow(t, row, 1100);
    return t;
}

// The plate hangs on the bottom edge of its board, centred 70 above it. With a height of 110 it
// covers 15 to 125, below the list, which starts at 180.
LBRow& makePlayerRow(engine::GameObject& panel, const std::string& name) {
    engine::Image& plate =
        engine::ui::makeImage(panel, name, {{0.5f, 0}, {0, 70}, {1160, 110}},
                              engine::Color::white(), "ui/leaderboard/row_player");
    plate.setType(engine::Image::Type::Sliced);
    LBRow& row = plate.gameObject().addComponent<LBRow>();
    fillRow(plate.gameObject(), row, 1160);
    // Even and odd rows get the same plate, so whichever of the two is picked, the player's row
    // keeps its own look.
    row.leaderboardElements.evenRow = row.leaderboardElements.oddRow = "ui/leaderboard/row_player";
    return row;
}

engine::Toggle& makeTab(engine::GameObject& panel, const std::string& name,
                        const std::string& label, float x, bool on, engine::ToggleGroup& group) {
    engine::Toggle& tab =
        engine::ui::makeToggle(panel, name, "", {{0.5f, 1}, {x, -125}, {360, 90}}, on);
    // Sharing one group makes the two tabs a choice of one instead of two separate switches.
    tab.setGroup(&group);
    // The plain toggle's box becomes the tab: the unselected plate, with the selected plate as
    // its check mark, both filling the tab.
    for (const char* path : {"Background", "Background/Checkmark"}) {
        // A part that the toggle lacks is skipped, so the tab then keeps the plain look for it.
        engine::GameObject* part = tab.gameObject().find(path);
        if (!part) continue;
        if (auto* img = part->getComponent<engine::Image>()) {
            // The path is turned into a string first because comparing two char pointers would
            // compare addresses, not letters.
            img->setSprite(std::string(path) == "Background" ? "ui/tab_unselected"
                                                             : "ui/tab_selected");
            img->setColor(engine::Color::white());
        }
        if (auto* r = part->getComponent<engine::RectTransform>()) r->stretch(0);
    }
    // The toggle's own label gives way to the centred title made next.
    if (engine::GameObject* l = tab.gameObject().find("Label")) l->setActive(false);
    engine::Text& t =
        engine::ui::makeText(tab.gameObject(), "Title", label, {{0.5f, 0.5f}, {0, 4}, {340, 80}},
                             40, engine::TextAnchor::MiddleCenter, engine::Color::white());
    t.setFontStyle(engine::Text::FontStyle::Bold);
    // The title covers most of the tab, so it must let taps through to the toggle.
    t.setRaycastTarget(false);
    return tab;
}

// Both boards take the same place on the panel, so the caller has to keep one of them hidden.
engine::GameObject& makeBoard(engine::GameObject& panel, const std::string& name) {
    engine::GameObject& board =
        engine::ui::makeElement(panel, name, {{0.5f, 0.5f}, {0, -60}, {1200, 700}});
    // The list takes the upper 520 of the board's 700 units and leaves 180 for the player's row.
    // Its backdrop is fully transparent, and its name is how the builder finds it again.
    engine::ScrollRect& list = engine::ui::makeScrollList(
        board, "Rows", {{0.5f, 0.5f}, {0, 90}, {1180, 520}}, 10, engine::Color{1, 1, 1, 0});
    (void)list;
    return board;
}

}  // namespace

void buildLeaderboardScreen(engine::World& world, engine::GameObject& menuCanvas) {
    // The manager gets an object of its own, outside the dialog, so closing the leaderboard does
    // not switch it off.
    auto& social = world.createObject("SocialManager").addComponent<SocialManager>();
    social.loginAddressPopup = &buildLoginAddressDialog(world);

    engine::GameObject& panel =
        makeDialog(menuCanvas, "LeaderboardScreen", {1320, 900}, "Leaderboard");
    // makeDialog returns the inner panel; its parent is the whole dialog, which is what gets
    // opened and closed.
    engine::GameObject& root = *panel.parent();
    auto& board = root.addComponent<LeaderboardManager>();
    board.rowPrefab = &makeRowTemplate(world);

    auto& group = panel.addComponent<engine::ToggleGroup>();
    // Global starts selected, which has to agree with the friends board being the one hidden
    // below.
    board.globalLeaderboard = &makeTab(panel, "GlobalTab", "Global", -200, true, group);
    board.friendsLeaderboard = &makeTab(panel, "FriendsTab", "Friends", 200, false, group);

    engine::GameObject& global = makeBoard(panel, "GlobalBoard");
    engine::GameObject& friends = makeBoard(panel, "FriendsBoard");
    friends.setActive(false);
    board.globalLeaderboardObj = &global;
    board.friendsLeaderboardObj = &friends;
    // Gives the object inside the scroll list that the row copies go under. It counts on makeBoard
    // naming the list "Rows".
    auto content = [](engine::GameObject& b) {
        return &b.find("Rows")->getComponent<engine::ScrollRect>()->content()->gameObject();
    };
    board.globalLeaderboardParent = content(global);
    board.socialLeaderboardParent = content(friends);
    // As children of their boards, the two player rows show and hide together with the lists they
    // belong to.
    board.PlayerRow = &makePlayerRow(global, "PlayerRow");
    board.SocialPlayerRow = &makePlayerRow(friends, "SocialPlayerRow");

    board.berriesCount = &kit::makeBadge(panel, "BerriesBadge", "ui/hud_berry_badge",
                                         {{0, 1}, {40, -60}, {300, 96}, {0, 0.5f}}, "0");
    kit::makeSpriteButton(panel, "CloseButton", "ui/button_close", {{1, 1}, {-30, -30}, {100, 100}},
                          [&root] { root.setActive(false); });
    // Friends come with the social network: its login opens in the browser.
    engine::Button& login = kit::makeLabelButton(
        panel, "SocialLoginButton", "Connect", "ui/button_bg_blue",
        {{1, 1}, {-140, -125}, {210, 86}},
        [] {
            // The manager is looked up at the tap, and without one the button does nothing.
            if (SocialManager::instance) SocialManager::instance->SocialLogin();
        },
        34);
    social.loginButtons.push_back(&login);
    kit::makeSpriteButton(panel, "InviteButton", "ui/button_share", {{1, 0}, {-60, 60}, {96, 96}},
                          [] {
                              if (SocialManager::instance) SocialManager::instance->SocialInvite();
                          });

    // The menu's way in: the trophy button in the right column under the upgrade button, and
    // the share button under it.
    auto& share = menuCanvas.addComponent<sharelink>();
    share.LeaderboardGO = &root;
    engine::Button& open = kit::makeSpriteButton(
        menuCanvas, "LeaderboardButton", "ui/button_leaderboard",
        {{1, 0.5f}, {-110, -130}, {130, 136}}, [&share] { share.openLeaderboard(); });
    motion::breathe(open.gameObject(), 1.05f, 1.6f);
    kit::makeSpriteButton(menuCanvas, "ShareButton", "ui/button_share",
                          {{1, 0.5f}, {-110, -290}, {130, 136}},
                          [&share] { share.shareNativeLink(); });
}

// FriendsNotice is added to the canvas and not to the panel, so hiding the panel leaves the
// component itself active.
void buildFriendsNotice(engine::World& world, engine::GameObject& runCanvas) {
    (void)world;
    engine::Image& panel =
        engine::ui::makeImage(runCanvas, "FriendsNotice", {{0.5f, 1}, {0, -250}, {640, 200}},
                              engine::Color::white(), "ui/leaderboard/friends_notice");
    panel.setType(engine::Image::Type::Sliced);
    // The notice lies over a run in progress, so its plate must not catch the player's taps.
    panel.setRaycastTarget(false);
    auto& notice = runCanvas.addComponent<FriendsNotice>();
    notice.FrientsdataContainer = &panel.gameObject();
    notice.UserProfilePic =
        &engine::ui::makeImage(panel.gameObject(), "Picture", {{0, 0.5f}, {100, -4}, {128, 128}},
                               engine::Color::white(), "ui/avatar_default");
    notice.UserProfilePic->setPreserveAspect(true);
    engine::ui::makeImage(notice.UserProfilePic->gameObject(), "Frame",
                          {{0.5f, 0.5f}, {0, 0}, {140, 140}}, engine::Color::white(),
                          "ui/leaderboard/picture_frame");
    // The three texts share a left edge at 190, 20 past the picture's frame, which ends at 170.
    // They stand 50 apart, at 50, 0 and -50.
    notice.SocialStatus = &engine::ui::makeText(
        panel.gameObject(), "Status", "", {{0, 0.5f}, {190, 50}, {380, 50}, {0, 0.5f}}, 28,
        engine::TextAnchor::MiddleLeft, engine::Color::rgba8(255, 230, 120));
    notice.SocialStatus->setFontStyle(engine::Text::FontStyle::Bold);
    notice.SocialName = &engine::ui::makeText(
        panel.gameObject(), "Name", "", {{0, 0.5f}, {190, 0}, {380, 56}, {0, 0.5f}}, 40,
        engine::TextAnchor::MiddleLeft, engine::Color::white());
    notice.SocialName->setFontStyle(engine::Text::FontStyle::Bold);
    notice.SocialScore = &engine::ui::makeText(
        panel.gameObject(), "Score", "", {{0, 0.5f}, {190, -50}, {380, 50}, {0, 0.5f}}, 34,
        engine::TextAnchor::MiddleLeft, engine::Color::white());
    panel.gameObject().setActive(false);
}

}  // namespace zoomaloo::scene
