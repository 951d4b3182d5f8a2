/*
 * Shows a short message on a panel that pops in and is switched off again after 2.5 seconds. The
 * pop and the hide both run on unscaled time, so a toast shown while the game is paused still
 * appears and goes away.
 */
#include "game/shell/toast.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/ui_access.h"

namespace zoomaloo {

void Toast::Show(const std::string& text) {
    lastMessage = text;
    ui::setText(message, text);
    if (!panel) return;
    panel->setActive(true);
    // Ends a pop still running from an earlier message, so that two tweens do not drive the same
    // scale.
    engine::tween::kill(panel->transform());
    panel->transform().setLocalScale({0.8f, 0.8f, 1});
    engine::tween::scaleTo(panel->transform(), 1.0f, 0.2f)
        .setEase(engine::Ease::OutBack)
        .setUnscaled();
    engine::GameObject* p = panel;
    // Cancels the earlier hide: a second message 2 s after the first would otherwise vanish after
    // half a second.
    engine::tween::kill(world(), hide_);
    hide_ =
        engine::tween::delayedCall(world(), 2.5f, [p] { p->setActive(false); }).setUnscaled().id();
}

void Toast::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    panel = map.remap(panel);
    message = map.remap(message);
}

void Toast::inspect(engine::Inspector& in) {
    in.field("lastMessage", lastMessage);
    in.field("panel", panel);
    in.field("message", message);
    in.op("Show", [this](std::string t) { Show(t); });
}

}  // namespace zoomaloo
