/*
 * Keeps one line of UTF-8 text that is typed and deleted only at its end. activate() takes the
 * focus through the UISystem, deactivate() gives it back, and focusLost() closes the edit with
 * onEndEdit. Typed text passes accepts() one character at a time, while setText() applies only the
 * character limit. The text component and placeholder are display only: uiLayout() refreshes them
 * from text_.
 */
#include "engine/ui/input_field.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/clone_map.h"
#include "engine/core/inspect.h"
#include "engine/core/world.h"
#include "engine/input/input_event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
// Length of the UTF-8 sequence starting with `lead` (1 for stray continuation bytes).
std::size_t sequenceLength(unsigned char lead) {
    // Tested from the highest range down, since each lower test would also match the longer leads.
    // The lead 0xC3 of "é" gives 2.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}
}  // namespace

// Focus and its start time are left at their defaults, so a copy never begins in the middle of an
// edit. The two component pointers still name the original's objects until remapReferences() runs.
// A new member has to be added to this list to be copied.
InputField::InputField(const InputField& o)
    : Behaviour(o),
      text_(o.text_),
      limit_(o.limit_),
      contentType_(o.contentType_),
      readOnly_(o.readOnly_),
      textComponent_(o.textComponent_),
      placeholder_(o.placeholder_),
      onValueChanged_(o.onValueChanged_),
      onEndEdit_(o.onEndEdit_) {}

int InputField::characters() const {
    int n = 0;
    // Every character has exactly one byte that is not a continuation, so "né" is 3 bytes but 2
    // characters.
    for (unsigned char c : text_)
        if (!isContinuation(c)) ++n;
    return n;
}

bool InputField::accepts(std::string_view ch) const {
    if (ch.empty()) return false;
    if (limit_ > 0 && characters() >= limit_) return false;
    const auto c = static_cast<unsigned char>(ch[0]);
    if (c < 0x20 || c == 0x7F) return false;  // control characters never enter a field
    const bool ascii = ch.size() == 1;
    const bool digit = ascii && c >= '0' && c <= '9';
    const bool letter = ascii && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    switch (contentType_) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            // Typing only appends, so requiring an empty text allows a minus sign in first place
            // alone: "-5" can be typed, "5-" cannot.
            return digit || (c == '-' && text_.empty());
        case ContentType::Alphanumeric:
            return digit || letter;
        case ContentType::EmailAddress: {
            if (digit || letter) return true;
            if (!ascii) return false;
            static constexpr std::string_view kAllowed = "!#$%&'*+-/=?^_`{|}~.@";
            // One @ at most; checked before the list, which contains it too.
            if (c == '@') return text_.find('@') == std::string::npos;
            return kAllowed.find(static_cast<char>(c)) != std::string_view::npos;
        }
    }
    return false;
}

void InputField::setText(std::string_view text) {
    std::string cut;
    int n = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Capped at the bytes left, so a sequence broken off at the end cannot count past the
        // text.
        const std::size_t len =
            std::min(sequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (limit_ > 0 && n >= limit_) break;
        cut.append(text.substr(i, len));
        ++n;
        i += len;
    }
    // Compared after the cut: with limit 3, setting "hello" over "hel" notifies nobody. A handler
    // that writes the same text back does not set off another round.
    if (cut == text_) return;
    text_ = std::move(cut);
    onValueChanged_.invoke(text_);
}

void InputField::activate() {
    if (!isInteractable() || readOnly_) return;
    if (UISystem* ui = world().system<UISystem>()) ui->setFocus(this);
    if (focused_) return;
    focused_ = true;
    // The blink is timed from here, so the caret starts out visible.
    focusTime_ = world().time().unscaledTime();
}

void InputField::deactivate() {
    UISystem* ui = world().system<UISystem>();
    // When the system does not have this field as its focus, or there is no system, the edit is
    // closed directly and onEndEdit still goes out.
    if (ui && ui->focus() == this)
        ui->setFocus(nullptr);  // calls focusLost
    else if (focused_)
        focusLost();
}

void InputField::focusLost() {
    if (!focused_) return;
    // Cleared before the event, so a handler that ends the edit again is stopped by the check
    // above and onEndEdit is sent once for each edit.
    focused_ = false;
    onEndEdit_.invoke(text_);
}

void InputField::textInput(const InputEvent& e) {
    if (!focused_) return;
    if (e.type == InputEvent::Type::Text) {
        const std::string_view s = e.textView();
        bool changed = false;
        // One event can carry several characters, each judged alone: with limit 5 and "abc"
        // present, "1234" adds "12" and drops the rest. Listeners hear of it once, after the loop.
        for (std::size_t i = 0; i < s.size();) {
            const std::size_t len =
                std::min(sequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
            const std::string_view ch = s.substr(i, len);
            if (accepts(ch)) {
                text_.append(ch);  // accepts() reads text_, so grow it as we go
                changed = true;
            }
            i += len;
        }
        if (changed) onValueChanged_.invoke(text_);
        return;
    }
    if (e.type != InputEvent::Type::Key || !e.pressed) return;
    switch (e.key) {
        case SDLK_BACKSPACE:
            if (!text_.empty()) {
                // Steps back to the lead byte so a whole character goes: in "né" the index moves
                // from 2 to 1, and erasing from there leaves "n".
                std::size_t i = text_.size() - 1;
                while (i > 0 && isContinuation(static_cast<unsigned char>(text_[i])))
                    --i;
                text_.erase(i);
                onValueChanged_.invoke(text_);
            }
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_ESCAPE:
            // Escape ends the edit just as Return does; the typed text is kept.
            deactivate();
            break;
        default:
            break;
    }
}

void InputField::uiLayout(RectTransform& rect, UISystem& ui, float dt) {
    Selectable::uiLayout(rect, ui, dt);
    // Text set directly on the component is overwritten by the next layout.
    if (textComponent_) {
        textComponent_->setRichText(false);  // typed '<' is a character
        textComponent_->setText(text_);
        const double t = ui.unscaledTime() - focusTime_;
        // A cycle of 1.06 seconds, visible for the first half: at 0.6 the caret is hidden, at 1.2
        // (0.14 into the next cycle) it shows again.
        const bool blinkOn = std::fmod(t, 1.06) < 0.53;
        textComponent_->setCaretVisible(focused_ && blinkOn);
    }
    if (placeholder_) placeholder_->setShown(text_.empty());
}

void InputField::pointerClick(const PointerEventData&) {
    activate();
}

void InputField::onDisable() {
    Selectable::onDisable();
    // Disabling a focused field ends its edit, so onEndEdit can be called from here.
    deactivate();
}

void InputField::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    // Points a cloned field at the clone's own text and placeholder where the map knows them;
    // otherwise two fields would write to one component.
    textComponent_ = map.remap(textComponent_);
    placeholder_ = map.remap(placeholder_);
}

void InputField::inspect(Inspector& in) {
    Selectable::inspect(in);
    in.field("text", text_);
    in.field("characterLimit", limit_);
    in.field("contentType", contentType_);
    in.field("readOnly", readOnly_);
}

}  // namespace engine
