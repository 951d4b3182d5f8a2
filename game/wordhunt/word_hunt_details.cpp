/*
 * Tracks progress through the current hunt word. SetUpLetters turns a word into a list of
 * uncollected capitals; CollectLetter matches the text of a touched pickup against that list,
 * marks the match and clears isSpawned so another letter can be placed. Taking the last letter
 * sets isHuntCompleted and moves the stored word index on.
 */
#include "game/wordhunt/word_hunt_details.h"

#include "engine/core/world.h"
#include "engine/store/settings.h"

namespace zoomaloo {

namespace {

// One UTF-16 unit from the start of a UTF-8 text (letters of the word list are in the BMP);
// 0 when the text is empty or is more than one character.
char16_t singleUnit(const std::string& s) {
    if (s.empty()) return u'\0';
    const auto b0 = static_cast<unsigned char>(s[0]);
    char32_t cp = 0;
    std::size_t len = 0;
    if (b0 < 0x80) {
        cp = b0;
        len = 1;
    } else if ((b0 >> 5) == 0x6 && s.size() >= 2) {
        cp = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(s[1]) & 0x3Fu);
        len = 2;
    } else if ((b0 >> 4) == 0xE && s.size() >= 3) {
        cp = ((b0 & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[1]) & 0x3Fu) << 6) |
             (static_cast<unsigned char>(s[2]) & 0x3Fu);
        len = 3;
    }
    // The sequence must fill the whole text: "É" is C3 89, giving (3 << 6) | 9 = 0xC9 with len 2
    // equal to the size, while "AB" has len 1 but size 2 and yields 0.
    if (len == 0 || len != s.size() || cp > 0xFFFF) return u'\0';
    return static_cast<char16_t>(cp);
}

char16_t upper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

}  // namespace

WordHuntDetails& WordHuntDetails::of(engine::World& world) {
    if (auto* record = world.system<WordHuntDetails>()) return *record;
    return world.addSystem<WordHuntDetails>();
}

void WordHuntDetails::SetUpLetters(const std::string& word) {
    currentWord = word;
    currentWordLetters.clear();
    collectedLetters.clear();
    for (char c : word)
        currentWordLetters.push_back(
            {upper(static_cast<char16_t>(static_cast<unsigned char>(c))), false});
}

WordHuntDetails::LetterResult WordHuntDetails::CollectLetter(const std::string& shown,
                                                             engine::Settings& store) {
    const char16_t letter = singleUnit(shown);
    if (letter == u'\0') return LetterResult::Ignored;
    // Entries already taken are skipped, so a repeated letter needs its own pickup: in "APPLE" the
    // second P fills the third entry.
    for (LetterInfo& info : currentWordLetters) {
        if (info.isLetterCollected || info.letter != letter) continue;
        info.isLetterCollected = true;
        isSpawned = false;
        collectedLetters.push_back(info);
        // With the flag already set, CurrentWord is not advanced a second time.
        if (isHuntCompleted || collectedLetters.size() != currentWordLetters.size())
            return LetterResult::Collected;
        isHuntCompleted = true;
        const int count = static_cast<int>(words.size());
        int next = store.getInt("CurrentWord", 0) + 1;
        // With 5 words a stored 4 becomes 5 and wraps to 0; an empty list also gives 0.
        if (next >= count) next = 0;
        store.setInt("CurrentWord", next);
        return LetterResult::Completed;
    }
    return LetterResult::Ignored;
}

}  // namespace zoomaloo
