/*
 * Builds the rich text of the word in letter order; each collected letter gets its own pair of
 * colour tags, and an empty letter list gives an empty text.
 */
#include "game/wordhunt/word_display.h"

#include "game/wordhunt/word_hunt_details.h"
#include "game/wordhunt/word_letters.h"

namespace zoomaloo {

std::string wordToSolveText(const WordHuntDetails& details) {
    std::string s;
    for (const LetterInfo& l : details.currentWordLetters) {
        if (l.isLetterCollected) {
            s += "<color=#FFFF00>";
            s += letterText(l.letter);
            s += "</color>";
        } else {
            s += letterText(l.letter);
        }
    }
    return s;
}

}  // namespace zoomaloo
