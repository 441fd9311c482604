// The input field on arbitrary typing: bytes become frames of typed text and editing keys, or the
// whole text and caret of a platform's editor (the page's hidden input, whatever it holds). It
// never crashes, its text stays valid UTF-8 within its limit with the caret on a character's
// start, and in the numeric mode it holds digits with at most one leading minus sign.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/app/App.h"
#include "engine/ui/Widgets.h"

namespace {

bool ValidUtf8(const std::string& s, size_t& count) {
    count = 0;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
        ++count;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fx::AppConfig cfg;
    cfg.screenSize = {750, 1334};
    fx::App app(cfg);
    fx::Node* n = app.scene().createNode("Field");
    n->addComponent<fx::RectTransform>();
    fx::Node* label = app.scene().createNode("Label", n);
    auto* field = n->addComponent<fx::InputField>();
    field->textComponent = label->addComponent<fx::Text>();
    field->contentType = (data[0] & 1) ? fx::InputContentType::IntegerNumber : fx::InputContentType::Standard;
    field->characterLimit = (data[0] >> 1) & 15;
    field->ActivateInputField();

    // Byte 0x00 ends a frame; 0x01..0x09 press a key; 0x0A makes the frame's typed bytes the
    // editor's whole text, its caret in the middle; anything else is typed.
    static const fx::Key keys[] = {fx::Key::Backspace, fx::Key::Delete, fx::Key::Left, fx::Key::Right, fx::Key::Home,
                                   fx::Key::End,       fx::Key::Enter,  fx::Key::Escape, fx::Key::None};
    fx::Input& in = app.input();
    std::string typed;
    std::vector<fx::Key> pressed;
    bool asEdit = false;
    auto frame = [&] {
        app.step(1.0f / 60.0f);  // beginFrame clears the input; set it for the components afterwards
        if (asEdit) in.textEdit = fx::Input::TextEdit{typed, typed.size() / 2};
        else in.textInput = typed;
        in.keysDown = pressed;
        field->Update();
        typed.clear();
        pressed.clear();
        asEdit = false;
        if (!field->isFocused()) field->ActivateInputField();
    };
    for (size_t i = 1; i < size; ++i) {
        const uint8_t b = data[i];
        if (b == 0) frame();
        else if (b <= 9) pressed.push_back(keys[b - 1]);
        else if (b == 10) asEdit = true;
        else typed.push_back(static_cast<char>(b));
    }
    frame();

    const std::string& t = field->text();
    size_t count = 0;
    if (!ValidUtf8(t, count)) std::abort();
    if (field->characterLimit > 0 && count > static_cast<size_t>(field->characterLimit)) std::abort();
    if (field->caretPosition() > t.size()) std::abort();
    if (field->caretPosition() < t.size() && (static_cast<unsigned char>(t[field->caretPosition()]) & 0xC0) == 0x80) std::abort();
    if (field->contentType == fx::InputContentType::IntegerNumber)
        for (size_t i = 0; i < t.size(); ++i)
            if (!((t[i] >= '0' && t[i] <= '9') || (t[i] == '-' && i == 0))) std::abort();
    return 0;
}
