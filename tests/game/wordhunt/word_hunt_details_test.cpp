/*
 * Checks the daily word hunt on bare records with in-memory stores, without a world or a scene. A
 * test fills the word list, starts a day with DailySetUp() and feeds in letters; the date is
 * passed as text, so a new day is just another call with another date. The store carries the word
 * index and the progress from one call to the next, and from one record to another where a restart
 * is played out. The last test reads the game's own word list instead.
 */
#include "game/wordhunt/word_hunt_details.h"

#include <gtest/gtest.h>

#include "engine/store/settings.h"
#include "game/wordhunt/word_display.h"
#include "game/wordhunt/word_list.h"

namespace zoomaloo {
namespace {

using Result = WordHuntDetails::LetterResult;

// A record with its own word list and an in-memory store, as a day of play sees them.
struct Hunt {
    engine::Settings store{engine::Settings::InMemory{}};
    WordHuntDetails details;

    // Gifts belong to words by position, so the two lists should be given in the same order; tests
    // that do not look at gifts leave them out.
    explicit Hunt(std::vector<std::string> words, std::vector<WordHuntsDetails> gifts = {}) {
        for (auto& w : words)
            details.words.push_back({w, false});
        details.WordHuntRewardInfo = std::move(gifts);
    }
    Result collect(const char* letter) { return details.CollectLetter(letter, store); }
};

TEST(WordHunt, ASecondEqualLetterCollectsTheNextOccurrence) {
    Hunt h({"BERRY"});
    h.details.DailySetUp("2027-03-05", h.store);
    EXPECT_EQ(h.collect("R"), Result::Collected);
    // The R's of BERRY stand at 2 and 3. A pickup takes the first one still open, so 3 has to wait
    // for the second pickup.
    EXPECT_TRUE(h.details.currentWordLetters[2].isLetterCollected);
    EXPECT_FALSE(h.details.currentWordLetters[3].isLetterCollected);
    EXPECT_EQ(h.collect("R"), Result::Collected);
    EXPECT_TRUE(h.details.currentWordLetters[3].isLetterCollected);
    EXPECT_EQ(h.collect("R"), Result::Ignored) << "no R left";
    // Each collected letter gets its own colour tag, even when two stand side by side.
    EXPECT_EQ(wordToSolveText(h.details), "BE<color=#FFFF00>R</color><color=#FFFF00>R</color>Y");
}

TEST(WordHunt, NonAsciiWordsAreCollectedLetterByLetter) {
    // É takes two bytes in UTF-8, so this word has three characters but five bytes; splitting it
    // by bytes would give five entries and no letter to match.
    Hunt h({"ÉTÉ"});
    h.details.DailySetUp("2027-03-05", h.store);
    ASSERT_EQ(h.details.currentWordLetters.size(), 3u) << "one letter per character";
    EXPECT_EQ(h.collect("É"), Result::Collected);
    EXPECT_EQ(h.collect("T"), Result::Collected);
    // The last open letter reports Completed in place of Collected.
    EXPECT_EQ(h.collect("É"), Result::Completed);
}

TEST(WordHunt, CompletingOnceAdvancesTheWordAndWrapsAtTheEnd) {
    // The gifts are worth 1 to 5 berries, so the amount tells which word a gift belongs to.
    Hunt h({"A", "B", "C", "D", "E"}, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
    h.store.setInt("CurrentWord", 4);
    h.details.DailySetUp("2027-03-05", h.store);
    ASSERT_EQ(h.details.currentWord, "E");
    EXPECT_EQ(h.collect("E"), Result::Completed);
    // The stored index moves on at completion: 4 + 1 is past the last of five words and wraps to
    // 0, while the record itself still holds E for the rest of the day.
    EXPECT_EQ(h.store.getInt("CurrentWord", -1), 0);
    EXPECT_TRUE(h.details.isHuntCompleted);
    EXPECT_EQ(h.collect("E"), Result::Ignored) << "further pickups that day change nothing";
    EXPECT_EQ(h.store.getInt("CurrentWord", -1), 0);
    // The gift is the completed word's, not the next word's.
    EXPECT_EQ(h.details.completedGift().Berries, 5);
}

TEST(WordHunt, AnUnfinishedWordCarriesOverAndAFinishedOneMovesOnNextDay) {
    Hunt h({"AB", "CD"});
    h.details.DailySetUp("2027-03-05", h.store);
    h.collect("A");
    h.details.DailySetUp("2027-03-06", h.store);
    EXPECT_EQ(h.details.currentWord, "AB");
    EXPECT_EQ(h.details.collectedLetters.size(), 1u) << "the collected letter stays";
    h.collect("B");
    h.details.DailySetUp("2027-03-06", h.store);
    EXPECT_EQ(h.details.currentWord, "AB") << "same day: today's hunt goes on";
    // The next word needs both a finished word and a new date: the second set-up above had only
    // the new date, the third only the finished word.
    h.details.DailySetUp("2027-03-07", h.store);
    EXPECT_EQ(h.details.currentWord, "CD");
    EXPECT_FALSE(h.details.isHuntCompleted);
    EXPECT_TRUE(h.details.collectedLetters.empty());
}

TEST(WordHunt, AfterEveryWordThePassStartsAgainWithoutRecursing) {
    Hunt h({"A", "B"});
    h.details.DailySetUp("2027-03-05", h.store);
    h.collect("A");
    h.details.DailySetUp("2027-03-06", h.store);
    h.collect("B");
    h.details.DailySetUp("2027-03-07", h.store);
    EXPECT_EQ(h.details.currentWord, "A");
    // Both words had been picked, so the new pass clears that list and it holds only the new A;
    // without the clearing it would keep growing.
    EXPECT_EQ(h.details.pickedWords.size(), 1u);
}

TEST(WordHunt, AnEmptyListOrAStoredIndexOutsideItIsRefused) {
    Hunt empty({});
    empty.details.words.clear();
    // Called directly with nothing to pick from: it must leave the word empty and not read a first
    // element.
    empty.details.PickWord(empty.store);
    EXPECT_TRUE(empty.details.currentWord.empty());

    Hunt h({"A", "B"});
    h.store.setInt("CurrentWord", 7);
    h.details.DailySetUp("2027-03-05", h.store);
    EXPECT_EQ(h.details.currentWord, "A") << "falls back to the first word";
    // The bad index is also replaced in the store, so it does not come back at the next launch.
    EXPECT_EQ(h.store.getInt("CurrentWord", -1), 0);
}

TEST(WordHunt, ProgressAndGiftSurviveARestartOnTheSameDay) {
    engine::Settings store{engine::Settings::InMemory{}};
    {
        // This record ends with the block and only the store lives on, as it would across a
        // restart.
        WordHuntDetails d;
        d.words = {{"BEE", false}, {"SKY", false}};
        d.DailySetUp("2027-03-05", store);
        // Letters may come in any order. This E fills position 1, the first of the two in BEE, and
        // the B then fills position 0.
        d.CollectLetter("E", store);
        d.CollectLetter("B", store);
    }
    WordHuntDetails again;
    again.words = {{"BEE", false}, {"SKY", false}};
    again.DailySetUp("2027-03-05", store);
    ASSERT_EQ(again.currentWord, "BEE");
    EXPECT_EQ(again.collectedLetters.size(), 2u);
    EXPECT_TRUE(again.currentWordLetters[0].isLetterCollected);
    EXPECT_TRUE(again.currentWordLetters[1].isLetterCollected);
    // Only position 2 is still open, so one more E completes the word.
    EXPECT_EQ(again.CollectLetter("E", store), Result::Completed);
    again.CollectGift(store);

    WordHuntDetails third;
    third.words = {{"BEE", false}, {"SKY", false}};
    third.DailySetUp("2027-03-05", store);
    EXPECT_TRUE(third.isHuntCompleted);
    EXPECT_TRUE(third.isGiftCollected) << "no second gift, no second word the same day";
    EXPECT_EQ(third.currentWord, "BEE");
}

TEST(WordHunt, UnreadableProgressIsKeptAsideAndTheDayStartsAfresh) {
    engine::Settings store{engine::Settings::InMemory{}};
    // The first text is not JSON at all; the second parses but holds a number where a letter
    // belongs, so bad syntax and wrong content are both covered.
    for (const char* bad : {"not json", R"({"word":"AB","collected":[5]})"}) {
        store.setString(WordHuntDetails::kProgressKey, bad);
        WordHuntDetails d;
        d.words = {{"AB", false}};
        d.DailySetUp("2027-03-05", store);
        // The store is shared by both rounds, so the second text must also replace the first one
        // kept aside.
        EXPECT_EQ(store.getString("WordHuntProgress.unreadable"), bad);
        EXPECT_EQ(d.currentWord, "AB");
        EXPECT_TRUE(d.collectedLetters.empty());
    }
}

TEST(WordList, TheShippedListIsReadableAndHasAGiftPerWord) {
    // Reads the list the game ships, so a bad edit to that data fails here, with the loader's
    // message.
    auto list = loadWordList(wordListPath());
    ASSERT_TRUE(list) << list.error().message;
    EXPECT_GE(list->words.size(), 10u);
    // As gifts are found by the word's position, a shorter reward list would leave the last words
    // without one.
    EXPECT_EQ(list->rewards.size(), list->words.size());
}

}  // namespace
}  // namespace zoomaloo
