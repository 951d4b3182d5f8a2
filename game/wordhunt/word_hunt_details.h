#pragma once

#include <functional>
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

// The gift amounts of one word, by word index.
struct WordHuntsDetails {
    int Berries = 0;
    int Stickers = 0;
    int Power = 0;
};

// Today's word hunt: the word list, today's word and its letters, and the hunt flags. One
// record per world, shared by the letter pickups, the content choosers, the recycler, the player
// and the word-hunt screens. The day's progress (word, collected letters, completion, gift) is
// kept under "WordHuntProgress", so a restart on the same day goes on where it stopped.
class WordHuntDetails : public engine::WorldSystem {
  public:
    // What touching a letter pickup did.
    enum class LetterResult { Ignored, Collected, Completed };

    static constexpr const char* kProgressKey = "WordHuntProgress";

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
    // The index in `words` of the word last completed: its gift is the one paid.
    int completedWordIndex = -1;
    // The gift table, by word index (the word list's "rewards").
    std::vector<WordHuntsDetails> WordHuntRewardInfo;
    // Told of every collected letter (the run's pop-up).
    std::function<void(LetterResult)> onLetterCollected;

    // Makes `word` today's word: one letter per character (code point), upper-cased, none
    // collected. A word that is not UTF-8 or leaves the basic plane is refused (false, logged).
    bool SetUpLetters(const std::string& word);

    // The letter rule of a pickup showing `shown`: the first uncollected letter equal to it is
    // collected; the last one completes the hunt and advances "CurrentWord" (wrapping to 0 at
    // the number of words). A text matching no uncollected letter changes nothing. The caller
    // handles the pickup object; listeners get the result. Progress is saved.
    LetterResult CollectLetter(const std::string& shown, engine::Settings& store);

    // The day's set-up: today's hunt goes on when it began on `today` (a date text); otherwise
    // the flags are cleared and the word at "CurrentWord" is picked. Saves the progress.
    void DailySetUp(const std::string& today, engine::Settings& store);

    // Sets up the word at "CurrentWord" (see the class notes for the rules). An empty list or a
    // stored index outside it is refused with one error line (the index falls back to 0).
    void PickWord(engine::Settings& store);

    // The gift of the completed word (zeros when there is none in the table).
    [[nodiscard]] WordHuntsDetails completedGift() const;
    // Marks the completion gift handed out and saves it.
    void CollectGift(engine::Settings& store);

    // Reads "WordHuntProgress" once per world (later calls do nothing). An unreadable record is
    // kept under "WordHuntProgress.unreadable" and the hunt starts afresh.
    void LoadProgress(engine::Settings& store);
    void SaveProgress(engine::Settings& store) const;

    // Reads the word list and gift table from the data asset when `words` is empty.
    void LoadWordList();

    void objectDestroyed(engine::GameObject& object) override {
        if (&object == spawnedLetter) spawnedLetter = nullptr;
    }
    void sceneUnloaded() override {
        spawnedLetter = nullptr;
        onLetterCollected = nullptr;
    }

  private:
    bool progressLoaded_ = false;
};

}  // namespace zoomaloo
