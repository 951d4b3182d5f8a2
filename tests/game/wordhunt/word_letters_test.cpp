#include "game/wordhunt/word_letters.h"

#include <gtest/gtest.h>

#include "game/wordhunt/countdown_text.h"

namespace zoomaloo {
namespace {

TEST(WordLetters, OneUpperCaseLetterPerCharacterNotPerByte) {
    struct Case {
        const char* word;
        std::u16string letters;
    };
    const Case cases[] = {
        {"berry", u"BERRY"}, {"Café", u"CAFÉ"},      // é is two bytes, one letter
        {"snö", u"SNÖ"},     {"ёлка", u"ЁЛКА"},      // Cyrillic, with the ё of the 0x450 run
        {"żółw", u"ŻÓŁW"},                           // Latin Extended-A, both runs
        {"αβγ", u"ΑΒΓ"},     {"straße", u"STRAßE"},  // ß has no one-letter capital: it stays
        {"", u""},
    };
    for (const Case& c : cases) {
        const auto letters = wordLetters(c.word);
        ASSERT_TRUE(letters.has_value()) << c.word;
        EXPECT_EQ(*letters, c.letters) << c.word;
    }
}

TEST(WordLetters, TextThatIsNotOneBasicPlaneWordHasNoLetters) {
    for (const char* bad : {"\xF0\x9F\x90\xB4",  // an emoji: outside the basic plane
                            "ab\xC3",            // cut in the middle of a character
                            "\xC0\xAF",          // an overlong slash
                            "\xED\xA0\x80",      // a surrogate
                            "\x80"})
        EXPECT_FALSE(wordLetters(bad).has_value()) << bad;
}

TEST(WordLetters, LetterTextRoundTrips) {
    for (char16_t c : {u'A', u'É', u'Ж', u'€'}) {
        const auto back = wordLetters(letterText(c));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->size(), 1u);
        EXPECT_EQ((*back)[0], c);
    }
}

TEST(CountdownText, ShowsOnlyTheUnitsAboveZeroWithoutLeadingZeros) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {30, "00 : 30"},                                                    // 23:59:30
        {3670, "1 : 1 : 10"},                                               // 22:58:50
        {0, "00 : 00"},           {60, "1 : 00"}, {86399, "23 : 59 : 59"},  // just after midnight
        {90061, "1 : 1 : 1 : 1"},                                           // a day and more
        {-5, "00 : 00"},                                                    // never below zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(countdownText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace zoomaloo
