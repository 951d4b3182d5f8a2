/*
 * Finds a font file by trying an explicit path first, then a fixed list of names under each search
 * root. The first existing file wins, and the second family is tried only after no root holds the
 * first.
 */
#include "engine/render/font_finder.h"

#include <array>
#include <string_view>
#include <system_error>

#include <spdlog/spdlog.h>

namespace engine {

namespace {
bool isFile(const std::filesystem::path& p) {
    // The error-code overload reports a missing or unreachable path as false instead of throwing.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
}  // namespace

std::filesystem::path findFont(const FontSearch& search) {
    if (!search.overridePath.empty()) {
        if (isFile(search.overridePath)) return search.overridePath;
        spdlog::warn("font: {} is not a readable file; looking for the default font",
                     search.overridePath.string());
    }
    // Preference order: the rounded face in the wanted weight, then its other weights, then
    // the fall-back family.
    static constexpr std::array<std::string_view, 4> kBold{
        "quicksand/Quicksand-Bold.ttf", "quicksand/Quicksand-Medium.ttf",
        "quicksand/Quicksand-Regular.ttf", "quicksand/Quicksand-Light.ttf"};
    static constexpr std::array<std::string_view, 4> kRegular{
        "quicksand/Quicksand-Regular.ttf", "quicksand/Quicksand-Medium.ttf",
        "quicksand/Quicksand-Bold.ttf", "quicksand/Quicksand-Light.ttf"};
    static constexpr std::array<std::string_view, 2> kFallBold{"dejavu/DejaVuSans-Bold.ttf",
                                                               "dejavu/DejaVuSans.ttf"};
    static constexpr std::array<std::string_view, 2> kFallRegular{"dejavu/DejaVuSans.ttf",
                                                                  "dejavu/DejaVuSans-Bold.ttf"};
    // Roots are the outer loop, so any weight in an earlier root beats the wanted weight in a
    // later one. A light face under the first root is taken even if the second root has the bold.
    for (const auto& root : search.roots)
        for (auto name : search.bold ? kBold : kRegular)
            if (auto p = root / name; isFile(p)) return p;
    for (const auto& root : search.roots)
        for (auto name : search.bold ? kFallBold : kFallRegular)
            if (auto p = root / name; isFile(p)) return p;
    // An empty path means nothing matched, and callers must check for it.
    return {};
}

}  // namespace engine
