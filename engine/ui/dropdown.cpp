/*
 * Holds the chosen index into a list of strings and, while open, two objects under the canvas: a
 * screen-wide catcher button and a scrolling list with a button per option. Both carry a
 * DropdownPart pointing back here, so either side can go first: hide() cuts the link before it
 * destroys them, and partGone() clears the pointers when something else does. A non-null list
 * pointer is what counts as open.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace engine {

// A copy starts closed, as the open list's two objects stay with the original. Its caption still
// points at the original's label until remapReferences() runs.
Dropdown::Dropdown(const Dropdown& o)
    : Behaviour(o),
      options_(o.options_),
      value_(o.value_),
      caption_(o.caption_),
      maxVisible_(o.maxVisible_),
      panelColor_(o.panelColor_),
      rowColor_(o.rowColor_),
      selectedColor_(o.selectedColor_),
      textColor_(o.textColor_),
      onValueChanged_(o.onValueChanged_) {}

// An index past the new end is pulled in without notifying: value 5 with three new options becomes
// 2.
void Dropdown::setOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    set(value_, false);
}

void Dropdown::clearOptions() {
    options_.clear();
    value_ = 0;
}

void Dropdown::set(int v, bool notify) {
    const int last = static_cast<int>(options_.size()) - 1;
    // With no options last is -1, a range std::clamp must not be given, so the value falls to 0.
    v = last < 0 ? 0 : std::clamp(v, 0, last);
    if (v == value_) return;
    // Stored before the handlers run, so they already read the new choice through selectedText().
    value_ = v;
    if (notify) onValueChanged_.invoke(value_);
}

void Dropdown::setValue(int v) {
    set(v, true);
}

void Dropdown::setValueWithoutNotify(int v) {
    set(v, false);
}

const std::string& Dropdown::selectedText() const {
    static const std::string kNone;
    return value_ >= 0 && value_ < static_cast<int>(options_.size())
               ? options_[static_cast<std::size_t>(value_)]
               : kNone;
}

void Dropdown::setListColors(Color panel, Color row, Color selectedRow, Color text) {
    panelColor_ = panel;
    rowColor_ = row;
    selectedColor_ = selectedRow;
    textColor_ = text;
}

void Dropdown::uiLayout(RectTransform& rect, UISystem& ui, float dt) {
    Selectable::uiLayout(rect, ui, dt);
    // Refreshed on each layout, so set() need not touch the caption.
    if (caption_) caption_->setText(selectedText());
}

void Dropdown::pointerClick(const PointerEventData&) {
    if (!isInteractable()) return;
    if (expanded())
        hide();
    else
        show();
}

void Dropdown::show() {
    if (expanded() || options_.empty()) return;
    auto* canvas = gameObject().getComponentInParent<Canvas>();
    auto* rt = getComponent<RectTransform>();
    if (!canvas || !rt) return;
    GameObject& root = canvas->gameObject();

    // Everything else on the canvas is below these two, as they are its last children.
    Image& blocker = ui::makeImage(root, "Dropdown Blocker", {}, Color::clear());
    blocker.getComponent<RectTransform>()->stretch(0);
    auto& close = blocker.gameObject().addComponent<Button>();
    close.onClick().addListener([this] { hide(); });
    blocker_ = &blocker.gameObject();
    blocker_->addComponent<DropdownPart>().owner = this;

    const UiRect r = rt->canvasRect();
    const float rowH = r.h;
    const int rows = std::min(static_cast<int>(options_.size()), maxVisible_);
    const float spacing = 2;
    const float height = static_cast<float>(rows) * (rowH + spacing) + spacing;
    // Y grows upward. A box at y 300, 70 high, with six rows needs 6 * 72 + 2 = 434 units: 300 -
    // 434 is below 0 and 370 + 434 = 804 fits in 1080, so the list opens above. When neither side
    // has room it opens below.
    const bool below = r.y - height >= 0 || r.yMax() + height > canvas->size().y;
    ui::Place place;
    place.anchor = {0, 0};
    place.pivot = {0, below ? 1.0f : 0.0f};
    place.position = {r.x, below ? r.y : r.yMax()};
    place.size = {r.w, height};
    ScrollRect& list = ui::makeScrollList(root, "Dropdown List", place, spacing, panelColor_);
    list_ = &list.gameObject();
    list_->addComponent<DropdownPart>().owner = this;
    GameObject& content = list.content()->gameObject();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const bool selected = static_cast<int>(i) == value_;
        Button& row =
            ui::makeButton(content, "Item " + std::to_string(i), options_[i],
                           {{0, 1}, {}, {r.w, rowH}}, selected ? selectedColor_ : rowColor_);
        if (auto* label = row.gameObject().getComponentInChildren<Text>()) {
            label->setColor(textColor_);
            label->setAlignment(TextAnchor::MiddleLeft);
        }
        const int index = static_cast<int>(i);
        // Picking the row already chosen closes the list without notifying, as set() returns
        // early.
        row.onClick().addListener([this, index] {
            setValue(index);
            hide();
        });
    }
    // Open at the chosen row when the list scrolls.
    const int overflow = static_cast<int>(options_.size()) - rows;
    if (overflow > 0) {
        // With ten options and six visible, overflow is 4: value 2 scrolls two rows (144 units for
        // 70-unit rows), and values from 4 up stop at 288.
        const float t =
            std::clamp(static_cast<float>(value_) / static_cast<float>(overflow), 0.0f, 1.0f);
        list.content()->setAnchoredPosition(
            {0, t * static_cast<float>(overflow) * (rowH + spacing)});
    }
}

void Dropdown::hide() {
    // Deferred: hide() runs inside the list's own click handlers.
    for (GameObject* part : {blocker_, list_}) {
        if (!part) continue;
        // Cut first, so that the part's later onDestroy() does not call into a dropdown that may
        // be gone by then.
        if (auto* m = part->getComponent<DropdownPart>()) m->owner = nullptr;
        world().destroy(part);
    }
    blocker_ = nullptr;
    list_ = nullptr;
}

void Dropdown::partGone(GameObject& part) {
    if (&part == blocker_) blocker_ = nullptr;
    if (&part == list_) list_ = nullptr;
}

void DropdownPart::onDestroy() {
    if (owner) owner->partGone(gameObject());
}

void Dropdown::onDestroy() {
    hide();
}

void Dropdown::onDisable() {
    Selectable::onDisable();
    // The list hangs under the canvas, not under this object, so it would stay on screen if not
    // closed here.
    hide();
}

void Dropdown::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    caption_ = map.remap(caption_);
}

void Dropdown::inspect(Inspector& in) {
    Selectable::inspect(in);
    in.field("options", options_);
    // The inspector gets a copy, so an edit goes through setValue() and is clamped and notified
    // like any other change.
    int v = value_;
    in.field("value", v);
    if (v != value_) setValue(v);
}

}  // namespace engine
