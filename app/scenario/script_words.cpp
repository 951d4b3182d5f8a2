/*
 * Splits script lines into words and writes words back in a form the same reader accepts. readWord
 * consumes one word, quotes included, and readWords repeats it over a shared position until a
 * count, a comment or the end of the line stops it. quoteWord mirrors the quoted form and
 * escapeRawValue the raw one, so a change to the escapes on one side needs the same change on the
 * other.
 */
#include "app/scenario/script_words.h"

namespace app {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// One word from `pos`; `pos` ends after it. Returns false on an unterminated quote.
bool readWord(std::string_view line, std::size_t& pos, std::string& word, std::string& error) {
    word.clear();
    while (pos < line.size() && !isBlank(line[pos])) {
        if (line[pos] != '"') {
            word += line[pos++];
            continue;
        }
        const std::size_t open = pos++;
        while (pos < line.size() && line[pos] != '"') {
            // Any other escape keeps its backslash: \t inside quotes reads as a backslash and a t.
            if (line[pos] == '\\' && pos + 1 < line.size()) {
                const char next = line[pos + 1];
                if (next == '"' || next == '\\' || next == 'n') {
                    word += next == 'n' ? '\n' : next;
                    pos += 2;
                    continue;
                }
            }
            word += line[pos++];
        }
        if (pos == line.size()) {
            error = "has an unterminated quote (from column " + std::to_string(open + 1) + ")";
            return false;
        }
        ++pos;  // the closing quote
    }
    return true;
}

// Reads up to `count` words (all when count is npos); stops at a comment.
bool readWords(std::string_view line, std::size_t& pos, std::size_t count,
               std::vector<std::string>& out, std::string& error) {
    std::string word;
    for (std::size_t n = 0; n < count; ++n) {
        while (pos < line.size() && isBlank(line[pos]))
            ++pos;
        if (pos == line.size()) return true;
        // Moving to the end also tells splitArguments that no VALUE follows a comment.
        if (line[pos] == '#') {
            pos = line.size();
            return true;
        }
        // An empty word comes only from empty quotes and is kept as an argument.
        if (!readWord(line, pos, word, error)) return false;
        out.push_back(word);
    }
    return true;
}

std::string unescapeRaw(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && (raw[i + 1] == 'n' || raw[i + 1] == '\\')) {
            out += raw[i + 1] == 'n' ? '\n' : '\\';
            // Skipping the second character makes two backslashes and an n read as one backslash
            // and an n, not as a line break.
            ++i;
        } else {
            out += raw[i];
        }
    }
    return out;
}

}  // namespace

bool splitWords(std::string_view line, std::size_t pos, std::vector<std::string>& out,
                std::string& error) {
    return readWords(line, pos, std::string::npos, out, error);
}

bool splitArguments(std::string_view line, std::size_t pos, const std::string& name,
                    std::vector<std::string>& out, std::string& error) {
    if (name != "expect") return readWords(line, pos, std::string::npos, out, error);
    // `out` must arrive empty: out[0] and the size check below count from its start.
    if (!readWords(line, pos, 1, out, error)) return false;
    if (out.empty() || out[0] != "field")
        return readWords(line, pos, std::string::npos, out, error);
    // With `field A B text  hi` this stops at the first space after `text`, so VALUE is " hi" with
    // one space kept. A lone space after FIELD gives an empty VALUE; no space gives none.
    if (!readWords(line, pos, 3, out, error)) return false;
    // VALUE: everything after the one space that ends FIELD.
    if (out.size() == 4 && pos < line.size() && isBlank(line[pos]))
        out.push_back(unescapeRaw(line.substr(pos + 1)));
    return true;
}

std::string quoteWord(const std::string& word) {
    // Only a leading '#' needs quotes, as in readWords: a#b stays bare.
    bool plain = !word.empty() && word[0] != '#';
    for (char c : word)
        if (isBlank(c) || c == '"' || c == '\\' || c == '\n') plain = false;
    if (plain) return word;
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out + '"';
}

std::string escapeRawValue(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

}  // namespace app
