/*
 * Applies the rules of the daily word hunt and keeps its progress in the settings store.
 * DailySetUp loads the stored progress, then either goes on with the same day's word or picks the
 * one at the "CurrentWord" index. CollectLetter marks letters one by one and moves that index on
 * when the word is complete. Progress travels as one JSON text: SaveProgress writes the fields out
 * and LoadProgress checks the whole text before it fills them. PickWord relies on the word list
 * that LoadProgress brings in, so loading comes first.
 */
#include "game/wordhunt/word_hunt_details.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/core/world.h"
#include "engine/json/record.h"
#include "engine/store/settings.h"
#include "game/wordhunt/word_letters.h"
#include "game/wordhunt/word_list.h"

namespace zoomaloo {

namespace {

constexpr const char* kUnreadableKey = "WordHuntProgress.unreadable";

// The day's progress as stored: the letters are kept as the order in which they were collected
// (indices into the word), so duplicates of one letter stay apart.
struct StoredProgress {
    std::string date;
    std::string word;
    std::vector<int> collected;
    std::vector<std::string> picked;
    bool completed = false;
    bool giftCollected = false;
    int completedWordIndex = -1;
    template <class V>
    void fields(V& v) {
        v("date", date);
        v("word", word);
        v("collected", collected);
        v("picked", picked);
        v("completed", completed);
        v("giftCollected", giftCollected);
        v("completedWordIndex", completedWordIndex);
    }
};

// One UTF-16 unit from a one-character UTF-8 text; 0 when it is empty or longer.
char16_t singleUnit(const std::string& s) {
    // wordLetters also upper-cases, so the result can be compared directly with the letters of the
    // word: "a" gives 'A'.
    const auto letters = wordLetters(s);
    if (!letters || letters->size() != 1) return u'\0';
    return (*letters)[0];
}

}  // namespace

WordHuntDetails& WordHuntDetails::of(engine::World& world) {
    if (auto* record = world.system<WordHuntDetails>()) return *record;
    return world.addSystem<WordHuntDetails>();
}

bool WordHuntDetails::SetUpLetters(const std::string& word) {
    const auto letters = wordLetters(word);
    // Tested before any field changes, so a refused word leaves the current word and its letters
    // as they were.
    if (!letters) {
        spdlog::error("word hunt: \"{}\" is not a word of the basic plane; not set up", word);
        return false;
    }
    currentWord = word;
    currentWordLetters.clear();
    collectedLetters.clear();
    for (char16_t c : *letters)
        currentWordLetters.push_back({c, false});
    return true;
}

WordHuntDetails::LetterResult WordHuntDetails::CollectLetter(const std::string& shown,
                                                             engine::Settings& store) {
    const char16_t letter = singleUnit(shown);
    if (letter == u'\0') return LetterResult::Ignored;
    for (LetterInfo& info : currentWordLetters) {
        // Passing over collected letters lets a repeated letter be gathered once per position: in
        // "ANNA" the first "A" takes index 0 and the second takes index 3.
        if (info.isLetterCollected || info.letter != letter) continue;
        info.isLetterCollected = true;
        isSpawned = false;
        collectedLetters.push_back(info);
        LetterResult result = LetterResult::Collected;
        // The flag keeps "CurrentWord" from advancing twice for one word.
        if (!isHuntCompleted && collectedLetters.size() == currentWordLetters.size()) {
            isHuntCompleted = true;
            const int count = static_cast<int>(words.size());
            const int current = store.getInt("CurrentWord", 0);
            // Remembered before the index moves on, because completedGift looks up the gift by the
            // finished word. With 10 words and index 9, this keeps 9 while "CurrentWord" wraps to
            // 0.
            completedWordIndex = current;
            int next = current + 1;
            if (next >= count) next = 0;
            store.setInt("CurrentWord", next);
            result = LetterResult::Completed;
        }
        // Saving comes before the callback, so the listener runs when both the fields and the
        // store hold the new state.
        SaveProgress(store);
        if (onLetterCollected) onLetterCollected(result);
        return result;
    }
    return LetterResult::Ignored;
}

void WordHuntDetails::DailySetUp(const std::string& today, engine::Settings& store) {
    // Has to come first: it restores the date and the letters that the same-day test below reads.
    LoadProgress(store);
    isSpawned = false;
    // A matching date without any letters does not count as a running hunt, so a word is picked
    // again.
    if (!huntStartDateTime.empty() && huntStartDateTime == today && !currentWordLetters.empty())
        return;
    isHuntCompleted = false;
    isGiftCollected = false;
    huntStartDateTime = today;
    PickWord(store);
    SaveProgress(store);
}

void WordHuntDetails::PickWord(engine::Settings& store) {
    if (words.empty()) {
        spdlog::error("word hunt: the word list is empty; no word today");
        return;
    }
    const int count = static_cast<int>(words.size());
    int current = store.getInt("CurrentWord", 0);
    if (current < 0 || current >= count) {
        spdlog::error("word hunt: stored \"CurrentWord\" {} is outside the {} words; using 0",
                      current, count);
        current = 0;
        store.setInt("CurrentWord", 0);
    }
    // Every word used once: the pass starts again (once, not by calling itself).
    if (pickedWords.size() >= words.size()) {
        for (Words& w : words)
            w.isWordPicked = false;
        pickedWords.clear();
    }
    Words& w = words[static_cast<std::size_t>(current)];
    // Picked and not completed: the same word and its letters carry over.
    if (w.isWordPicked && !currentWordLetters.empty()) return;
    // The word is marked as picked only after its letters are set up, so a refused word is not
    // counted as used.
    if (!SetUpLetters(w.word)) return;
    w.isWordPicked = true;
    pickedWords.push_back(w);
}

WordHuntsDetails WordHuntDetails::completedGift() const {
    // The bound is the gift table and not the word list, since the table may have fewer rows than
    // there are words. The starting value -1, no word completed, also ends here.
    if (completedWordIndex < 0 || completedWordIndex >= static_cast<int>(WordHuntRewardInfo.size()))
        return {};
    return WordHuntRewardInfo[static_cast<std::size_t>(completedWordIndex)];
}

void WordHuntDetails::CollectGift(engine::Settings& store) {
    isGiftCollected = true;
    SaveProgress(store);
}

void WordHuntDetails::LoadProgress(engine::Settings& store) {
    if (progressLoaded_) return;
    // Set before the work begins, so a failed load is not repeated by later calls.
    progressLoaded_ = true;
    // Needed even when nothing is stored, because PickWord chooses from this list; the stored
    // picked words further down are also matched against it.
    LoadWordList();
    if (!store.hasKey(kProgressKey)) return;
    const std::string text = store.getString(kProgressKey);
    engine::json::Warnings warnings;
    auto read = engine::json::read<StoredProgress>(text, warnings);
    std::string problem;
    if (!read) {
        problem = read.error().message;
    } else if (!warnings.empty()) {
        // One warning is enough to reject the record, so only a text that reads without complaint
        // is used.
        problem = warnings.front();
    } else if (!read->word.empty() && !wordLetters(read->word)) {
        problem = "the word is not UTF-8 text of the basic plane";
    }
    // The indices are checked before any field is filled, because they are used below without a
    // further test. For a word of five letters 0 to 4 pass and 5 is refused. Without a word the
    // indices are not used at all.
    if (problem.empty() && read && !read->word.empty()) {
        const auto letters = wordLetters(read->word);
        for (int i : read->collected)
            if (i < 0 || i >= static_cast<int>(letters->size()))
                problem = "a letter index is out of range";
    }
    if (!problem.empty()) {
        spdlog::error(
            "word hunt: stored progress under \"{}\" is unreadable ({}); kept under "
            "\"{}\", starting afresh",
            kProgressKey, problem, kUnreadableKey);
        store.setString(kUnreadableKey, text);
        store.deleteKey(kProgressKey);
        return;
    }
    const StoredProgress& p = *read;
    huntStartDateTime = p.date;
    isHuntCompleted = p.completed;
    isGiftCollected = p.giftCollected;
    completedWordIndex = p.completedWordIndex;
    pickedWords.clear();
    for (Words& w : words) {
        // Picked words are matched by their text, not by position, so reordering the list keeps
        // the marks, and a stored word that has left the list simply drops out.
        w.isWordPicked = std::find(p.picked.begin(), p.picked.end(), w.word) != p.picked.end();
        if (w.isWordPicked) pickedWords.push_back(w);
    }
    // SetUpLetters clears all collected marks, so the stored ones can only be applied after it.
    if (p.word.empty() || !SetUpLetters(p.word)) return;
    for (int i : p.collected) {
        LetterInfo& l = currentWordLetters[static_cast<std::size_t>(i)];
        // An index stored twice counts once; otherwise collectedLetters could reach the word's
        // length, which means completion, with letters still open.
        if (l.isLetterCollected) continue;
        l.isLetterCollected = true;
        collectedLetters.push_back(l);
    }
}

void WordHuntDetails::SaveProgress(engine::Settings& store) const {
    StoredProgress p;
    p.date = huntStartDateTime;
    p.word = currentWord;
    // Each collected entry is matched to the first collected, not yet used position of its
    // letter, which is the one the collect rule took.
    std::vector<bool> used(currentWordLetters.size(), false);
    // For "ANNA" with an N and then an A collected, this stores 1 and 0: the order of collecting
    // survives, and `used` stops a second N from claiming index 1 again.
    for (const LetterInfo& c : collectedLetters) {
        for (std::size_t i = 0; i < currentWordLetters.size(); ++i) {
            if (used[i] || !currentWordLetters[i].isLetterCollected ||
                currentWordLetters[i].letter != c.letter)
                continue;
            used[i] = true;
            p.collected.push_back(static_cast<int>(i));
            break;
        }
    }
    for (const Words& w : pickedWords)
        p.picked.push_back(w.word);
    p.completed = isHuntCompleted;
    p.giftCollected = isGiftCollected;
    p.completedWordIndex = completedWordIndex;
    store.setString(kProgressKey, engine::json::write(p));
    store.flush();
}

void WordHuntDetails::LoadWordList() {
    if (!words.empty()) return;
    auto list = loadWordList(wordListPath());
    if (!list) {
        // After a failed load `words` stays empty, and PickWord then refuses to choose a word.
        spdlog::error("word hunt: {}; no daily word", list.error().message);
        return;
    }
    for (const std::string& w : list->words)
        words.push_back({w, false});
    WordHuntRewardInfo = list->rewards;
}

}  // namespace zoomaloo
