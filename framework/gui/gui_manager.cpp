/*
 * Drives the on-screen widgets through optional pointers: a setter skips a widget that is not set,
 * so a scene may leave some out. Most changes apply at once; a fade instead starts a tween on the
 * fader image and finishes in a callback.
 */
#include "framework/gui/gui_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace framework {

void GUIManager::onCreate() {
    instance_.take(*this);
}

void GUIManager::onDestroy() {
    instance_.release(*this);
}

void GUIManager::SetLevelName(const std::string& name) {
    levelName_ = name;
    if (LevelNameText) LevelNameText->setText(name);
}

void GUIManager::FaderOn(bool on, float duration) {
    // Records the target even without an image, so faderAlpha() gives the end value of a fade and
    // not the alpha on screen.
    faderAlpha_ = on ? 1.0f : 0.0f;
    if (!Fader) return;
    engine::GameObject& o = Fader->gameObject();
    o.setActive(true);
    // A fade starts from the opposite end, whatever alpha the image had: FaderOn(false, 0) sets 1,
    // then runs to 0 over 0.01 s.
    Fader->setAlpha(on ? 0.0f : 1.0f);
    // Unscaled: a fade also runs while the game is paused (time scale 0).
    engine::tween::alphaTo(o, Fader->color(), on ? 1.0f : 0.0f, std::max(0.01f, duration))
        .setUnscaled(true)
        .onComplete([this, on] {
            // Only a finished fade from black switches the image off; after a fade to black it
            // must stay active to cover the screen.
            if (!on && Fader) Fader->gameObject().setActive(false);
        });
}

void GUIManager::SetCountdownActive(bool active) {
    if (Countdown) Countdown->setActive(active);
}

void GUIManager::SetCountdownText(const std::string& text) {
    if (CountdownText) CountdownText->setText(text);
}

void GUIManager::SetGameOverScreen(bool active) {
    if (GameOverScreen) GameOverScreen->setActive(active);
}

void GUIManager::inspect(engine::Inspector& in) {
    in.field("faderAlpha", faderAlpha_);
    in.field("levelName", levelName_);
    in.field("Fader", Fader);
    in.field("Countdown", Countdown);
    in.field("CountdownText", CountdownText);
    in.field("GameOverScreen", GameOverScreen);
    in.field("LevelNameText", LevelNameText);
    in.op("SetLevelName", [this](std::string a0) { SetLevelName(a0); });
    in.op("FaderOn", [this](bool a0, float a1) { FaderOn(a0, a1); });
    in.op("SetCountdownActive", [this](bool a0) { SetCountdownActive(a0); });
    in.op("SetCountdownText", [this](std::string a0) { SetCountdownText(a0); });
    in.op("SetGameOverScreen", [this](bool a0) { SetGameOverScreen(a0); });
}

}  // namespace framework
