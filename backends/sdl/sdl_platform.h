#pragma once
// The desktop platform on SDL2: the window with its OpenGL context, events turned into the
// engine's input state, frame pacing, and audio on SDL2_mixer.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/input/PointerCoalescer.h"
#include "engine/input/TextInput.h"
#include "engine/math/Math.h"

struct Mix_Chunk;

namespace fx {

class App;

// Turns SDL events into the pointer coalescer's events: pixels from the bottom-left (drawable
// pixels on high-DPI screens), SDL's finger ids, mouse buttons 0 (left), 1 (right) and
// 2 (middle), wheel notches, typed text and the keys the game reads. Events SDL makes up from the
// other device (a mouse from a finger, a finger from the mouse) are dropped.
class SdlInputMapper : public IInputSource {
public:
    // Window size in points and the drawable size in pixels.
    void setSizes(ivec2 windowPoints, ivec2 drawablePixels);
    // Queues an event for the next poll; false when it is not input.
    bool handle(const SDL_Event& e);
    // Ends every touch (Canceled) and releases held buttons, e.g. when the window loses focus.
    void cancelAll() { coalescer_.push(InputEvent::FocusLost()); }
    void poll(Input& in) override { coalescer_.poll(in); }
    // Whether Escape went down in the frame last polled.
    bool escapePressed() const { return coalescer_.escapePressed(); }

    vec2 toPixels(float x, float y) const;  // window points, top-left origin
    vec2 touchToPixels(float nx, float ny) const;  // 0..1 of the window, top-left origin

private:
    PointerCoalescer coalescer_;
    ivec2 window_{450, 800}, drawable_{450, 800};
};

// SDL2_mixer voices behind the engine's audio interface. Clips decode on first play.
class SdlAudio : public IAudioBackend {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    // Opens the output; false (one warning) when there is no audio device.
    bool open();
    // Starts opening the output on a worker thread, so that the first frame need not wait for
    // the device (a machine without one can take a tenth of a second to say so). A sound played
    // before the open has finished waits for it. Needs SDL's video and events up.
    void openInBackground();
    // Once per frame: true in the frame in which a background open has finished (then isOpen
    // tells how it went, and a failure has logged its warning).
    bool poll();
    bool isOpen() const { return open_; }

    int play(AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void pause(int voice) override;
    void resume(int voice) override;
    void setVolume(int voice, float volume) override;
    bool isPlaying(int voice) const override;
    void pauseAll(bool paused) override;

private:
    struct Voice {
        int channel;
        bool paused;
    };
    // The device part of opening, safe off the main thread; the reason when it fails.
    bool openDevice(std::string& warning);
    void finishOpen();
    std::thread opener_;
    std::atomic<bool> openerDone_{false};
    bool openerOk_ = false;
    std::string openerWarning_;
    bool opening_ = false;
    bool openedUntold_ = false;  // a background open finished since the last poll
    bool pauseWhenOpen_ = false;
    bool open_ = false;
    bool allPaused_ = false;
    int nextVoice_ = 0;
    int freq_ = 44100, channels_ = 2, bytesPerSample_ = 2;
    std::vector<Mix_Chunk*> chunks_;
    std::vector<int> owner_;  // voice per mixer channel, -1 when none
    std::unordered_map<int, Voice> voices_;
    const Voice* live(int voice) const;
};

struct SdlWindowOptions {
    std::string title = "Flyout";
    int width = 450, height = 800;  // points
    bool fullscreen = false;
    bool vsync = true;
};

class SdlPlatform : public ITextInputBackend {
public:
    explicit SdlPlatform(App& app);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Window and OpenGL 3.3 core context; false with the reason. Then attach().
    bool open(const SdlWindowOptions& options, std::string& error);
    // SDL's video and events, then the window and context: touch nothing of the App, so that
    // the App may be busy on another thread meanwhile (from the end of startVideo on: SDL sets
    // the process's locale while it starts its keyboard). attach() hands the App the window's
    // size and text input.
    bool startVideo(std::string& error);
    bool openWindow(const SdlWindowOptions& options, std::string& error);
    void attach();
    // Handles every waiting event; false once the window was asked to close.
    bool pumpEvents();
    // Shows the frame, then waits out the rest of the frame when vsync did not.
    void present(bool pace);
    // Real seconds since the previous call; the app caps the game step of a stall.
    float frameDelta();

    SdlInputMapper& input() { return input_; }
    ivec2 drawableSize() const;
    bool minimized() const { return minimized_; }
    bool vsync() const { return vsync_; }
    // The audio backend told about minimising (may be null).
    void setAudio(IAudioBackend* audio) { audio_ = audio; }
    static void* GetProcAddress(const char* name);

    // SDL's text events run only while a field edits (an on-screen keyboard or an IME opens
    // for it, and keys during play stay keys).
    void startTextInput(const TextInputState&) override { SDL_StartTextInput(); }
    void updateTextInput(const TextInputState&) override {}
    void stopTextInput() override { SDL_StopTextInput(); }

private:
    App& app_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    SdlInputMapper input_;
    IAudioBackend* audio_ = nullptr;
    bool minimized_ = false;
    bool vsync_ = false;
    bool videoInit_ = false;
    uint64_t lastFrame_ = 0, lastPresent_ = 0;
    void updateSizes();
};

}  // namespace fx
