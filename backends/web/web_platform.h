#pragma once
// The browser platform: the page's canvas with a WebGL2 context, html5 events turned into engine
// input, frame times from the browser's clock, and a hidden input on the page for the field that
// edits (a phone opens its keyboard only for an editable element). Only in the emscripten build.
#include <string>

#include "backends/web/web_input.h"
#include "engine/input/TextInput.h"
#include "engine/math/Math.h"

namespace fx {

class App;

class WebPlatform : public ITextInputBackend {
public:
    explicit WebPlatform(App& app, std::string canvas = "#canvas");
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // The WebGL2 context and the event callbacks; false with the reason.
    bool open(std::string& error);
    // Follows the canvas's CSS size and the devicePixelRatio; call once a frame.
    void updateSizes();
    // Hands the page's back gestures since the last call to the input as back requests; call
    // once a frame.
    void pollBackGesture();
    // Hands the hidden input's text and caret, when they changed, to the input as a text edit
    // (composed text once its composition ends), and its loss of focus as the edit's end; call
    // once a frame.
    void pollTextInput();
    // The field that edits: the hidden input takes its text and caret and the focus (numeric for
    // a number), follows what the field filtered, and loses the focus when the edit ends.
    void startTextInput(const TextInputState& state) override;
    void updateTextInput(const TextInputState& state) override;
    void stopTextInput() override;
    // The game quits: the page goes back past its own history entry and the one it was opened
    // with (a page opened without history stays where it is).
    void leavePage();
    // Real seconds since the previous call; the app caps the game step of a stall (a hidden tab).
    float frameDelta();
    WebInputMapper& input() { return input_; }
    ivec2 pixelSize() const { return pixels_; }
    static void* GetProcAddress(const char* name);

private:
    App& app_;
    std::string canvas_;
    WebInputMapper input_;
    int context_ = 0;
    ivec2 pixels_{0, 0};
    vec2 css_{0.0f, 0.0f};
    double lastFrame_ = 0;
    bool editing_ = false;  // the hidden input has the keys
    friend struct WebPlatformEvents;
};

}  // namespace fx
