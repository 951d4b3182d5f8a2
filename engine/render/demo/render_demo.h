#pragma once

namespace engine {
class World;
}

namespace engine::demo {

// A small living scene for the window and the benchmarks: a drifting camera over tiled ground
// and floating platforms, running and flying animated characters, a sparkle fountain whose
// colour changes, and a firefly with a fading line trail. Needs the art manifest's sprites in
// the render system's library (missing ones show as placeholders).
void buildRenderDemo(World& world);

}  // namespace engine::demo
