#include "game/world/collectibles/letter_to_spawn.h"

#include <string>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/world_text.h"
#include "game/wordhunt/word_hunt_details.h"
#include "game/wordhunt/word_letters.h"
#include "game/world/collectibles/bobbing.h"

namespace zoomaloo {

namespace {
// A capital A to Z has a tile with the letter painted on (the first child's picture); any other
// letter of the word list shows the plain tile with the letter drawn over it as world text.
void showOnTile(engine::GameObject& letter, engine::WorldText& label) {
    const std::string& text = label.text();
    const bool capital = text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z';
    label.setEnabled(!capital && !text.empty());
    engine::GameObject* icon = letter.child(0);
    auto* sprite = icon ? icon->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    char name[] = "pickups/letter_?";
    name[sizeof name - 2] = capital ? text[0] : '?';
    sprite->setSprite(capital ? std::string_view(name) : std::string_view("pickups/letter_tile"));
}
}  // namespace

WordHuntDetails& LetterToSpawn::details() {
    if (!wordHuntDetails) wordHuntDetails = &WordHuntDetails::of(world());
    return *wordHuntDetails;
}

void LetterToSpawn::start() {
    bob_ = collectibles::bobLocalY(*this, 1, 1.5f);
    blink_ = collectibles::blinkFirstChildSprite(*this, 0.5f);
}

void LetterToSpawn::onEnable() {
    collectibles::pauseWhileHidden(bob_, false);
    collectibles::pauseWhileHidden(blink_, false);
    if (!letterToSpwan) return;
    if (letterToSpwan->text().empty()) {
        for (const LetterInfo& l : details().currentWordLetters) {
            if (l.isLetterCollected) continue;
            letterToSpwan->setText(letterText(upperLetter(l.letter)));
            break;
        }
    }
    showOnTile(gameObject(), *letterToSpwan);
}

void LetterToSpawn::onDisable() {
    collectibles::pauseWhileHidden(bob_, true);
    collectibles::pauseWhileHidden(blink_, true);
    // Whether a new letter may be placed is the collector's and the recyclers' business.
}

void LetterToSpawn::onDestroy() {
    // A letter that leaves with its scene must not keep the next scene from placing one.
    if (wordHuntDetails && wordHuntDetails->spawnedLetter == &gameObject()) {
        wordHuntDetails->spawnedLetter = nullptr;
        wordHuntDetails->isSpawned = false;
    }
}

void LetterToSpawn::remapReferences(const engine::CloneMap& map) {
    engine::remapInspected(*this, map);  // the references inspect() lists
    letterToSpwan = map.remap(letterToSpwan);
}

void LetterToSpawn::inspect(engine::Inspector& in) {
    std::string shown = letterToSpwan ? letterToSpwan->text() : std::string();
    in.field("letterToSpwan", shown);  // read-only view of the shown letter
}

}  // namespace zoomaloo
