#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace zoomaloo {

// An editing tool for laying out environment pieces: a palette of every piece's picture on a
// canvas, from which a picked piece is copied onto a slab.
class EnvLoader : public engine::Behaviour<EnvLoader> {
  public:
    std::vector<std::string> environmentPeices;     // sprite names
    engine::GameObject* parent = nullptr;           // where the palette goes
    engine::GameObject* slab = nullptr;             // where picked pieces go
    const engine::GameObject* spriteObj = nullptr;  // template of a piece (with an Image)
    std::vector<engine::GameObject*> loadedObjects;
    int rowCounter = 0;
    int currentRow = 0;
    int currentColumn = 0;

    void onEnable() override;
    void remapReferences(const engine::CloneMap& map) override;
    void inspect(engine::Inspector& inspector) override;

    // The palette from `templateObject`: six pieces a row, 120 canvas units apart.
    void LoadObjects(const engine::GameObject& templateObject);
    void SpawnPeice(const std::string& toSpawn);
    void OnPeicePicked();
    void UnloadObjects();
};

}  // namespace zoomaloo
