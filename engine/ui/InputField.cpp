/*
 * Runs the edit of a one-line UTF-8 text, from selection through typing to the end of the edit.
 * Each frame a focused field takes the platform editor's text, then typed characters, then keys,
 * and only afterwards reports the change and sends its state back to that editor. Inserted text
 * passes through one filter, whether typed, pasted into the editor or set by code. The caret is a
 * byte offset that has to stay on a character boundary, since erasing and inserting cut the string
 * there. Submit, cancel and loss of selection all finish in endEdit.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/scene/Node.h"

namespace fx {

namespace {

// Decodes one UTF-8 sequence at `i`; returns false (and skips one byte) on a malformed one.
bool DecodeUtf8(const std::string& s, size_t& i, uint32_t& cp) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t len = 0;
    if (c < 0x80) {
        cp = c;
        len = 1;
    } else if ((c & 0xE0) == 0xC0) {
        cp = c & 0x1Fu;
        len = 2;
    } else if ((c & 0xF0) == 0xE0) {
        cp = c & 0x0Fu;
        len = 3;
    } else if ((c & 0xF8) == 0xF0) {
        cp = c & 0x07u;
        len = 4;
    } else {
        ++i;
        return false;
    }
    // A sequence cut off by the end of the string is malformed, and this test also keeps the loop
    // below inside the string.
    if (i + len > s.size()) {
        ++i;
        return false;
    }
    for (size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is tried as a
            // start of its own: E2 41 still yields the 'A'.
            ++i;
            return false;
        }
        cp = (cp << 6) | (b(i + k) & 0x3Fu);
    }
    static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects values written longer than needed, surrogates and anything above the Unicode range.
    // C0 80, for example, decodes to 0 in two bytes, below the two-byte minimum of 0x80.
    if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += len;
    return true;
}

size_t CountCodePoints(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Steps back over continuation bytes (10xxxxxx) to the lead byte: in "aé", three bytes long,
// offset 3 goes to 1 and then to 0.
size_t PrevBoundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

// Stops at the next lead byte or at the end of the string, so the distance from `i` is one whole
// character when `i` is a boundary.
size_t NextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

}  // namespace

void InputField::Awake() {
    caret_ = text_.size();
    refresh();
}

bool InputField::accepts(uint32_t cp, size_t at) const {
    if (cp < 0x20 || cp == 0x7F) return false;  // one line, no control characters
    if (App* a = app(); a && a->renderer() && !a->renderer()->canDraw(cp)) return false;  // the fonts ship cut
    if (contentType == InputContentType::IntegerNumber) {
        const bool leadingMinus = !text_.empty() && text_[0] == '-';
        // Nothing may stand before a minus: with "-5" and the caret at 0 a digit is refused, while
        // "5" with the caret at 0 still takes a '-'.
        if (cp >= '0' && cp <= '9') return !(at == 0 && leadingMinus);
        if (cp == '-') return at == 0 && !leadingMinus;
        return false;
    }
    return true;
}

std::string InputField::filtered(const std::string& value) const {
    // Build the text as if typed from empty, so that the same rules apply.
    InputField probe;
    probe.contentType = contentType;
    probe.characterLimit = characterLimit;
    probe.insert(value);
    return probe.text_;
}

void InputField::insert(const std::string& typed) {
    // The limit is in characters while the caret and the string work in bytes, so the characters
    // are counted once here and kept up to date in the loop.
    size_t count = CountCodePoints(text_);
    size_t i = 0;
    while (i < typed.size()) {
        const size_t start = i;
        uint32_t cp = 0;
        // A malformed byte is dropped and the rest still goes in; `i` has already moved on, so the
        // loop cannot stall.
        if (!DecodeUtf8(typed, i, cp)) continue;
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        // Asked with the caret as it stands after the characters already inserted, because the
        // minus rule depends on the position and the text so far.
        if (!accepts(cp, caret_)) continue;
        text_.insert(caret_, typed, start, i - start);
        caret_ += i - start;
        ++count;
    }
}

void InputField::setText(const std::string& value) {
    const std::string before = text_;
    SetTextWithoutNotify(value);
    if (text_ != before) changed();
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text_ = filtered(value);
    // During an edit the caret keeps its offset if the new text is long enough; the loop below
    // then moves it off the middle of a character.
    if (caret_ > text_.size() || !focused_) caret_ = text_.size();
    while (caret_ > 0 && caret_ < text_.size() && (static_cast<unsigned char>(text_[caret_]) & 0xC0) == 0x80) --caret_;
    if (App* a = app(); a && focused_) a->textInput().update(this, platformState());
    refresh();
}

TextInputState InputField::platformState() const {
    return {contentType == InputContentType::IntegerNumber ? TextInputKind::Number : TextInputKind::Text, text_, caret_};
}

void InputField::applyEdit(const Input::TextEdit& edit) {
    TextInputState reported = platformState();
    reported.text = edit.text;
    reported.caret = edit.caret;
    // The editor's own text is reported before filtering, so the update at the end of Update can
    // be compared with what the editor really holds.
    app()->textInput().reported(this, reported);
    // Typed again from empty, so that the same rules (and the fonts) apply; the caret stays after
    // what stood before it, less what was dropped there.
    size_t at = std::min(edit.caret, edit.text.size());
    while (at > 0 && at < edit.text.size() && (static_cast<unsigned char>(edit.text[at]) & 0xC0) == 0x80) --at;
    text_.clear();
    caret_ = 0;
    // In number mode "1a2" with the caret at 2 is split into "1a" and "2": the first part leaves
    // "1" and caret 1, the second makes "12", and the caret returns to 1.
    insert(edit.text.substr(0, at));
    const size_t caret = caret_;
    insert(edit.text.substr(at));
    caret_ = caret;
}

void InputField::changed() {
    refresh();
    if (onValueChanged) onValueChanged(text_);
}

void InputField::ActivateInputField() {
    if (App* app = this->app()) app->eventSystem().SetSelected(this);
    // Starts the edit when the selection did not, for instance when there is no app to go through.
    if (!focused_) OnSelect();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Ending the edit before clearing the selection means the OnDeselect that follows finds the
    // field unfocused, so onEndEdit is called once.
    endEdit(false);
    if (App* app = this->app(); app && app->eventSystem().selected() == this) app->eventSystem().SetSelected(nullptr);
}

void InputField::OnSelect() {
    if (focused_ || !interactable || !isActiveAndEnabled()) return;
    focused_ = true;
    // Kept for Escape, which puts this text back.
    original_ = text_;
    caret_ = text_.size();
    if (App* app = this->app()) {
        blinkStart_ = app->time().unscaledTime;
        startFrame_ = app->time().frameCount;
        app->textInput().start(this, platformState());
    }
    refresh();
}

void InputField::OnDeselect() {
    if (focused_) endEdit(false);
}

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::endEdit(bool restore) {
    // Cleared first, so that a callback below that deactivates the field returns early and refresh
    // draws the text without a caret.
    focused_ = false;
    if (App* app = this->app()) app->textInput().stop(this);
    if (restore && text_ != original_) {
        text_ = original_;
        caret_ = text_.size();
        changed();
    }
    refresh();
    if (onEndEdit) onEndEdit(text_);
}

void InputField::Update() {
    if (!focused_) return;
    App* app = this->app();
    if (!app) return;
    const Input& in = app->input();
    const std::string before = text_;
    const size_t caretBefore = caret_;
    // An edit read in the frame the field started was the editor's before it took this field's text.
    if (in.textEdit && app->time().frameCount != startFrame_) applyEdit(*in.textEdit);
    // Typed text goes in before the frame's keys are handled, so an Enter in the same frame
    // submits it too.
    if (!in.textInput.empty()) insert(in.textInput);
    bool submit = false, cancel = false;
    for (Key k : in.keysDown) {
        switch (k) {
            case Key::Backspace:
                if (caret_ > 0) {
                    const size_t p = PrevBoundary(text_, caret_);
                    text_.erase(p, caret_ - p);
                    caret_ = p;
                }
                break;
            case Key::Delete:
                if (caret_ < text_.size()) text_.erase(caret_, NextBoundary(text_, caret_) - caret_);
                break;
            case Key::Left: caret_ = PrevBoundary(text_, caret_); break;
            case Key::Right: caret_ = NextBoundary(text_, caret_); break;
            case Key::Home: caret_ = 0; break;
            case Key::End: caret_ = text_.size(); break;
            case Key::Enter: submit = true; break;
            case Key::Escape: cancel = true; break;
            default: break;
        }
        // Keys after Enter or Escape in the same frame no longer edit the text.
        if (submit || cancel) break;
    }
    if (caret_ != caretBefore || text_ != before) blinkStart_ = app->time().unscaledTime;  // caret shows while typing
    // Comes before submit and cancel, so listeners get onValueChanged first, then onSubmit, then
    // onEndEdit. A cancel after typing reports the typed text here and the restored one from
    // endEdit.
    if (text_ != before) changed();
    app->textInput().update(this, platformState());  // ignored once a handler of the change ended the edit
    if (submit) {
        if (onSubmit) onSubmit(text_);
        DeactivateInputField();
        return;
    }
    if (cancel) {
        // Has to run before the selection is cleared: OnDeselect would otherwise end the edit
        // first and keep the typed text.
        endEdit(true);
        if (app->eventSystem().selected() == this) app->eventSystem().SetSelected(nullptr);
        return;
    }
    if (in.textEditClosed) {  // the keyboard went away: the text stays as typed
        DeactivateInputField();
        return;
    }
    refresh();
}

std::string InputField::displayText() const {
    if (!focused_) return text_;
    bool caretOn = true;
    if (caretBlinkRate > 0.0f) {
        if (App* app = this->app()) {
            const double period = 1.0 / caretBlinkRate;
            // The caret shows for the first half of each period: at 0.85 blinks per second that is
            // about 0.59 s of 1.18 s. Resetting blinkStart_ therefore makes it visible at once.
            caretOn = std::fmod(app->time().unscaledTime - blinkStart_, period) < period * 0.5;
        }
    }
    if (!caretOn) return text_;
    std::string s = text_;
    s.insert(caret_, caretText);
    return s;
}

void InputField::refresh() {
    if (Text* t = textComponent.get()) {
        t->richText = false;  // typed text is shown as it is
        t->text = displayText();
    }
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

}  // namespace fx
