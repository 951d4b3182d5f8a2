#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// How a script line splits into words.
//
// Words are separated by spaces or tabs. A word may hold quoted parts ("My Object", or
// "Canvas/Main Menu":MenuManager): inside quotes spaces and '#' are kept and \" \\ \n stand for
// a quote, a backslash and a line break. An unquoted word starting with '#' starts a comment.
// `expect field OBJECT COMPONENT FIELD VALUE` is the exception: VALUE is the rest of the line
// after the single space that follows FIELD, byte for byte (no quotes, no comment), with \n for a
// line break and \\ for a backslash, so texts such as "Unlocks After Level  8" are checked as
// they stand.

// Splits `line` from `pos` into `out`. False, with the reason in `error`, on an unterminated
// quote.
bool splitWords(std::string_view line, std::size_t pos, std::vector<std::string>& out,
                std::string& error);

// The arguments of command `name` in `line` from `pos` (just after the command name).
bool splitArguments(std::string_view line, std::size_t pos, const std::string& name,
                    std::vector<std::string>& out, std::string& error);

// A word as a script must write it to read back the same (quoted when it holds a space, a tab,
// a quote, a backslash, a line break or starts with '#'; an empty word is "").
[[nodiscard]] std::string quoteWord(const std::string& word);

// A raw VALUE text with \n and \\ escapes for its line breaks and backslashes.
[[nodiscard]] std::string escapeRawValue(const std::string& value);

}  // namespace app
