/*
 * Splits marked-up text into the visible text and a list of runs, each carrying a style or a
 * sprite index. parseRichText looks for bracketed pieces, hands the inside of each to readTag, and
 * keeps a stack or counter per kind of tag from which the style of the next run is built. Whatever
 * readTag does not accept, and a closing tag with nothing to close, goes back into the text. The
 * helpers work on views into the input and copy nothing, so the input must outlive the call only.
 */
#include "engine/ui/rich_text.h"

#include <array>
#include <charconv>
#include <cstring>

namespace engine {

namespace {

int hexDigit(char c) {
    // Returns 0 to 15, or -1 for a character that is no hex digit, which parseHtmlColor takes as a
    // failed parse.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::string_view unquote(std::string_view s) {
    s = trim(s);
    // Only a matching pair of quotes is removed, and the size check keeps a single quote character
    // from counting as both ends. Blanks are trimmed outside and again inside the quotes.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return trim(s);
}

// Folds only the letters A to Z, so the result does not depend on the locale.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool parseInt(std::string_view s, int& out) {
    s = unquote(s);
    if (s.empty()) return false;
    // The number must use up the whole text: "12a" is refused, although `out` already holds 12 by
    // then, so callers have to check the result first.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool parseFloat(std::string_view s, float& out) {
    s = unquote(s);
    if (!s.empty() && s.back() == '%') return false;  // relative sizes are not supported
    // "24px" reads as 24. A bare "px" keeps its letters and fails in from_chars.
    if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.remove_suffix(2);
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Zero and negative sizes are refused; in RichStyle a size of 0 stands for the text's own font
    // size.
    return ec == std::errc() && p == s.data() + s.size() && out > 0;
}

enum class Tag { None, Color, Bold, Italic, Size, Sprite };

// Tag::None means the body was not a valid tag. `color`, `size` and `sprite` matter only for the
// tag that uses them.
struct ParsedTag {
    Tag tag = Tag::None;
    bool closing = false;
    Color color;
    float size = 0;
    int sprite = -1;
};

// `body` is what lies between '<' and '>'.
ParsedTag readTag(std::string_view body) {
    ParsedTag t;
    body = trim(body);
    if (!body.empty() && body.front() == '/') {
        t.closing = true;
        body = trim(body.substr(1));
        if (equalsNoCase(body, "color"))
            t.tag = Tag::Color;
        else if (equalsNoCase(body, "b"))
            t.tag = Tag::Bold;
        else if (equalsNoCase(body, "i"))
            t.tag = Tag::Italic;
        else if (equalsNoCase(body, "size"))
            t.tag = Tag::Size;
        // A closing name not listed above, sprite included, leaves the tag at None and so ends up
        // as visible text.
        return t;
    }
    if (equalsNoCase(body, "b")) {
        t.tag = Tag::Bold;
        return t;
    }
    if (equalsNoCase(body, "i")) {
        t.tag = Tag::Italic;
        return t;
    }
    const std::size_t eq = body.find('=');
    // The name ends at the first space or '='. npos is the largest value, so min picks the one
    // that exists, and with neither the whole body is the name.
    std::size_t nameEnd = std::min(body.find(' '), eq);
    if (nameEnd == std::string_view::npos) nameEnd = body.size();
    const std::string_view name = body.substr(0, nameEnd);
    if (equalsNoCase(name, "sprite")) {
        // <sprite=N> or <sprite index=N> with any spaces around '='.
        std::string_view rest = trim(body.substr(nameEnd));
        if (!rest.empty() && rest.front() == '=') {
            int n = 0;
            if (parseInt(rest.substr(1), n) && n >= 0) {
                t.tag = Tag::Sprite;
                t.sprite = n;
            }
            return t;
        }
        // The size test makes sure something follows "index". For "index= 3" the rest becomes "=
        // 3", and parseInt trims the blank to give 3.
        if (rest.size() > 5 && equalsNoCase(rest.substr(0, 5), "index")) {
            rest = trim(rest.substr(5));
            int n = 0;
            if (!rest.empty() && rest.front() == '=' && parseInt(rest.substr(1), n) && n >= 0) {
                t.tag = Tag::Sprite;
                t.sprite = n;
            }
        }
        return t;
    }
    if (eq == std::string_view::npos) return t;
    // Nothing but blanks may stand between the name and the '=': "color = red" passes, "color
    // x=red" does not.
    if (trim(body.substr(nameEnd, eq - nameEnd)).size() != 0) return t;
    const std::string_view value = unquote(body.substr(eq + 1));
    if (equalsNoCase(name, "color")) {
        // The tag is set only once its value has parsed, so an unknown colour leaves it at None
        // and the markup stays readable in the text.
        if (parseHtmlColor(value, t.color)) t.tag = Tag::Color;
    } else if (equalsNoCase(name, "size")) {
        if (parseFloat(value, t.size)) t.tag = Tag::Size;
    }
    return t;
}

}  // namespace

