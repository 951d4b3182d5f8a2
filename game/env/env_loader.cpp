/*
 * Lays out a palette of piece pictures under a canvas and copies single pieces onto a slab. Both
 * paths clone a template and set its sprite, but only palette clones are remembered in the loaded
 * list, which is what unloading destroys.
 */
#include "game/env/env_loader.h"

#include <spdlog/spdlog.h>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace zoomaloo {

// A canvas found in the world replaces any parent set earlier; without one the earlier parent
// stays.
void EnvLoader::onEnable() {
    if (auto* canvas = world().findObjectOfType<engine::Canvas>()) parent = &canvas->gameObject();
}

void EnvLoader::LoadObjects(const engine::GameObject& templateObject) {
    currentColumn = 0;
    currentRow = 1;
    int count = 0;
    for (const std::string& piece : environmentPeices) {
        ++count;
        // Every seventh piece starts a new row instead of taking the next column.
        if (count % 7 == 0) {
            ++currentRow;
            currentColumn = 0;
        } else {
            ++currentColumn;
        }
        engine::GameObject& o = world().instantiate(templateObject, parent);
        o.setActive(true);
        if (auto* image = o.getComponent<engine::Image>()) image->setSprite(piece);
        // Rows advance along x and columns along y. Piece 1 is at row 1, column 1, so (-60, 180);
        // piece 7 opens row 2 at column 0, so (-180, 60).
        o.transform().setLocalPosition({60.0f - static_cast<float>(currentRow) * 120.0f,
                                        static_cast<float>(currentColumn) * 120.0f + 60.0f, 0});
        loadedObjects.push_back(&o);
    }
    // Holds the number of the last row begun, which is 1 even for an empty piece list.
    rowCounter = currentRow;
}

void EnvLoader::SpawnPeice(const std::string& toSpawn) {
    if (!spriteObj) return;
    engine::GameObject& o = world().instantiate(*spriteObj, slab);
    o.setActive(true);
    if (auto* image = o.getComponent<engine::Image>()) image->setSprite(toSpawn);
}

void EnvLoader::OnPeicePicked() {
    spdlog::info("Peice picked ");
}

void EnvLoader::UnloadObjects() {
    for (engine::GameObject* o : loadedObjects)
        if (o) world().destroyImmediate(o);
    // The pointers refer to destroyed objects by now, so the list is emptied before anything can
    // use them again.
    loadedObjects.clear();
}

void EnvLoader::remapReferences(const engine::CloneMap& map) {
    parent = map.remap(parent);
    slab = map.remap(slab);
    // Iterates by reference to pointer, so the remapped values replace the entries in the list
    // itself.
    for (engine::GameObject*& o : loadedObjects)
        o = map.remap(o);
}

void EnvLoader::inspect(engine::Inspector& in) {
    in.field("environmentPeices", environmentPeices);
    in.field("parent", parent);
    in.field("slab", slab);
    in.field("rowCounter", rowCounter);
    in.field("currentRow", currentRow);
    in.field("currentColumn", currentColumn);
    in.op("OnPeicePicked", [this] { OnPeicePicked(); });
    in.op("UnloadObjects", [this] { UnloadObjects(); });
}

}  // namespace zoomaloo
