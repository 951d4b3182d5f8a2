#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

// Stacks the active children top-down, each at its own height (its size delta's y), stretched
// to the width inside the padding; optionally sizes itself to fit them (a scroll list's
// content).
class VerticalLayout : public Behaviour<VerticalLayout, UiComponent> {
  public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    [[nodiscard]] float spacing() const { return spacing_; }
    void setSpacing(float s) { spacing_ = s; }
    [[nodiscard]] const Padding& padding() const { return padding_; }
    void setPadding(Padding p) { padding_ = p; }
    [[nodiscard]] bool fitHeight() const { return fitHeight_; }
    void setFitHeight(bool on) { fitHeight_ = on; }
    // Height of the stacked children with padding and spacing, of the last layout.
    [[nodiscard]] float contentHeight() const { return contentHeight_; }

    void uiLayout(RectTransform& rect, UISystem& ui, float dt) override;

  private:
    float spacing_ = 0;
    Padding padding_;
    bool fitHeight_ = true;
    float contentHeight_ = 0;
};

}  // namespace engine
