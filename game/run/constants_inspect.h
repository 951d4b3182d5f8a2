#pragma once

namespace engine {
class Inspector;
class World;
}  // namespace engine

namespace zoomaloo {

class Constants;

// The settings singleton's public fields (distances, unlock levels, the power-up durations
// `magnetTimer`, `flyTimer`, `shieldTimer`, the loaded sequences, ...) and its accessor
// operations, as the inspector reads a component's.
void inspectConstants(engine::Inspector& in, Constants& constants);

// Publishes the world's `Constants` as the inspected record "Constants": the headless dump
// shows it, and scripts read and write it as `Constants Constants FIELD`.
void publishConstants(engine::World& world);

}  // namespace zoomaloo
