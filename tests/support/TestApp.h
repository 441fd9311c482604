#pragma once
// A headless app for tests: steps simulated time and scripts touches and the mouse.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/input/Input.h"

namespace fxtest {

// Input for the next frame, set by the test before stepping.
class ScriptedInput : public fx::IInputSource {
public:
    // Applied to the input state at the start of the next frame, then cleared.
    std::vector<fx::Touch> nextTouches;
    bool hasTouches = false;
    bool mouseDown = false, mouseUp = false;
    bool mouseHeld = false;  // lasts until changed
    fx::vec2 mousePosition{0.0f};
    float scroll = 0.0f;
    std::string text;
    std::vector<fx::Key> keys;
    std::optional<fx::Input::TextEdit> edit;  // the platform editor's text and caret
    bool editClosed = false;

    void poll(fx::Input& in) override {
        if (hasTouches) {
            in.touches = nextTouches;
            hasTouches = false;
        }
        in.mouseDown[0] = mouseDown;
        in.mouseUp[0] = mouseUp;
        in.mouseHeld[0] = mouseHeld;
        in.mousePosition = mousePosition;
        in.mouseScrollDelta = fx::vec2(0.0f, scroll);
        in.textInput = text;
        in.keysDown = keys;
        in.textEdit = edit;
        in.textEditClosed = editClosed;
        edit.reset();
        editClosed = false;
        mouseDown = mouseUp = false;
        scroll = 0.0f;
        text.clear();
        keys.clear();
    }
};

// A fresh temporary folder removed with the object.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("flyout-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

class TestApp {
public:
    explicit TestApp(fx::AppConfig cfg = {}) : app_(std::make_unique<fx::App>(cfg)) { app_->setInputSource(&input); }
    fx::App& app() { return *app_; }
    fx::App* operator->() { return app_.get(); }
    fx::Scene& scene() { return app_->scene(); }

    void step(float dt = kDt) { app_->step(dt); }
    void runFor(double seconds, float dt = kDt) { app_->runFor(seconds, dt); }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) app_->step(dt);
    }
    // Steps until `done` holds, at most `seconds` of game time; false if it never did, so that a
    // wrong answer fails the test instead of hanging it.
    template <class Done>
    [[nodiscard]] bool stepUntil(Done done, double seconds = 30.0, float dt = kDt) {
        for (double t = 0; !done(); t += dt) {
            if (t >= seconds) return false;
            app_->step(dt);
        }
        return true;
    }

    // One frame with these touches.
    void touches(std::vector<fx::Touch> t) {
        input.nextTouches = std::move(t);
        input.hasTouches = true;
        step();
    }
    // A finger going down, moving to `to` in `steps` frames, and lifting.
    void drag(fx::vec2 from, fx::vec2 to, int steps = 10, int finger = 0) {
        touches({{finger, fx::TouchPhase::Began, from, {0, 0}}});
        fx::vec2 prev = from;
        for (int i = 1; i <= steps; ++i) {
            const fx::vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            touches({{finger, fx::TouchPhase::Moved, p, p - prev}});
            prev = p;
        }
        touches({{finger, fx::TouchPhase::Ended, to, {0, 0}}});
    }
    // A short touch: down and up at one point.
    void tapTouch(fx::vec2 at, int finger = 0) {
        touches({{finger, fx::TouchPhase::Began, at, {0, 0}}});
        touches({{finger, fx::TouchPhase::Ended, at, {0, 0}}});
    }
    void mouseClick(fx::vec2 at) {
        input.mousePosition = at;
        input.mouseDown = true;
        input.mouseHeld = true;
        step();
        input.mouseHeld = false;
        input.mouseUp = true;
        step();
    }

    ScriptedInput input;
    static constexpr float kDt = 1.0f / 60.0f;

private:
    std::unique_ptr<fx::App> app_;
};

}  // namespace fxtest
