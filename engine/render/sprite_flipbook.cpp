/*
 * Advances a clock by scaled, speed-multiplied time each update, turns it into a looping frame
 * number and hands that frame's name to the SpriteRenderer on the same object.
 */
#include "engine/render/sprite_flipbook.h"

#include <cmath>

#include "engine/core/inspect.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/render_context.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_library.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void SpriteFlipbook::update() {
    auto* system = world().system<RenderSystem>();
    auto* renderer = getComponent<SpriteRenderer>();
    if (!system || !renderer) return;
    const SpriteLibrary& library = system->context().worldSprites();
    const auto* frames = library.animation(animation_);
    if (!frames || frames->empty()) return;
    time_ += time().deltaTime() * speed;
    const float fps = library.animationFrameRate(animation_);
    const auto n = static_cast<long>(frames->size());
    // With 4 frames at 12 fps, 0.5 s gives 6 % 4 = 2. Negative speed works too: -0.1 s floors to
    // -2, and adding n makes it 2.
    const long i = fps > 0 ? static_cast<long>(std::floor(time_ * fps)) % n : 0;
    const std::string& frame = (*frames)[static_cast<std::size_t>(i < 0 ? i + n : i)];
    if (renderer->sprite() != frame) renderer->setSprite(frame);
}

void SpriteFlipbook::inspect(Inspector& inspector) {
    inspector.field("animation", animation_);
    inspector.field("speed", speed);
}

}  // namespace engine
