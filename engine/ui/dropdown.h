#pragma once

#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Text;
class Dropdown;

// Marks the open list's objects, so the dropdown learns when they go (scene unload, teardown).
class DropdownPart : public Behaviour<DropdownPart, UiComponent> {
  public:
    Dropdown* owner = nullptr;
    void onDestroy() override;
};

// A closed box showing the chosen option; a click opens the option list below it (above when
// there is no room), on top of its canvas, with a screen-wide catcher behind it that closes the
// list. Choosing an option sets the value and closes the list.
class Dropdown : public Behaviour<Dropdown, Selectable> {
  public:
    Dropdown() = default;
    Dropdown(const Dropdown& o);
    ~Dropdown() override = default;

    [[nodiscard]] const std::vector<std::string>& options() const { return options_; }
    void setOptions(std::vector<std::string> options);
    void addOption(std::string option) { options_.push_back(std::move(option)); }
    void clearOptions();
    [[nodiscard]] int value() const { return value_; }
    // Clamped to the options; notifies when it changes.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    [[nodiscard]] const std::string& selectedText() const;
    [[nodiscard]] UiEvent<int>& onValueChanged() { return onValueChanged_; }
    [[nodiscard]] Text* captionText() const { return caption_; }
    void setCaptionText(Text* t) { caption_ = t; }
    // Rows shown before the list scrolls.
    void setMaxVisibleRows(int n) { maxVisible_ = n > 0 ? n : 1; }
    void setListColors(Color panel, Color row, Color selectedRow, Color text);

    void show();
    void hide();
    [[nodiscard]] bool expanded() const { return list_ != nullptr; }
    // The option rows of the open list (null when closed), for tests and scripts.
    [[nodiscard]] GameObject* list() const { return list_; }

    void uiLayout(RectTransform& rect, UISystem& ui, float dt) override;
    void pointerClick(const PointerEventData& e) override;
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const CloneMap& map) override;
    void inspect(Inspector& inspector) override;

  private:
    friend class DropdownPart;
    void set(int v, bool notify);
    void partGone(GameObject& part);

    std::vector<std::string> options_;
    int value_ = 0;
    Text* caption_ = nullptr;
    int maxVisible_ = 6;
    Color panelColor_ = Color::rgba8(255, 255, 255);
    Color rowColor_ = Color::rgba8(245, 245, 245);
    Color selectedColor_ = Color::rgba8(200, 225, 255);
    Color textColor_ = Color::rgba8(40, 40, 40);
    UiEvent<int> onValueChanged_;

    GameObject* blocker_ = nullptr;  // runtime: the open list
    GameObject* list_ = nullptr;
};

}  // namespace engine
