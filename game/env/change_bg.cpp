/*
 * Builds the table of sprite names per theme and keeps the art and the sprites' name buffers ready
 * for a switch in mid-run. One list of key and member pairs drives everything done per layer:
 * collecting names, measuring them and reading the themes file. Loading starts from the built-in
 * table and lays the file's rows over it by position, so a row's place is its theme index. The
 * script operation only checks its argument and gathers handlers, then leaves the switch itself to
 * SwitchEnvironment.
 */
#include "game/env/change_bg.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/json/json_text.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "game/assets.h"
#include "game/env/environment_switch.h"
#include "game/run/jumper.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

namespace {

// A layer kind's member and its name in the themes file.
struct Member {
    const char* key;
    std::string ChangeBGClass::*field;
};
// A layer kind absent from this list is neither preloaded, measured nor read from the file. The
// count must match the entries: with too few, the trailing elements hold a null key and a null
// member pointer, which the loops below would use.
constexpr std::array<Member, 15> kMembers{{
    {"background", &ChangeBGClass::background},
    {"left_platform", &ChangeBGClass::left_platform},
    {"right_platform", &ChangeBGClass::right_platform},
    {"mid_1_platform", &ChangeBGClass::mid_1_platform},
    {"mid_2_platform", &ChangeBGClass::mid_2_platform},
    {"clouds", &ChangeBGClass::clouds},
    {"haze", &ChangeBGClass::haze},
    {"mountains", &ChangeBGClass::mountains},
    {"SilhouetteMountains", &ChangeBGClass::SilhouetteMountains},
    {"lowerhaze", &ChangeBGClass::lowerhaze},
    {"Trees", &ChangeBGClass::Trees},
    {"Planet", &ChangeBGClass::Planet},
    {"Hills", &ChangeBGClass::Hills},
    {"Props", &ChangeBGClass::Props},
    {"menu_platform", &ChangeBGClass::menu_platform},
}};

// The backdrop of `art` (a world, or one of the normal world's looks) on the platforms of
// `world`.
ChangeBGClass theme(const char* name, const std::string& art, const std::string& world) {
    // Backdrop and platforms have separate prefixes so that several looks can share one set of
    // platforms: golden gets "backgrounds/normal_golden_sky" but
    // "platforms/normal_platform_small".
    const std::string b = "backgrounds/" + art + "_";
    const std::string p = "platforms/" + world + "_";
    ChangeBGClass t;
    t.name = name;
    t.background = b + "sky";
    t.left_platform = p + "platform_small";
    t.right_platform = p + "platform_large";
    t.mid_1_platform = p + "platform_medium";
    t.mid_2_platform = p + "ground";
    t.clouds = b + "clouds";
    t.haze = b + "haze";
    t.mountains = b + "mountains";
    t.SilhouetteMountains = b + "silhouette_mountains";
    t.lowerhaze = b + "lowerhaze";
    t.Trees = b + "trees";
    t.Planet = b + "planet";
    t.Hills = b + "hills";
    t.Props = b + "props";
    t.menu_platform = p + "menu_platform";
    return t;
}

}  // namespace

// Appends to `out` without clearing it, which lets start() gather all themes in one list. Names
// shared between themes appear once per theme.
void ChangeBGClass::sprites(std::vector<std::string>& out) const {
    for (const Member& m : kMembers)
        if (!(this->*m.field).empty()) out.push_back(this->*m.field);
}

void ChangeBG::start() {
    auto* render = world().system<engine::RenderSystem>();
    if (!render || !render->drawing()) return;  // undrawn worlds pack art when first drawn
    engine::SpriteLibrary& library = render->context().worldSprites();
    std::vector<std::string> names;
    for (const ChangeBGClass& t : changeBGClass)
        t.sprites(names);
    // Names the library does not find are skipped. The result of get() is dropped because only its
    // effect of preparing the art is wanted here.
    for (const std::string& name : names)
        if (library.find(name)) (void)library.get(name);
}

