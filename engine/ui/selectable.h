#pragma once

#include "engine/ui/ui_component.h"

namespace engine {

class Graphic;
class CloneMap;

// Base of the controls: interactable flag, colour tints of its target graphic by state, and
// pressed/highlighted tracking. A control is interactable when its own flag and every canvas
// group above allow it; a control that is not still blocks presses but ignores them.
class Selectable : public UiComponent {
  public:
    enum class State : int { Normal, Highlighted, Pressed, Disabled };
    struct Tints {
        Color normal = Color::white();
        Color highlighted = Color::rgba8(245, 245, 245);
        Color pressed = Color::rgba8(200, 200, 200);
        Color disabled = Color::rgba8(200, 200, 200, 128);
    };

    [[nodiscard]] bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Own flag, canvas groups, and live.
    [[nodiscard]] bool isInteractable() const {
        return interactable_ && groupsAllow_ && isActiveAndEnabled();
    }
    // The graphic the tints apply to (by default the object's own).
    [[nodiscard]] Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    [[nodiscard]] const Tints& tints() const { return tints_; }
    void setTints(const Tints& t) { tints_ = t; }
    [[nodiscard]] State state() const;

    void uiLayout(RectTransform& rect, UISystem& ui, float dt) override;
    [[nodiscard]] bool takesPress() const override { return true; }
    void pointerEnter() override { hovered_ = true; }
    void pointerExit() override { hovered_ = false; }
    void pointerDown(const PointerEventData&) override { pressed_ = isInteractable(); }
    void pointerUp(const PointerEventData&) override { pressed_ = false; }
    void pointerCancel() override { pressed_ = false; }
    void remapReferences(const CloneMap& map) override;
    void onDisable() override {
        pressed_ = false;
        hovered_ = false;
    }
    void inspect(Inspector& inspector) override;

  protected:
    Selectable() { addKind(kKindSelectable); }
    Selectable(const Selectable& o)
        : UiComponent(o),
          interactable_(o.interactable_),
          targetGraphic_(o.targetGraphic_),
          tints_(o.tints_) {}

  private:
    friend class UISystem;

    bool interactable_ = true;
    Graphic* targetGraphic_ = nullptr;
    Tints tints_;
    bool groupsAllow_ = true;  // set by each layout pass
    bool pressed_ = false;
    bool hovered_ = false;
};
template <>
inline constexpr unsigned kKindOf<Selectable> = kKindSelectable;

}  // namespace engine
