// A reward panel's face: the prize on a turning light, what was won in large figures and the
// new balance below, one look per kind.
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/shop_screen_kit.h"
#include "game/scenes/shop_screens_parts.h"
#include "game/shop/reward_box.h"

namespace zoomaloo::scene {

namespace sk = shopkit;

// Builds one popup per prize kind and hands its parts to the box: the two figure texts go into the
// box's fields through the table's pointers, the popups into its list. None is shown here, and a
// second call on the same box would append three more popups.
void buildRewardContent(engine::GameObject& panel, RewardBox& box, engine::GameObject& root) {
    struct Kind {
        const char* name;
        const char* sprite;
        const char* caption;
        engine::Text** won;
        engine::Text** total;
    };
    // Row order becomes the order in GiftDiffrentPopUps (0 berries, 1 stickers, 2 special fire),
    // so moving a row moves its index.
    const Kind kinds[] = {
        {"BerriesWon", "ui/icon_berry", "Berries", &box.rewaredBerries, &box.totalBerries},
        {"StickersWon", "ui/icon_sticker", "Stickers", &box.rewaredSticker, &box.totalSticker},
        {"PowerWon", "effects/ring_of_fire", "Special fire", &box.rewaredPower, &box.totalPower}};
    for (const Kind& k : kinds) {
        engine::GameObject& popup =
            engine::ui::makeElement(panel, k.name, {{0.5f, 0.5f}, {0, 20}, {800, 520}});
        engine::Image& rays =
            sk::icon(popup, "Rays", "ui/reward_rays", {{0.5f, 0.5f}, {0, 90}, {380, 380}});
        rays.setColor(engine::Color::rgba8(255, 214, 110, 210));
        sk::spin(rays.gameObject(), 5);
        sk::icon(popup, "Prize", k.sprite, {{0.5f, 0.5f}, {0, 90}, {190, 190}});
        engine::Text& won =
            sk::label(popup, "Won", "0", {{0.5f, 0.5f}, {0, -60}, {600, 100}}, 84, sk::kWarm);
        *k.won = &won;
        sk::label(popup, "Caption", k.caption, {{0.5f, 0.5f}, {0, -130}, {600, 50}}, 36);
        *k.total = &sk::iconValue(popup, "Total", k.sprite, {-40, -195}, 56, "0");
        // The popups share one place on the panel, so each starts hidden.
        popup.setActive(false);
        box.GiftDiffrentPopUps.push_back(&popup);
    }
    // It sits on the panel, outside the popups, so one button serves all kinds. The lambda holds
    // root by reference: root must outlive the button.
    kit::makeLabelButton(panel, "CollectButton", "Collect", "ui/button_bg_green",
                         {{0.5f, 0}, {0, 80}, {360, 120}}, [&root] { root.setActive(false); });
}

}  // namespace zoomaloo::scene
