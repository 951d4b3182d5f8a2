#pragma once

#include <string>
#include <vector>

#include "engine/core/world_system.h"

namespace engine {
class World;
class Settings;
}  // namespace engine

namespace zoomaloo {

struct Words {
    std::string word;
    bool isWordPicked = false;
};

struct LetterInfo {
    char16_t letter = u'\0';
    bool isLetterCollected = false;
};

// Today's word hunt: the word list, today's word and its letters, and the hunt flags. One
// record per world, shared by the letter pickups, the content choosers, the recycler, the player
// and the word-hunt screens. It is never saved: a new start of the game begins from the word
// list again (only "CurrentWord" is stored).
class WordHuntDetails : public engine::WorldSystem {
  public:
    // What touching a letter pickup did.
    enum class LetterResult { Ignored, Collected, Completed };

    // The world's record, made on first use.
    static WordHuntDetails& of(engine::World& world);

    std::vector<Words> words;
    std::vector<Words> pickedWords;
    std::string currentWord;
    std::vector<LetterInfo> currentWordLetters;
    std::vector<LetterInfo> collectedLetters;
    std::string huntStartDateTime;
    bool isSpawned = false;
    engine::GameObject* spawnedLetter = nullptr;
    bool isHuntCompleted = false;
    bool isGiftCollected = false;
    std::string countdownTime;

    // Makes `word` today's word: its letters upper-cased, none collected.
    void SetUpLetters(const std::string& word);

    // The letter rule of a pickup showing `shown`: the first uncollected letter equal to it is
    // collected; the last one completes the hunt and advances "CurrentWord" (wrapping to 0 at
    // the number of words). A text matching no uncollected letter changes nothing. The caller
    // handles the pickup object and the pop-ups.
    LetterResult CollectLetter(const std::string& shown, engine::Settings& store);

    void objectDestroyed(engine::GameObject& object) override {
        if (&object == spawnedLetter) spawnedLetter = nullptr;
    }
    void sceneUnloaded() override { spawnedLetter = nullptr; }
};

}  // namespace zoomaloo
