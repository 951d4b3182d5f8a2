/*
 * Runs one reusable alert dialog: ShowMenu fills in the texts and activates the object, and Close
 * only deactivates it, so the same dialog serves the next alert.
 */
#include "game/shell/alert_menu.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/shell/audio_manager.h"
#include "game/shell/screen_motion.h"
#include "game/ui_access.h"

namespace zoomaloo {

// A dialog without a close button, or whose object has no Button, is accepted and then closes only
// through Close().
void AlertMenu::start() {
    if (auto* b = closeButton ? closeButton->getComponent<engine::Button>() : nullptr)
        b->onClick().addListener([this] { Close(); });
}

// The object is activated before the pop-in starts on it. The noberries sound plays for every
// alert, whatever its text.
void AlertMenu::ShowMenu(const std::string& title, const std::string& description) {
    ui::setText(titleText, title);
    ui::setText(descriptionText, description);
    gameObject().setActive(true);
    motion::popIn(gameObject());
    if (AudioManager::instance)
        AudioManager::instance->PlaySound(AudioManager::ClipType::noberries);
}

void AlertMenu::Close() {
    gameObject().setActive(false);
}

// inspect() lists the two texts as strings, not as references, so their pointers need remapping by
// hand here.
void AlertMenu::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    titleText = map.remap(titleText);
    descriptionText = map.remap(descriptionText);
    closeButton = map.remap(closeButton);
}

void AlertMenu::inspect(engine::Inspector& in) {
    std::string title = ui::text(titleText);
    std::string description = ui::text(descriptionText);
    in.field("titleText", title);
    in.field("descriptionText", description);
    in.field("closeButton", closeButton);
    in.op("ShowMenu", [this](std::string t, std::string d) { ShowMenu(t, d); });
    in.op("Close", [this] { Close(); });
}

}  // namespace zoomaloo
