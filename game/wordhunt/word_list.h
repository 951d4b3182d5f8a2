#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/json/result.h"
#include "game/wordhunt/word_hunt_details.h"

namespace zoomaloo {

// The word-hunt data asset: the daily words in order and the gift of each word.
struct WordList {
    std::vector<std::string> words;
    std::vector<WordHuntsDetails> rewards;
};

[[nodiscard]] std::filesystem::path wordListPath();

// Reads and checks a word list: at least one word, every word one to twelve letters of the
// basic plane, no more gift rows than words. Errors name the file and the first problem.
[[nodiscard]] engine::json::Result<WordList> loadWordList(const std::filesystem::path& path);

}  // namespace zoomaloo
