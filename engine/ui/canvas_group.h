#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

// Fades and locks a whole panel: alpha multiplies every graphic below, interactable false makes
// every control below ignore the pointer (they still block it while blocksRaycasts holds), and
// blocksRaycasts false lets presses pass through to what lies beneath (or to the game).
class CanvasGroup : public Behaviour<CanvasGroup, UiComponent> {
  public:
    CanvasGroup() { addKind(kKindCanvasGroup); }

    [[nodiscard]] float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = clamp01(a); }
    [[nodiscard]] bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    [[nodiscard]] bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    // The group does not take its parents' groups into account.
    [[nodiscard]] bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    void inspect(Inspector& inspector) override;

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};
template <>
inline constexpr unsigned kKindOf<CanvasGroup> = kKindCanvasGroup;

// Clips everything below it to its rectangle (a scroll view's viewport); presses outside the
// rectangle do not reach the clipped children.
class RectMask : public Behaviour<RectMask, UiComponent> {
  public:
    RectMask() { addKind(kKindRectMask); }
};
template <>
inline constexpr unsigned kKindOf<RectMask> = kKindRectMask;

}  // namespace engine
