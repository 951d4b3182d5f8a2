#include "game/world/collectibles/letter_to_spawn.h"

#include <string>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/wordhunt/word_hunt_details.h"
#include "game/world/collectibles/bobbing.h"

namespace zoomaloo {

namespace {
// One UTF-16 unit (the word list's letters are in the basic plane) as UTF-8.
std::string utf8(char16_t c) {
    std::string s;
    const auto u = static_cast<unsigned>(c);
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
    return s;
}

char16_t upper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// World texts are not drawn, so the tile (the first child's picture) shows the capital itself;
// a letter without a picture of its own keeps the plain tile.
void showOnTile(engine::GameObject& letter, const std::string& text) {
    engine::GameObject* icon = letter.child(0);
    auto* sprite = icon ? icon->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!sprite) return;
    char name[] = "pickups/letter_?";
    const bool capital = text.size() == 1 && text[0] >= 'A' && text[0] <= 'Z';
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
            letterToSpwan->setText(utf8(upper(l.letter)));
            break;
        }
    }
    showOnTile(gameObject(), letterToSpwan->text());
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
