#include "game/env/image_changer.h"

#include "engine/core/clone_map.h"
#include "engine/core/service_registry.h"
#include "engine/core/world.h"
#include "engine/random/random.h"
#include "engine/render/sprite_renderer.h"
#include "game/env/level_handler.h"
#include "game/run/constants.h"
#include "game/run/level_manager.h"

namespace zoomaloo {

namespace {

using E = Constants::environments;

// Sets the sprite and shows it; an empty sprite hides the layer instead of drawing a blank.
void showOrHide(engine::SpriteRenderer* r, const std::string& sprite) {
    if (!r) return;
    if (sprite.empty()) {
        r->gameObject().setActive(false);
        return;
    }
    r->setSprite(sprite);
    r->gameObject().setActive(true);
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

void ImageChanger::onCreate() {
    if (!bg) bg = world().findObjectOfType<ChangeBG>(true);
    if (!sprite) sprite = getComponent<engine::SpriteRenderer>();
    // Room for the longest name of the table in the renderer's kept name: a theme change in a
    // run (portal, checkpoint) then switches names without allocating.
    if (sprite && bg) {
        const std::string current = sprite->sprite();
        sprite->setSprite(std::string(bg->longestName(), ' '));
        sprite->setSprite(current);
    }
}

// bg is left out, so a copied pointer still names the scene's shared theme table.
void ImageChanger::remapReferences(const engine::CloneMap& map) {
    sprite = map.remap(sprite);
    for (engine::GameObject*& o : extraBGObjects)
        o = map.remap(o);
}

void ImageChanger::onEnable() {
    applyOnActivation();
}

void ImageChanger::start() {
    // Objects made before the run controller (the backdrop) are themed again once the scene
    // is complete.
    applyOnActivation();
}

void ImageChanger::applyOnActivation() {
    Constants& c = Constants::Instance();
    LevelManager* lm = LevelManager::Instance;
    // The first run of a new player is always in the normal world.
    if (!c.IsTutorialDone()) {
        c.SetCurrentEnvironment(E::normal);
        if (lm) lm->bgIndex = 0;
    }
    const E env = c.currentEnvironment();
    if (lm) {
        // In the normal world the checkpoints walk the index through its five backgrounds; a
        // platform coming out of its pool must not send the backdrop back to the first one.
        const bool normalCycle = env == E::normal && lm->bgIndex >= 0 && lm->bgIndex < 5;
        if (!normalCycle) lm->bgIndex = themeIndexOf(static_cast<int>(env));
        if (env == E::night && lm->meteor) lm->meteor->setActive(true);
    }
    ExecuteChangeBG();
}

void ImageChanger::ExecuteChangeBG() {
    LevelManager* lm = LevelManager::Instance;
    if (!bg || !lm || lm->bgIndex < 0 || lm->bgIndex >= static_cast<int>(bg->changeBGClass.size()))
        return;
    const ChangeBGClass& t = bg->changeBGClass[static_cast<std::size_t>(lm->bgIndex)];
    const E env = Constants::Instance().currentEnvironment();
    auto setKeep = [this](const std::string& s) {
        if (sprite) sprite->setSprite(s);
    };
    switch (bgEnum) {
        case BGChangerEnum::background:
            setKeep(t.background);
            break;
        case BGChangerEnum::left_platform:
            setKeep(t.left_platform);
            break;
        case BGChangerEnum::right_platform:
            setKeep(t.right_platform);
            break;
        case BGChangerEnum::mid_1_platform:
            setKeep(t.mid_1_platform);
            break;
        case BGChangerEnum::mid_2_platform:
            setKeep(t.mid_2_platform);
            break;
        case BGChangerEnum::clouds:
            setKeep(t.clouds);
            break;
        case BGChangerEnum::haze:
            // Night has no haze; a theme without one hides the layer too.
            if (lm->bgIndex == 5)
                gameObject().setActive(false);
            else
                showOrHide(sprite, t.haze);
            break;
        case BGChangerEnum::mountains:
            if (contains(gameObject().name(), "Silhouette"))
                showOrHide(sprite, t.SilhouetteMountains);
            else
                setKeep(t.mountains);
            break;
        case BGChangerEnum::lowerhaze:
            showOrHide(sprite, t.lowerhaze);
            break;
        case BGChangerEnum::trees:
            showOrHide(sprite, t.Trees);
            if (sprite)
                sprite->setOrderInLayer(env == E::christmas ? 5 : env == E::halloween ? 2 : 3);
            break;
        case BGChangerEnum::planet:
            showOrHide(sprite, t.Planet);
            break;
        case BGChangerEnum::environment_effect: {
            const auto& kids = gameObject().children();
            for (engine::GameObject* k : kids)
                k->setActive(false);
            const std::string& name = gameObject().name();
            if ((env == E::night || env == E::halloween) && contains(name, "Stars")) {
                for (engine::GameObject* k : kids)
                    k->setActive(true);
            } else if ((env == E::snow || env == E::christmas) && contains(name, "Snow") &&
                       !kids.empty()) {
                kids.front()->setActive(true);
            }
            break;
        }
        case BGChangerEnum::environmentObject:
            break;
        case BGChangerEnum::hills:
            showOrHide(sprite, t.Hills);
            break;
        case BGChangerEnum::props:
            showOrHide(sprite, t.Props);
            break;
        case BGChangerEnum::menu_platform:
            setKeep(t.menu_platform);
            break;
        case BGChangerEnum::Extra_BG:
            if (env == E::christmas) {
                if (sprite) sprite->setEnabled(true);
            } else {
                for (engine::GameObject* o : extraBGObjects)
                    if (o) o->setActive(false);
                if (sprite) sprite->setEnabled(false);
            }
            break;
    }
}

void ImageChanger::SpawnChristmasObjects() {
    if (bgEnum != BGChangerEnum::Extra_BG || extraBGObjects.empty()) return;
    for (engine::GameObject* o : extraBGObjects)
        if (o) o->setActive(false);
    auto* random = engine::findService<engine::Random>(world());
    // Without a Random service the first entry is taken. A null entry leaves all of them hidden.
    const std::size_t pick = random ? random->index(extraBGObjects.size()) : 0;
    if (engine::GameObject* o = extraBGObjects[pick]) o->setActive(true);
}

}  // namespace zoomaloo