// ImageChanger::onCreate sets a string of this length and then restores the old name, so the table
// has to be filled before those sprites are created. The theme's own name is not counted, as it is
// no sprite; an empty table gives 0.
std::size_t ChangeBG::longestName() const {
    std::size_t longest = 0;
    for (const ChangeBGClass& t : changeBGClass)
        for (const Member& m : kMembers)
            longest = std::max(longest, (t.*m.field).size());
    return longest;
}

void ChangeBG::inspect(engine::Inspector& in) {
    in.op("SwitchEnvironment", [this](int environment) {
        // The range is checked before the cast below, so a script's number outside it changes
        // nothing.
        if (environment < 0 || environment > 4) {
            spdlog::error("themes: there is no environment {} (0-4)", environment);
            return;
        }
        // Without a run controller or a player the list stays empty, which SwitchEnvironment takes
        // as a request to re-theme every handler it finds in the world.
        std::vector<levelHandler*> handlers;
        if (LevelManager* lm = LevelManager::Instance; lm && lm->playerReference)
            handlers = lm->playerReference->AllLevelHandler;
        SwitchEnvironment(world(), static_cast<Constants::environments>(environment), handlers);
    });
}

// The order is fixed by other code: ImageChanger takes indices 0 to 4 as the normal world's cycle
// and hides haze at index 5, and loadThemeTable matches the file's rows to these by position.
std::vector<ChangeBGClass> defaultThemeTable() {
    return {
        theme("normal", "normal", "normal"),
        theme("golden", "normal_golden", "normal"),
        theme("sunset", "normal_sunset", "normal"),
        theme("autumn", "normal_autumn", "normal"),
        theme("blossom", "normal_blossom", "normal"),
        theme("night", "night", "night"),
        theme("snow", "snow", "snow"),
        theme("halloween", "halloween", "halloween"),
        theme("christmas", "christmas", "christmas"),
    };
}

std::filesystem::path themeTableFile() {
    return assetsDir() / "data" / "themes.json";
}

std::vector<ChangeBGClass> loadThemeTable(const std::filesystem::path& file) {
    std::vector<ChangeBGClass> table = defaultThemeTable();
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        spdlog::error("themes: {} cannot be opened; the built-in themes are used", name);
        return table;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto parsed = engine::json::parse(text);
    // The parse result is tested first, as the later conditions read the parsed value. Text that
    // does not parse and a document of the wrong shape end here alike, but only the former has a
    // parser message to add to the log.
    if (!parsed || !parsed->is_object() || !parsed->contains("themes") ||
        !(*parsed)["themes"].is_array()) {
        spdlog::error("themes: {} is not a theme table{}; the built-in themes are used", name,
                      parsed ? "" : " (" + parsed.error().message + ")");
        return table;
    }
    const auto& rows = (*parsed)["themes"];
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows past the nine built-in ones start from a blank theme, so layers they omit stay
        // empty. The entry is added before the row is checked: if row 9 is not an object, row 10
        // still lands at index 10.
        if (i >= table.size()) table.push_back(ChangeBGClass{});
        const auto& row = rows[i];
        if (!row.is_object()) {
            problems.push_back("theme " + std::to_string(i) + " is not an object");
            continue;
        }
        ChangeBGClass& t = table[i];
        if (row.contains("name") && row["name"].is_string()) t.name = row["name"];
        for (const Member& m : kMembers) {
            // An absent key keeps what the table already holds. An empty string does count as
            // text, so a file can clear a built-in layer that way.
            if (!row.contains(m.key)) continue;
            if (row[m.key].is_string())
                t.*m.field = row[m.key].get<std::string>();
            else
                problems.push_back("theme " + std::to_string(i) + " " + m.key + " is not text");
        }
    }
    // One log line covers the whole file: with three problems it shows the first and "and 2 more".
    if (!problems.empty())
        spdlog::error("themes: {}: {} (and {} more); those layers keep the built-in sprites", name,
                      problems.front(), problems.size() - 1);
    return table;
}

}  // namespace zoomaloo
