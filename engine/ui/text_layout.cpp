/*
 * Turns parsed rich text into positioned pieces and lines, using only the measurer for sizes.
 * Builder walks the runs once, placing pieces from the left edge and closing a line at a newline
 * or when the next word or sprite would not fit. layoutText then takes the widest line as the
 * block's width and shifts the pieces for alignment, which has to wait until all line widths are
 * known.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// State of the line being built. Pieces from lineFirst onward belong to it, and x can run ahead of
// contentRight by the trailing spaces.
struct Builder {
    const RichText& text;
    const TextLayoutOptions& o;
    TextMeasurer& m;
    TextLayout& out;
    float x = 0;             // pen position on the current line
    float contentRight = 0;  // right end of the last word (trailing spaces excluded)
    std::size_t lineFirst = 0;
    int line = 0;

    // A size tag is in canvas units and gets scaled, so 20 at a pixelScale of 1.5 gives 30;
    // o.pixelSize is already in pixels.
    int pixelSizeOf(const RichRun& r) const {
        if (r.style.size > 0)
            return std::max(1, static_cast<int>(std::lround(r.style.size * o.pixelScale)));
        return std::max(1, o.pixelSize);
    }
    bool boldOf(const RichRun& r) const { return r.style.bold || o.baseBold; }
    bool italicOf(const RichRun& r) const { return r.style.italic || o.baseItalic; }

    float measureSpan(const RichRun& r, std::uint32_t start, std::uint32_t length) {
        return m.measure(std::string_view(text.text).substr(start, length), boldOf(r), italicOf(r),
                         pixelSizeOf(r));
    }

    // Closes the current line, taking the largest ascent and line skip among its pieces so that
    // mixed sizes share one baseline. The pen and lineFirst are reset last, since the loop and the
    // width still need them.
    void finishLine() {
        LaidLine l;
        FontMetrics base = m.metrics(o.baseBold, o.baseItalic, std::max(1, o.pixelSize));
        float ascent = 0, skip = 0;
        for (std::size_t i = lineFirst; i < out.pieces.size(); ++i) {
            const LaidPiece& p = out.pieces[i];
            const RichRun& r = text.runs[p.run];
            const FontMetrics fm = m.metrics(boldOf(r), italicOf(r), p.pixelSize);
            ascent = std::max(ascent, fm.ascent);
            skip = std::max(skip, fm.lineSkip);
        }
        // A line without pieces, such as the middle one of "a\n\nb", takes its height from the
        // base font instead of collapsing to zero.
        if (skip <= 0) {
            ascent = base.ascent;
            skip = base.lineSkip;
        }
        l.ascent = ascent;
        l.height = skip * o.lineSpacing;
        l.width = contentRight;
        l.top = out.lines.empty() ? 0 : out.lines.back().top + out.lines.back().height;
        out.lines.push_back(l);
        lineFirst = out.pieces.size();
        x = contentRight = 0;
        ++line;
    }

    // Appends [start, start+len) of run `ri`, merging with the line's last piece of that run.
    void append(std::uint32_t ri, std::uint32_t start, std::uint32_t len, bool isSpace) {
        const RichRun& r = text.runs[ri];
        if (isSpace && x == 0) return;  // a wrapped line does not start with blanks
        // Without this check the first word of a new line could be merged into the last piece of
        // the line above.
        if (out.pieces.size() > lineFirst) {
            LaidPiece& last = out.pieces.back();
            if (!last.sprite && last.run == ri && last.start + last.length == start) {
                last.length += len;
                // Measured whole, so kerning across the join is right.
                last.width = measureSpan(r, last.start, last.length);
                x = last.x + last.width;
                if (!isSpace) contentRight = x;
                return;
            }
        }
        LaidPiece p;
        p.run = ri;
        p.start = start;
        p.length = len;
        p.x = x;
        p.width = measureSpan(r, start, len);
        p.line = line;
        p.pixelSize = pixelSizeOf(r);
        out.pieces.push_back(p);
        x += p.width;
        if (!isSpace) contentRight = x;
    }

    // Needs content already on the line, so a word wider than maxWidth is placed whole instead of
    // leaving an empty line before it. The half pixel absorbs rounding: with a maxWidth of 100 and
    // x at 80, a width of 20.4 fits and 21 wraps.
    bool wraps(float width) const {
        return o.wrap && o.maxWidth > 0 && x > 0 && contentRight > 0 &&
               x + width > o.maxWidth + 0.5f;
    }

    void run() {
        for (std::uint32_t ri = 0; ri < text.runs.size(); ++ri) {
            const RichRun& r = text.runs[ri];
            if (r.kind == RichRun::Kind::Sprite) {
                const float size = static_cast<float>(pixelSizeOf(r));
                if (wraps(size)) finishLine();
                LaidPiece p;
                p.run = ri;
                p.start = r.start;
                p.x = x;
                p.width = size;
                p.line = line;
                p.pixelSize = pixelSizeOf(r);
                p.sprite = true;
                out.pieces.push_back(p);
                x += size;
                contentRight = x;
                continue;
            }
            const std::string_view s = text.runText(r);
            std::size_t i = 0;
            while (i < s.size()) {
                const char c = s[i];
                if (c == '\n') {
                    finishLine();
                    ++i;
                    continue;
                }
                // Comparing bytes is enough for UTF-8, where bytes of multi-byte characters never
                // equal an ASCII space, tab or newline, so no character is split.
                const bool space = c == ' ' || c == '\t';
                std::size_t j = i;
                while (j < s.size() && s[j] != '\n' && ((s[j] == ' ' || s[j] == '\t') == space))
                    ++j;
                const auto start = static_cast<std::uint32_t>(r.start + i);
                const auto len = static_cast<std::uint32_t>(j - i);
                // Only words are tested, so spaces may hang past the edge without starting a new
                // line.
                if (!space && wraps(measureSpan(r, start, len))) finishLine();
                append(ri, start, len, space);
                i = j;
            }
        }
        // Closes the last line unconditionally, so even empty text yields one line, from which
        // Text places its caret.
        finishLine();
    }
};

}  // namespace

void layoutText(const RichText& text, const TextLayoutOptions& options, TextMeasurer& measurer,
                TextLayout& out) {
    out.clear();
    Builder b{text, options, measurer, out};
    b.run();
    float width = 0;
    for (const LaidLine& l : out.lines)
        width = std::max(width, l.width);
    out.width = std::ceil(width);
    out.height = out.lines.empty() ? 0 : std::ceil(out.lines.back().top + out.lines.back().height);
    // Lines are aligned within the block, not within maxWidth: with lines of 100 and 60 and a
    // factor of 0.5, the second moves right by 20.
    const float ax = anchorX(options.alignment);
    for (LaidPiece& p : out.pieces)
        p.x += (out.width - out.lines[static_cast<std::size_t>(p.line)].width) * ax;
}

}  // namespace engine
