#pragma once
// The platform's text editor behind the engine's text fields. A field that takes the keyboard
// starts an edit with its kind, text and caret; the platform opens what it has for typing (the
// desktop's text events, the page's hidden input, which is what brings up a phone's keyboard)
// and reports the editor's whole text and caret back through Input::textEdit. One field edits
// at a time: the latest start wins, and an update or a stop from a field that no longer edits
// is ignored, so two fields swapping the keyboard in one frame cannot close it on the new one.
#include <cstddef>
#include <string>

namespace fx {

enum class TextInputKind { Text, Number };

struct TextInputState {
    TextInputKind kind = TextInputKind::Text;
    std::string text;
    size_t caret = 0;  // byte offset into text
    bool operator==(const TextInputState&) const = default;
};

// What a platform backend provides; without one the edits are only tracked.
class ITextInputBackend {
public:
    virtual ~ITextInputBackend() = default;
    virtual void startTextInput(const TextInputState& state) = 0;
    // The field changed the text or caret itself (a filtered character, a set text).
    virtual void updateTextInput(const TextInputState& state) = 0;
    virtual void stopTextInput() = 0;
};

class TextInput {
public:
    // The backend takes over an edit already running.
    void setBackend(ITextInputBackend* backend);
    ITextInputBackend* backend() const { return backend_; }

    void start(const void* owner, const TextInputState& state);
    // Handed to the platform only when it differs from what the platform was last known to hold.
    void update(const void* owner, const TextInputState& state);
    // What the platform reported it holds (its editor's text and caret): no update goes back.
    void reported(const void* owner, const TextInputState& state);
    void stop(const void* owner);

    bool active() const { return owner_ != nullptr; }
    bool editing(const void* owner) const { return owner && owner == owner_; }
    // The platform's text as last handed over or reported.
    const TextInputState& state() const { return state_; }

private:
    ITextInputBackend* backend_ = nullptr;
    const void* owner_ = nullptr;
    TextInputState state_;
};

}  // namespace fx
