#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"
#include "engine/ui/ui_types.h"

namespace engine {

struct FontMetrics {
    float ascent = 0;    // pixels above the baseline
    float descent = 0;   // pixels below it (positive)
    float lineSkip = 0;  // baseline to baseline
};

// Sizes text in pixels; the font cache is the real one, tests use fixed-width stand-ins.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    [[nodiscard]] virtual float measure(std::string_view utf8, bool bold, bool italic,
                                        int pixelSize) = 0;
    [[nodiscard]] virtual FontMetrics metrics(bool bold, bool italic, int pixelSize) = 0;
};

struct TextLayoutOptions {
    int pixelSize = 24;    // of unsized runs
    float pixelScale = 1;  // pixels per unit, for <size=N> runs
    float maxWidth = 0;    // pixels; wrapping only when > 0 and wrap is on
    bool wrap = true;
    float lineSpacing = 1;                         // multiplier of the line height
    TextAnchor alignment = TextAnchor::UpperLeft;  // only its horizontal part is used here
    bool baseBold = false;
    bool baseItalic = false;
};

// One stretch of a line in one run, positioned in the text block (pixels, y down, origin at
// the block's top-left; x already aligned within the block).
struct LaidPiece {
    std::uint32_t run = 0;
    std::uint32_t start = 0, length = 0;  // into RichText::text
    float x = 0, width = 0;
    int line = 0;
    int pixelSize = 0;
    bool sprite = false;
};

struct LaidLine {
    float top = 0, height = 0, ascent = 0, width = 0;
};

struct TextLayout {
    std::vector<LaidPiece> pieces;
    std::vector<LaidLine> lines;
    float width = 0, height = 0;  // the block's size

    void clear() {
        pieces.clear();
        lines.clear();
        width = height = 0;
    }
};

// Breaks rich text into lines (at spaces when it would pass maxWidth, and at '\n'; a word
// wider than the line stays whole) and aligns each line inside the block. Inline sprites are
// square, one text height high. Reuses `out`'s storage.
void layoutText(const RichText& text, const TextLayoutOptions& options, TextMeasurer& measurer,
                TextLayout& out);

}  // namespace engine