// `out` is written only on success; each false return leaves it as it was.
bool parseHtmlColor(std::string_view s, Color& out) {
    s = trim(s);
    if (!s.empty() && s.front() == '#') {
        s.remove_prefix(1);
        int v[8];
        for (std::size_t i = 0; i < s.size(); ++i) {
            // The length test comes first and stops a ninth digit from being written past the end
            // of v.
            if (i >= 8 || (v[i] = hexDigit(s[i])) < 0) return false;
        }
        // Two digits make one channel: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
        auto byte = [&](int i) { return (v[i] * 16 + v[i + 1]) / 255.0f; };
        if (s.size() == 6 || s.size() == 8) {
            out = {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.0f};
            return true;
        }
        if (s.size() == 3 || s.size() == 4) {
            // Multiplying by 17 doubles the digit, so 'f' gives 15 * 17 = 255, the same as "ff".
            auto nib = [&](int i) { return v[i] * 17 / 255.0f; };
            out = {nib(0), nib(1), nib(2), s.size() == 4 ? nib(3) : 1.0f};
            return true;
        }
        return false;
    }
    struct Named {
        const char* name;
        Color c;
    };
    static constexpr std::array<Named, 12> kNames{{
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"cyan", {0, 1, 1, 1}},
    }};
    for (const Named& n : kNames) {
        if (equalsNoCase(s, n.name)) {
            out = n.c;
            return true;
        }
    }
    return false;
}

void parseRichText(std::string_view in, RichText& out, bool rich) {
    out.clear();
    // Pieces of the input are copied at most once, so the visible text never outgrows this
    // reservation.
    out.text.reserve(in.size());
    if (!rich) {
        out.text.assign(in);
        if (!in.empty())
            out.runs.push_back(
                {RichRun::Kind::Text, 0, static_cast<std::uint32_t>(in.size()), {}, -1});
        return;
    }
    // Small fixed stacks: deeper nesting than this keeps the innermost values it can hold.
    constexpr int kDepth = 16;
    Color colors[kDepth];
    float sizes[kDepth];
    // The depths keep counting past kDepth so that closing tags still pair up. With 18 colours
    // open, current() uses the 16th until enough of them are closed.
    int colorDepth = 0, sizeDepth = 0, boldDepth = 0, italicDepth = 0;

    auto current = [&]() {
        RichStyle s;
        if (colorDepth > 0) {
            s.hasColor = true;
            s.color = colors[std::min(colorDepth, kDepth) - 1];
        }
        if (sizeDepth > 0) s.size = sizes[std::min(sizeDepth, kDepth) - 1];
        s.bold = boldDepth > 0;
        s.italic = italicDepth > 0;
        return s;
    };
    auto appendText = [&](std::string_view piece) {
        if (piece.empty()) return;
        const RichStyle style = current();
        // Text that continues the last run in the same style extends it, so a lone bracket or a
        // rejected tag does not split a run. A sprite in between always starts a new one.
        if (!out.runs.empty() && out.runs.back().kind == RichRun::Kind::Text &&
            out.runs.back().style == style &&
            out.runs.back().start + out.runs.back().length == out.text.size()) {
            out.runs.back().length += static_cast<std::uint32_t>(piece.size());
        } else {
            out.runs.push_back({RichRun::Kind::Text, static_cast<std::uint32_t>(out.text.size()),
                                static_cast<std::uint32_t>(piece.size()), style, -1});
        }
        // Appended last, because the code above needs the old text size as the start of the new
        // run and as the end of the previous one.
        out.text.append(piece);
    };

    std::size_t i = 0;
    while (i < in.size()) {
        const std::size_t lt = in.find('<', i);
        if (lt == std::string_view::npos) {
            appendText(in.substr(i));
            break;
        }
        appendText(in.substr(i, lt - i));
        const std::size_t gt = in.find('>', lt + 1);
        const std::size_t nextLt = in.find('<', lt + 1);
        // A second '<' before the '>' means the first opened no tag. Scanning resumes one
        // character later, so in "a < b" followed by a real tag, that tag is still found.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            appendText(in.substr(lt, 1));  // a lone '<' is text
            i = lt + 1;
            continue;
        }
        const ParsedTag t = readTag(in.substr(lt + 1, gt - lt - 1));
        bool consumed = t.tag != Tag::None;
        if (consumed && t.closing) {
            // readTag never reports a closing sprite, so the last case can only be italic. Each
            // kind has its own depth, so tags closed in crossed order still work.
            int* depth = t.tag == Tag::Color  ? &colorDepth
                         : t.tag == Tag::Size ? &sizeDepth
                         : t.tag == Tag::Bold ? &boldDepth
                                              : &italicDepth;
            if (*depth > 0)
                --*depth;
            else
                consumed = false;  // closes nothing: shown as written
        } else if (consumed) {
            switch (t.tag) {
                case Tag::Color:
                    if (colorDepth < kDepth) colors[colorDepth] = t.color;
                    ++colorDepth;
                    break;
                case Tag::Size:
                    if (sizeDepth < kDepth) sizes[sizeDepth] = t.size;
                    ++sizeDepth;
                    break;
                case Tag::Bold:
                    ++boldDepth;
                    break;
                case Tag::Italic:
                    ++italicDepth;
                    break;
                case Tag::Sprite: {
                    RichRun r;
                    r.kind = RichRun::Kind::Sprite;
                    // A sprite adds no characters: its run has length 0 and marks the place in the
                    // text where it belongs, with the style in force there.
                    r.start = static_cast<std::uint32_t>(out.text.size());
                    r.style = current();
                    r.spriteIndex = t.sprite;
                    out.runs.push_back(r);
                    break;
                }
                case Tag::None:
                    break;
            }
        }
        // Rejected markup is put back whole, brackets included, in the current style.
        if (!consumed) appendText(in.substr(lt, gt - lt + 1));
        i = gt + 1;
    }
}

}  // namespace engine
