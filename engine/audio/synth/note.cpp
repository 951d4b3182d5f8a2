/*
 * Converts note text to frequencies and timed notes. parseSequence cuts the text at whitespace,
 * peels the repeat and length suffixes off each token, and passes the chord's names one by one to
 * noteFrequency. A running beat position gives each note its start, so the notes follow each other
 * without gaps.
 */
#include "engine/audio/synth/note.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine::synth {
namespace {

// The whole text must be consumed, so "2x" and an empty string both fail. from_chars accepts "inf"
// and "nan", hence the finite check.
std::optional<float> parseNumber(std::string_view text) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<float> noteFrequency(std::string_view name) {
    if (name.size() < 2 || name.size() > 3) return std::nullopt;
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b') {
        --semitone;
        ++pos;
    }
    // Exactly one digit must remain. For "C#" the size test fails first, which keeps name[pos]
    // from being read past the end.
    if (pos + 1 != name.size() || name[pos] < '0' || name[pos] > '8') return std::nullopt;
    const int octave = name[pos] - '0';
    // A4 is (4 + 1) * 12 + 9 = 69, giving 440 Hz. Cb4 has semitone -1 and becomes 59, the same as
    // B3.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

// On an error, the notes of earlier tokens stay in `out`.
std::string parseSequence(std::string_view text, std::vector<Note>& out, float startBeat) {
    float beat = startBeat;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        std::size_t end = i;
        while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])))
            ++end;
        const std::string_view token = text.substr(i, end - i);
        i = end;
        if (token.empty() || token == "|") continue;

        std::string_view body = token;
        int repeat = 1;
        // The repeat comes off before the length, since it is written last: "C2/0.5*8" leaves
        // "C2/0.5", then "C2", and fills 8 * 0.5 = 4 beats.
        if (auto star = body.find('*'); star != std::string_view::npos) {
            auto count = parseNumber(body.substr(star + 1));
            if (!count || *count < 1 || *count > 256 || *count != std::floor(*count)) {
                return "bad repeat in note token '" + std::string(token) + "'";
            }
            repeat = static_cast<int>(*count);
            body = body.substr(0, star);
        }
        float beats = 1.0f;
        if (auto slash = body.find('/'); slash != std::string_view::npos) {
            auto length = parseNumber(body.substr(slash + 1));
            if (!length || *length <= 0.0f || *length > 64.0f) {
                return "bad length in note token '" + std::string(token) + "'";
            }
            beats = *length;
            body = body.substr(0, slash);
        }
        Note note;
        note.beats = beats;
        if (body != "-" && body != "r" && body != "R") {
            std::size_t p = 0;
            // The <= lets a trailing plus be caught: after "C4+" p equals the size, and the empty
            // name found there is refused.
            while (p <= body.size()) {
                std::size_t plus = body.find('+', p);
                if (plus == std::string_view::npos) plus = body.size();
                auto freq = noteFrequency(body.substr(p, plus - p));
                if (!freq) return "bad note name in token '" + std::string(token) + "'";
                note.freqs.push_back(*freq);
                p = plus + 1;
            }
        }
        for (int r = 0; r < repeat; ++r) {
            note.startBeat = beat;
            out.push_back(note);
            beat += beats;
        }
    }
    return {};
}

}  // namespace engine::synth
