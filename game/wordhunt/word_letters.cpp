/*
 * Converts UTF-8 words to upper-case UTF-16 units and single units back to UTF-8. Decoding is all
 * or nothing: one malformed or unsupported sequence refuses the whole text, while an empty text
 * gives an empty result.
 */
#include "game/wordhunt/word_letters.h"

namespace zoomaloo {

std::optional<std::u16string> wordLetters(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        std::size_t len = 0;
        if (b0 < 0x80) {
            cp = b0;
            len = 1;
        } else if ((b0 >> 5) == 0x6) {
            cp = b0 & 0x1Fu;
            len = 2;
        } else if ((b0 >> 4) == 0xE) {
            cp = b0 & 0x0Fu;
            len = 3;
        } else {
            return std::nullopt;  // a four-byte sequence (outside the basic plane) or a stray byte
        }
        // Refuses a sequence cut off by the end of the text before its continuation bytes are
        // read.
        if (i + len > s.size()) return std::nullopt;
        for (std::size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(s[i + k]);
            if ((b >> 6) != 0x2) return std::nullopt;
            // Each continuation byte adds six bits: for C3 A9 the 3 from the first byte becomes
            // 0xC0, joined with 0x29 to 0xE9, which is then upper-cased to 0xC9.
            cp = (cp << 6) | (b & 0x3Fu);
        }
        // Overlong forms and surrogates are not characters.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (cp >= 0xD800 && cp <= 0xDFFF))
            return std::nullopt;
        out.push_back(upperLetter(static_cast<char16_t>(cp)));
        i += len;
    }
    return out;
}

char16_t upperLetter(char16_t c) {
    const auto u = static_cast<unsigned>(c);
    auto minus = [](unsigned v, unsigned d) { return static_cast<char16_t>(v - d); };
    if (u >= 'a' && u <= 'z') return minus(u, 0x20);
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return minus(u, 0x20);  // Latin-1 (not the ÷ sign)
    if (u == 0xFF) return u'\u0178';
    if (u >= 0x100 && u <= 0x17F) {
        // Latin Extended-A: capital and small alternate, with the block's two shifted runs.
        const bool shifted = (u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E);
        // These four have no capital directly below them, so the odd-even rule must not reach
        // them.
        if (u == 0x131 || u == 0x138 || u == 0x149 || u == 0x17F) return c;
        // Normally the small letter is the odd one, so 0x101 becomes 0x100; in the shifted runs it
        // is the even one, so 0x13A becomes 0x139.
        if (shifted ? (u % 2 == 0) : (u % 2 == 1)) return minus(u, 1);
        return c;
    }
    // 0x3C2 is the final sigma; no letter sits 0x20 below it.
    if (u >= 0x3B1 && u <= 0x3C9 && u != 0x3C2) return minus(u, 0x20);  // Greek
    if (u >= 0x430 && u <= 0x44F) return minus(u, 0x20);                // Cyrillic
    if (u >= 0x450 && u <= 0x45F) return minus(u, 0x50);
    return c;
}

std::string letterText(char16_t c) {
    std::string s;
    const auto u = static_cast<unsigned>(c);
    // One, two or three bytes are enough for a 16-bit unit: 0xC9 takes the second branch and gives
    // C3 89.
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xC0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (u & 0x3F));
    }
    return s;
}

}  // namespace zoomaloo
