#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Style of a stretch of rich text. Size 0: the text's own font size.
struct RichStyle {
    bool hasColor = false;
    Color color = Color::white();
    bool bold = false;
    bool italic = false;
    float size = 0;

    bool operator==(const RichStyle&) const = default;
};

// A stretch of visible text in one style, or one inline sprite.
struct RichRun {
    enum class Kind : std::uint8_t { Text, Sprite };
    Kind kind = Kind::Text;
    std::uint32_t start = 0;  // into RichText::text (Text runs)
    std::uint32_t length = 0;
    RichStyle style;
    int spriteIndex = -1;  // Sprite runs
};

// Visible text with its runs.
struct RichText {
    std::string text;
    std::vector<RichRun> runs;

    void clear() {
        text.clear();
        runs.clear();
    }
    [[nodiscard]] std::string_view runText(const RichRun& r) const {
        return std::string_view(text).substr(r.start, r.length);
    }
};

// Reads the markup the game's texts use:
//   <color=#RRGGBB> or <color=#RRGGBBAA> (or a few names: red, yellow, ...) … </color>,
//   <b> … </b>, <i> … </i>, <size=N> … </size>, <sprite index=N> (also "index= N",
//   index="N" and <sprite=N>).
// Tags nest; a tag left open runs to the end; anything that is not one of these tags, or
// closes a tag that is not open, stays in the text as written. With `rich` false the whole
// input is one plain run. Reuses `out`'s storage.
void parseRichText(std::string_view input, RichText& out, bool rich = true);

// "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name; false when it is none of these.
bool parseHtmlColor(std::string_view text, Color& out);

}  // namespace engine
