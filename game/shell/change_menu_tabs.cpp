/*
 * Shows which of two tabs is chosen by swapping two sprites between two images. No choice is
 * stored: the sprites on the images are the only record of it, and the inspector reads the first
 * one back.
 */
#include "game/shell/change_menu_tabs.h"

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/ui/image.h"
#include "game/ui_access.h"

namespace zoomaloo {

void ChangeMenuTabs::SelectedTab() {
    ui::setSprite(selectedSR, selected);
    ui::setSprite(nonSelectedSR, nonselected);
}

void ChangeMenuTabs::NonSelectedTab() {
    ui::setSprite(selectedSR, nonselected);
    ui::setSprite(nonSelectedSR, selected);
}

void ChangeMenuTabs::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    selectedSR = map.remap(selectedSR);
    nonSelectedSR = map.remap(nonSelectedSR);
}

void ChangeMenuTabs::inspect(engine::Inspector& in) {
    in.field("selected", selected);
    in.field("nonselected", nonselected);
    // Copied to a local, so the field shows the sprite but cannot change the image.
    std::string first = selectedSR ? selectedSR->sprite() : std::string{};
    in.field("selectedSprite", first);
    in.field("selectedSR", selectedSR);
    in.field("nonSelectedSR", nonSelectedSR);
    in.op("SelectedTab", [this] { SelectedTab(); });
    in.op("NonSelectedTab", [this] { NonSelectedTab(); });
}

}  // namespace zoomaloo
