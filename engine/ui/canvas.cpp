/*
 * Works out the pixels per canvas unit for a screen size, and tells the world's UI system, if
 * there is one, when a canvas goes live or stops.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::scaleFactorFor(int screenWidth, int screenHeight) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    // A reference side of zero or less counts as 1, so the division and log2 below stay finite.
    const float rw = referenceResolution_.x > 0 ? referenceResolution_.x : 1;
    const float rh = referenceResolution_.y > 0 ? referenceResolution_.y : 1;
    // On a 960x1080 screen with a 1920x1080 reference, lw is -1 and lh is 0, so match 0.5 gives
    // 2^-0.5, about 0.71.
    const float lw = std::log2(static_cast<float>(std::max(1, screenWidth)) / rw);
    const float lh = std::log2(static_cast<float>(std::max(1, screenHeight)) / rh);
    return std::exp2(lerp(lw, lh, match_));
}

void Canvas::onEnable() {
    if (UISystem* ui = world().system<UISystem>()) ui->canvasLive(*this, true);
}

void Canvas::onDisable() {
    if (UISystem* ui = world().system<UISystem>()) ui->canvasLive(*this, false);
}

void Canvas::inspect(Inspector& in) {
    in.field("scaleMode", scaleMode_);
    in.field("referenceResolution", referenceResolution_);
    in.field("matchWidthOrHeight", match_);
    in.field("sortingOrder", sortOrder_);
}

}  // namespace engine
