/*
 * Builds the store page address once in start() and hands it to the system opener when the player
 * agrees to rate. The popup is just the panel object being switched on and off, so shown() reads
 * its state straight from there.
 */
#include "game/shell/rate_us.h"

#include <spdlog/spdlog.h>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/platform/system_opener.h"
#include "game/shell/audio_manager.h"
#include "game/shell/screen_motion.h"

namespace zoomaloo {

void RateUs::start() {
    std::string page = kStorePageTemplate;
    // The template must contain "{id}": without it find() returns npos and replace() throws
    // std::out_of_range. The 4 is the length of that placeholder.
    page.replace(page.find("{id}"), 4, kPackageId);
    url = page;
}

bool RateUs::shown() const {
    return panel && panel->activeSelf();
}

void RateUs::Popup(bool shouldOpen) {
    if (!panel) return;
    panel->setActive(shouldOpen);
    if (shouldOpen) motion::popIn(*panel);
}

void RateUs::OpenStorePage() {
    if (AudioManager::instance) AudioManager::instance->PlayBtnClickSound();
    // The address is empty until start() has run; the popup then stays open.
    if (url.empty()) {
        spdlog::warn("Unable to open URL, invalid OS");
        return;
    }
    // Recorded before the attempt, so it also holds an address that failed to open.
    lastOpened = url;
    if (engine::openAddress(url, opener) != engine::OpenResult::Opened)
        spdlog::error("rating: the store page {} could not be opened with {}", url, opener);
    Popup(false);
}

void RateUs::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    panel = map.remap(panel);
}

void RateUs::inspect(engine::Inspector& in) {
    in.field("url", url);
    in.field("opener", opener);
    in.field("lastOpened", lastOpened);
    in.field("AltStoreAppID", AltStoreAppID);
    in.field("StoreRatingURI", StoreRatingURI);
    in.field("AltStoreRatingURI", AltStoreRatingURI);
    in.field("panel", panel);
    in.op("Popup", [this](bool open) { Popup(open); });
    in.op("OpenStorePage", [this] { OpenStorePage(); });
}

}  // namespace zoomaloo
