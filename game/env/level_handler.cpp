/*
 * Passes a theme change on to a group of ImageChangers; bgIndex and the environment must be set
 * before ChangeTheme is called.
 */
#include "game/env/level_handler.h"

#include "engine/core/clone_map.h"
#include "game/env/image_changer.h"

namespace zoomaloo {

void levelHandler::ChangeTheme() {
    for (ImageChanger* changer : levelObj)
        if (changer) changer->ExecuteChangeBG();
}

void levelHandler::remapReferences(const engine::CloneMap& map) {
    for (ImageChanger*& changer : levelObj)
        changer = map.remap(changer);
}

}  // namespace zoomaloo
