#pragma once

#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it; its graphic (a check mark) shows while it is on. In a
// group, turning one on turns the others off, and (unless the group allows it) the one that is
// on cannot be clicked off.
class Toggle : public Behaviour<Toggle, Selectable> {
  public:
    Toggle() = default;
    Toggle(const Toggle& o);
    ~Toggle() override;

    [[nodiscard]] bool isOn() const { return isOn_; }
    // Calls onValueChanged when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    [[nodiscard]] UiEvent<bool>& onValueChanged() { return onValueChanged_; }
    [[nodiscard]] Graphic* graphic() const { return graphic_; }
    void setGraphic(Graphic* g) { graphic_ = g; }
    [[nodiscard]] ToggleGroup* group() const { return group_; }
    void setGroup(ToggleGroup* group);

    void uiLayout(RectTransform& rect, UISystem& ui, float dt) override;
    void pointerClick(const PointerEventData& e) override;
    void remapReferences(const CloneMap& map) override;
    void onDestroy() override;
    void inspect(Inspector& inspector) override;

  private:
    friend class ToggleGroup;
    void set(bool on, bool notify);

    bool isOn_ = true;
    Graphic* graphic_ = nullptr;
    ToggleGroup* group_ = nullptr;
    UiEvent<bool> onValueChanged_;
};

// Radio-button behaviour for the toggles that name it as their group.
class ToggleGroup : public Behaviour<ToggleGroup, UiComponent> {
  public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& o) : Behaviour(o), allowSwitchOff_(o.allowSwitchOff_) {}
    ~ToggleGroup() override;

    [[nodiscard]] bool allowSwitchOff() const { return allowSwitchOff_; }
    void setAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
    [[nodiscard]] bool anyTogglesOn() const;
    [[nodiscard]] Toggle* activeToggle() const;
    [[nodiscard]] const std::vector<Toggle*>& toggles() const { return toggles_; }
    void setAllTogglesOff(bool notify = true);

    void onDestroy() override;

  private:
    friend class Toggle;
    void add(Toggle& t);
    void remove(Toggle& t);
    void turnedOn(Toggle& t);

    bool allowSwitchOff_ = false;
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
