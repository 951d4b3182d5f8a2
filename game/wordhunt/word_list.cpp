/*
 * Loads the words and their gifts from a JSON asset and checks them before handing them on. The
 * first problem ends the load with an error that starts with the path, so a caller gets a complete
 * list or none.
 */
#include "game/wordhunt/word_list.h"

#include <fstream>
#include <iterator>

#include "engine/json/record.h"
#include "game/assets.h"
#include "game/wordhunt/word_letters.h"

namespace zoomaloo {

namespace {

using engine::json::Error;

struct RewardRow {
    int Berries = 0;
    int Stickers = 0;
    int Power = 0;
    template <class V>
    void fields(V& v) {
        v("Berries", Berries);
        v("Stickers", Stickers);
        v("Power", Power);
    }
};

struct WordFile {
    std::vector<std::string> words;
    std::vector<RewardRow> rewards;
    template <class V>
    void fields(V& v) {
        v("words", words);
        v("rewards", rewards);
    }
};

}  // namespace

std::filesystem::path wordListPath() {
    return assetsDir() / "data" / "words.json";
}

engine::json::Result<WordList> loadWordList(const std::filesystem::path& path) {
    const std::string name = path.string();
    // Binary mode hands the bytes to the parser without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{name + ": cannot be opened"};
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    engine::json::Warnings warnings;
    auto read = engine::json::read<WordFile>(text, warnings);
    if (!read) return Error{name + ": " + read.error().message};
    if (!warnings.empty()) return Error{name + ": " + warnings.front()};
    if (read->words.empty()) return Error{name + ": the word list is empty"};
    // Rows belong to words by position. Fewer rows are accepted, and completedGift gives zeros for
    // the words beyond them, but an extra row would have no word.
    if (read->rewards.size() > read->words.size())
        return Error{name + ": more gift rows than words"};
    WordList list;
    for (const std::string& w : read->words) {
        const auto letters = wordLetters(w);
        // The limit counts letters, not bytes, so accented ones count once. The word itself is
        // kept as written.
        if (!letters || letters->empty() || letters->size() > 12)
            return Error{name + ": \"" + w + "\" is not a word of 1 to 12 letters"};
        list.words.push_back(w);
    }
    for (const RewardRow& r : read->rewards)
        list.rewards.push_back({r.Berries, r.Stickers, r.Power});
    return list;
}

}  // namespace zoomaloo
