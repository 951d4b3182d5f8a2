/*
 * Counts, shortens and checks player names by UTF-8 code points: continuation bytes have the form
 * 10xxxxxx, so counting the other bytes counts characters.
 */
#include "game/shell/name_rules.h"

namespace zoomaloo {

namespace {
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}
}  // namespace

std::size_t codePointCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        if (!continuation(c)) ++n;
    return n;
}

std::string cutName(std::string_view name, std::size_t maxLength) {
    if (codePointCount(name) <= maxLength) return std::string(name);
    std::size_t seen = 0;
    std::size_t end = 0;
    for (; end < name.size(); ++end) {
        if (continuation(name[end])) continue;
        // Tested only at the start of a character, so the last one kept retains all its bytes.
        // With maxLength 6, "Zoomaloo" stops at end 6 and gives "Zoomal...".
        if (seen == maxLength) break;
        ++seen;
    }
    return std::string(name.substr(0, end)) + "...";
}

NameCheck checkPlayerName(std::string_view name) {
    bool onlySpace = true;
    for (char c : name) {
        const bool space =
            c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
        // Only a plain space is refused on sight; other white space matters when nothing else is
        // there.
        if (c == ' ') return NameCheck::Invalid;
        if (!space) onlySpace = false;
    }
    if (name.empty() || onlySpace) return NameCheck::Invalid;
    if (codePointCount(name) <= 2) return NameCheck::TooShort;
    return NameCheck::Ok;
}

}  // namespace zoomaloo
