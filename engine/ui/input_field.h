#pragma once

#include <string>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class Text;

// A one-line text entry: a click focuses it and opens text input; typed text is filtered by
// the content type and the character limit (in characters, not bytes); Return, Escape or a
// press elsewhere ends the edit and calls onEndEdit with the text. The placeholder shows
// while the text is empty; a caret blinks at the end while it has focus.
class InputField : public Behaviour<InputField, Selectable> {
  public:
    enum class ContentType : int { Standard, IntegerNumber, EmailAddress, Alphanumeric };

    InputField() = default;
    InputField(const InputField& o);

    [[nodiscard]] const std::string& text() const { return text_; }
    // Cut to the character limit; notifies onValueChanged when it changes.
    void setText(std::string_view text);
    [[nodiscard]] int characterLimit() const { return limit_; }
    void setCharacterLimit(int n) { limit_ = n > 0 ? n : 0; }
    [[nodiscard]] ContentType contentType() const { return contentType_; }
    void setContentType(ContentType t) { contentType_ = t; }
    [[nodiscard]] bool readOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }
    [[nodiscard]] Text* textComponent() const { return textComponent_; }
    void setTextComponent(Text* t) { textComponent_ = t; }
    [[nodiscard]] Graphic* placeholder() const { return placeholder_; }
    void setPlaceholder(Graphic* g) { placeholder_ = g; }
    [[nodiscard]] UiEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    [[nodiscard]] UiEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    [[nodiscard]] bool isFocused() const { return focused_; }
    void activate();
    void deactivate();
    // Whether one character (a UTF-8 sequence) may be added to the current text.
    [[nodiscard]] bool accepts(std::string_view character) const;

    void uiLayout(RectTransform& rect, UISystem& ui, float dt) override;
    void pointerClick(const PointerEventData& e) override;
    void focusLost() override;
    void textInput(const InputEvent& e) override;
    void onDisable() override;
    void remapReferences(const CloneMap& map) override;
    void inspect(Inspector& inspector) override;

  private:
    [[nodiscard]] int characters() const;

    std::string text_;
    int limit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    bool readOnly_ = false;
    Text* textComponent_ = nullptr;
    Graphic* placeholder_ = nullptr;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
    bool focused_ = false;
    double focusTime_ = 0;
};

}  // namespace engine
