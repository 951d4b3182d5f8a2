/*
 * Turns one animation text with placeholder tokens into a separate state machine for each
 * Hoofling. Loading reads the file, parses it once as a trial and keeps the raw text; asking for a
 * controller fills in the prefix and parses again. Each failure on the way yields an empty object,
 * from which controllerFor returns null.
 */
#include "game/world/hoofling_look.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_controller_json.h"
#include "game/assets.h"

namespace zoomaloo {

namespace {

// Copies the text with each token replaced, so "{hoofling}_run_1" with "characters/hoofling_03"
// gives "characters/hoofling_03_run_1". The search goes on behind the token in the source text, so
// inserted text is not searched again. The reserve allows for 16 tokens; more only cost a
// reallocation.
std::string withPrefix(std::string_view text, std::string_view prefix) {
    std::string out;
    out.reserve(text.size() + 16 * prefix.size());
    std::size_t at = 0;
    for (std::size_t hit; (hit = text.find(HooflingLooks::kToken, at)) != std::string_view::npos;
         at = hit + HooflingLooks::kToken.size()) {
        out.append(text.substr(at, hit - at));
        out.append(prefix);
    }
    out.append(text.substr(at));
    return out;
}

}  // namespace

std::filesystem::path HooflingLooks::defaultFile() {
    return assetsDir() / "data" / "hoofling_animator.json";
}

HooflingLooks HooflingLooks::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        spdlog::error("hoofling animation: {} cannot be opened; the Hooflings stand still",
                      file.string());
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return fromText(text.str(), file.string());
}

HooflingLooks HooflingLooks::fromText(std::string text, std::string_view source) {
    // Checked once here, so that a broken file makes one error line, not eleven.
    const engine::AnimatorControllerLoad check =
        engine::parseAnimatorController(withPrefix(text, "check"), source);
    if (!check) {
        spdlog::error("hoofling animation: {}; the Hooflings stand still", check.error);
        return {};
    }
    HooflingLooks looks;
    // The text is stored with its tokens still in it, because each controllerFor call puts in a
    // different prefix.
    looks.text_ = std::move(text);
    looks.source_ = source;
    return looks;
}

std::shared_ptr<const engine::AnimatorController> HooflingLooks::controllerFor(
    std::string_view spritePrefix) const {
    if (text_.empty()) return nullptr;
    return engine::parseAnimatorController(withPrefix(text_, spritePrefix), source_).controller;
}

}  // namespace zoomaloo
