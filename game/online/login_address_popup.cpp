/*
 * Runs the popup that shows an address to copy by hand. Show stores the address and the cancel
 * callback and starts the spinner, CopyAddress reports its outcome on the button, and both Hide
 * and Cancel end the session by dropping the callback. Only Cancel runs it.
 */
#include "game/online/login_address_popup.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/service_registry.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/online/text_clipboard.h"
#include "game/shell/audio_manager.h"
#include "game/shell/screen_motion.h"
#include "game/ui_access.h"

namespace zoomaloo {

namespace {
constexpr const char* kCopy = "Copy";
constexpr const char* kCopied = "Copied!";
constexpr const char* kCopyFailed = "Copy by hand";
}  // namespace

// With a width of 9, "abc?def&gh" becomes "abc?", "def&" and "gh": each mark is the fourth
// character on its line, above 9 / 3 = 3. A mark earlier in a line does not break it, which avoids
// very short lines.
std::string LoginAddressPopup::readableLines(const std::string& address, std::size_t width) {
    std::string out;
    std::size_t lineLength = 0;
    for (char c : address) {
        if (lineLength >= width) {
            out += '\n';
            lineLength = 0;
        }
        out += c;
        ++lineLength;
        if ((c == '?' || c == '&') && lineLength > width / 3) {
            out += '\n';
            lineLength = 0;
        }
    }
    return out;
}

void LoginAddressPopup::Show(const std::string& pageAddress, std::function<void()> onCancel) {
    address = pageAddress;
    copyResult.clear();
    // A second Show replaces the earlier callback without running it.
    onCancel_ = std::move(onCancel);
    // The line breaks exist only in the label; the copy uses the unbroken address.
    ui::setText(addressText, readableLines(address));
    ui::setText(copyLabel, kCopy);
    gameObject().setActive(true);
    motion::popIn(gameObject());
    if (spinner && !motion::reducedMotion()) {
        // Turns while the sign-in waits (unscaled: the login holds the game's time).
        engine::tween::kill(spinner->transform());
        spinner->transform().setEulerAngles({0, 0, 0});
        // One full turn per 1.2 s, repeated without end, so it runs until Hide kills it.
        engine::tween::rotateBy(spinner->transform(), -360, 1.2f)
            .setLoops(-1, engine::LoopType::Restart)
            .setUnscaled();
    }
    if (AudioManager::instance)
        AudioManager::instance->PlaySound(AudioManager::ClipType::bannerDown);
}

void LoginAddressPopup::Hide() {
    // Dropped even when the popup is already hidden, so no stale callback is kept.
    onCancel_ = nullptr;
    if (!gameObject().activeSelf()) return;
    if (spinner) engine::tween::kill(spinner->transform());
    gameObject().setActive(false);
}

void LoginAddressPopup::CopyAddress() {
    auto* clipboard = engine::findService<TextClipboard>(world());
    // Fails when there is no clipboard service, the address is empty or the clipboard refuses the
    // text.
    const bool copied = clipboard && !address.empty() && clipboard->setText(address);
    copyResult = copied ? kCopied : kCopyFailed;
    ui::setText(copyLabel, copyResult);
    if (AudioManager::instance) AudioManager::instance->PlayBtnClickSound();
    if (copyLabel && !motion::reducedMotion()) {
        engine::Transform& t = copyLabel->gameObject().transform();
        // Pressing again restarts the pulse from 1.25 instead of running two tweens on one label.
        engine::tween::kill(t);
        t.setLocalScale({1.25f, 1.25f, 1});
        engine::tween::scaleTo(t, 1.0f, 0.25f).setEase(engine::Ease::OutBack).setUnscaled();
    }
}

void LoginAddressPopup::Cancel() {
    // Taken out before Hide, which clears the member. It runs last, so it finds the popup closed
    // and may open it again; a second Cancel has nothing left to run.
    std::function<void()> cancel = std::move(onCancel_);
    Hide();
    if (AudioManager::instance) AudioManager::instance->PlayBtnClickSound();
    if (cancel) cancel();
}

void LoginAddressPopup::remapReferences(const engine::CloneMap& map) {
    // A new reference field must also be listed in inspect, or a clone would keep pointing at the
    // original's object.
    engine::remapInspected(*this, map);  // the references inspect() lists
}

void LoginAddressPopup::inspect(engine::Inspector& in) {
    in.field("address", address);
    in.field("copyResult", copyResult);
    in.field("addressText", addressText);
    in.field("copyLabel", copyLabel);
    in.field("spinner", spinner);
    in.op("CopyAddress", [this] { CopyAddress(); });
    in.op("Cancel", [this] { Cancel(); });
}

}  // namespace zoomaloo
