#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zoomaloo {

// The letters of a word-hunt word: one UTF-16 unit per character, upper case. Words are
// written in UTF-8; a character outside the basic plane, or text that is not UTF-8, has no
// letters (nullopt), so one word can never become a letter per byte.
[[nodiscard]] std::optional<std::u16string> wordLetters(std::string_view utf8);

// Upper case of the letters the word list can hold: Latin (basic, Latin-1, Extended-A), Greek
// and Cyrillic; anything else stays as it is.
[[nodiscard]] char16_t upperLetter(char16_t c);

// One letter as UTF-8 text, as a pickup and the word screens show it.
[[nodiscard]] std::string letterText(char16_t c);

}  // namespace zoomaloo
