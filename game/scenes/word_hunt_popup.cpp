// The run's word-hunt pop-up: the word with the collected letters, then the completion screen.
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/scenes/shell_screens.h"
#include "game/wordhunt/word_hunt_popup_manager.h"

namespace zoomaloo::scene {

// Builds a holder that carries the manager, a popup card inside it and two screens of equal size
// stacked on the card. The manager receives pointers to the card, both screens and the word text.
// The holder itself is left active and only its contents are hidden.
void buildWordHuntPopup(engine::GameObject& runCanvas) {
    // Below the mission banner's place (which ends 237 under the top edge), so a letter
    // picked up as a mission completes shows both.
    engine::GameObject& holder = engine::ui::makeElement(runCanvas, "WordHuntPopupManager",
                                                         {{0.5f, 1}, {0, -380}, {900, 240}});
    auto& manager = holder.addComponent<WordHuntPopupManager>();
    engine::Image& popup = engine::ui::makeImage(
        holder, "Popup", {{0.5f, 0.5f}, {0, 0}, {900, 240}}, engine::Color::white(), "ui/panel");
    // The card lies over the running game, so its image must not catch touches meant for what is
    // beneath it.
    popup.setRaycastTarget(false);
    manager.popup = &popup.gameObject();

    engine::GameObject& words = engine::ui::makeElement(popup.gameObject(), "WordHuntScreen",
                                                        {{0.5f, 0.5f}, {0, 0}, {900, 240}});
    engine::Text& title =
        engine::ui::makeText(words, "Title", "Word Hunt", {{0.5f, 1}, {0, -45}, {800, 60}}, 40,
                             engine::TextAnchor::MiddleCenter, engine::Color::rgba8(60, 60, 90));
    title.setFontStyle(engine::Text::FontStyle::Bold);
    // The plate spans -90 to 30 around the card's centre and the title 45 to 105, so they stay 15
    // apart.
    engine::Image& plate =
        engine::ui::makeImage(words, "WordPlate", {{0.5f, 0.5f}, {0, -30}, {760, 120}},
                              engine::Color{0.24f, 0.2f, 0.4f, 0.92f}, "ui/button_bg_grey");
    engine::Text& word = engine::ui::makeText(
        plate.gameObject(), "WordToSolve", "", {{0.5f, 0.5f}, {0, 4}, {720, 110}}, 80,
        engine::TextAnchor::MiddleCenter, engine::Color::white());
    word.setFontStyle(engine::Text::FontStyle::Bold);
    // Markup inside the string can style single letters, so one text is enough for the whole word.
    word.setRichText(true);
    manager.wordHuntScreen = &words;
    manager.wordToSolve = &word;

    engine::GameObject& done = engine::ui::makeElement(popup.gameObject(), "CompletionScreen",
                                                       {{0.5f, 0.5f}, {0, 0}, {900, 240}});
    engine::Image& gift = engine::ui::makeImage(done, "Gift", {{0, 0.5f}, {130, 0}, {170, 170}},
                                                engine::Color::white(), "ui/icon_gift");
    gift.setPreserveAspect(true);
    // Shifted right by 90 to clear the gift: the text begins at 90 - 320 = -230 and the gift ends
    // at -235.
    engine::Text& doneText =
        engine::ui::makeText(done, "Text", "Word complete!\nYour gift waits in the menu",
                             {{0.5f, 0.5f}, {90, 0}, {640, 200}}, 46,
                             engine::TextAnchor::MiddleCenter, engine::Color::rgba8(60, 60, 90));
    doneText.setFontStyle(engine::Text::FontStyle::Bold);
    manager.completionScreen = &done;

    // The screens are switched off separately from the card, so activating the card alone shows an
    // empty panel. One of the screens has to be activated with it.
    words.setActive(false);
    done.setActive(false);
    popup.gameObject().setActive(false);
}

}  // namespace zoomaloo::scene
