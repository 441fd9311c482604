#pragma once
// A one-line text entry. It takes the keyboard while it is selected (a press on it selects it, a
// press elsewhere ends the edit): typed text comes from Input::textInput, and Backspace, Delete,
// Left, Right, Home and End edit at the caret; Enter submits and ends the edit, Escape ends it
// with the text it had when the edit began. The label shows the text with a blinking caret;
// the placeholder shows while the text is empty. In IntegerNumber mode only digits and one
// leading minus sign are accepted.
// While it edits, the field holds the platform's text editor (App::textInput, the kind Number in
// IntegerNumber mode): where the platform keeps an editor of its own (the page's hidden input,
// which opens a phone's keyboard), the field mirrors that editor's text and caret, hands back
// what it filtered out, and closes it when the edit ends.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"

namespace fx {

enum class InputContentType { Standard, IntegerNumber };

class InputField : public Component, public IPointerHandler, public ISelectHandler {
    FX_COMPONENT(InputField, Component)

public:
    Weak<Text> textComponent;  // shows the text and the caret
    Weak<Graphic> placeholder;  // shown while the text is empty
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;  // in characters (code points); 0: no limit
    bool interactable = true;
    float caretBlinkRate = 0.85f;  // blinks per second; 0: always on
    std::string caretText = "|";

    std::function<void(const std::string&)> onValueChanged;  // every change of the text
    std::function<void(const std::string&)> onSubmit;        // Enter
    std::function<void(const std::string&)> onEndEdit;      // the edit ended (Enter, Escape, focus lost)

    const std::string& text() const { return text_; }
    // Sets the text (filtered by the content type and limit); calls onValueChanged when it changed.
    void setText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    size_t caretPosition() const { return caret_; }  // byte offset into text()
    // Selects the field through the event system, so that it takes the keyboard.
    void ActivateInputField();
    void DeactivateInputField();
    // What the label shows right now.
    std::string displayText() const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    bool accepts(uint32_t cp, size_t at) const;
    void insert(const std::string& typed);
    void endEdit(bool restore);
    std::string filtered(const std::string& value) const;
    void refresh();
    void changed();
    TextInputState platformState() const;
    void applyEdit(const Input::TextEdit& edit);

    std::string text_;
    std::string original_;
    size_t caret_ = 0;
    bool focused_ = false;
    double blinkStart_ = 0.0;
    int64_t startFrame_ = -1;  // the frame the edit began in
};

}  // namespace fx
