/*
 * Remembers which field is editing and the last state exchanged, so a backend attached in mid-edit
 * can be started from state_.
 */
#include "engine/input/TextInput.h"

namespace fx {

void TextInput::setBackend(ITextInputBackend* backend) {
    if (backend == backend_) return;
    if (backend_ && owner_) backend_->stopTextInput();
    backend_ = backend;
    if (backend_ && owner_) backend_->startTextInput(state_);
}

void TextInput::start(const void* owner, const TextInputState& state) {
    if (!owner) return;
    owner_ = owner;
    state_ = state;
    if (backend_) backend_->startTextInput(state_);
}

void TextInput::update(const void* owner, const TextInputState& state) {
    // The comparison stops an echo: a state that reported() has just stored is not sent back.
    if (!editing(owner) || state == state_) return;
    state_ = state;
    if (backend_) backend_->updateTextInput(state_);
}

void TextInput::reported(const void* owner, const TextInputState& state) {
    if (editing(owner)) state_ = state;
}

void TextInput::stop(const void* owner) {
    if (!editing(owner)) return;
    // Cleared before the backend call, so active() is already false inside stopTextInput.
    owner_ = nullptr;
    state_ = {};
    if (backend_) backend_->stopTextInput();
}

}  // namespace fx
