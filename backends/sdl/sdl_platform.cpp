/*
 * Connects the engine to SDL2: input mapping, mixer audio and the window. Each frame pumpEvents
 * drains SDL's queue, sends window events to the size and pause handling and gives the rest to the
 * input mapper, whose coalescer holds them until the engine polls; present then swaps and paces.
 * Audio may open on a worker thread, whose results the other methods take over only through
 * finishOpen. Voice numbers stay valid to pass in after their sound has ended, because each call
 * first checks that the voice still owns its channel.
 */
#include "backends/sdl/sdl_platform.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/log/Log.h"

namespace fx {

// ---------------------------------------------------------------- input

void SdlInputMapper::setSizes(ivec2 windowPoints, ivec2 drawablePixels) {
    // At least 1 each way, because toPixels and the pixel ratio divide by the window size.
    window_ = glm::max(windowPoints, ivec2(1));
    drawable_ = glm::max(drawablePixels, ivec2(1));
    coalescer_.setPixelRatio(static_cast<float>(drawable_.x) / static_cast<float>(window_.x));
}

// Flips y and scales to drawable pixels. In a window 800 points tall with 1600 pixels, y 0 gives
// 799 * 2 = 1598 and y 799 gives 0.
vec2 SdlInputMapper::toPixels(float x, float y) const {
    const vec2 s = vec2(drawable_) / vec2(window_);
    return {x * s.x, (static_cast<float>(window_.y) - 1.0f - y) * s.y};
}

// Finger positions are fractions, not point indices, so the flip is 1 - ny with no one-point
// correction.
vec2 SdlInputMapper::touchToPixels(float nx, float ny) const {
    return {nx * static_cast<float>(drawable_.x), (1.0f - ny) * static_cast<float>(drawable_.y)};
}

namespace {
// SDL numbers the middle button before the right one, so the index cannot be had by subtraction.
// Other buttons give -1, which handle drops.
int ButtonIndex(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Keys outside this list become None and are not queued; typed characters arrive through
// SDL_TEXTINPUT instead.
Key MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        default: return Key::None;
    }
}
}  // namespace

// True means the event was of an input kind, even when it was dropped as a duplicate from the
// other device or as an unmapped button or key.
bool SdlInputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) coalescer_.push(InputEvent::MouseMove(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int b = ButtonIndex(e.button.button);
            if (e.button.which == SDL_TOUCH_MOUSEID || b < 0) return true;
            const vec2 p = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            coalescer_.push(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(b, p) : InputEvent::MouseUp(b, p));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL marks reversed ("natural") scrolling as flipped; the sign undoes it, so both
            // settings give the same direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            coalescer_.push(InputEvent::Wheel(vec2(e.wheel.preciseX, e.wheel.preciseY) * flip));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const vec2 p = touchToPixels(e.tfinger.x, e.tfinger.y);
            const int64_t f = e.tfinger.fingerId;
            coalescer_.push(e.type == SDL_FINGERDOWN ? InputEvent::FingerDown(f, p) : e.type == SDL_FINGERUP ? InputEvent::FingerUp(f, p) : InputEvent::FingerMove(f, p));
            return true;
        }
        case SDL_TEXTINPUT:
            coalescer_.push(InputEvent::Text(e.text.text));
            return true;
        case SDL_KEYDOWN: {
            const Key k = MapKey(e.key.keysym.sym);
            if (k != Key::None) coalescer_.push(InputEvent::KeyDown(k, e.key.repeat != 0));
            return true;
        }
        default:
            return false;
    }
}

// ---------------------------------------------------------------- audio

SdlAudio::~SdlAudio() {
    // The worker writes to this object's members, and destroying a joinable std::thread would end
    // the program.
    if (opener_.joinable()) opener_.join();
    if (!open_) return;
    // Playback stops before the chunks it reads are freed, and the chunks go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// May run on the worker, so it returns the warning text for the caller to log and leaves open_
// alone. A failure undoes the steps already taken, so that a later attempt starts afresh.
bool SdlAudio::openDevice(std::string& warning) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        warning = std::string("[Audio] no audio device (") + SDL_GetError() + "); playing silently";
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        warning = std::string("[Audio] no audio device (") + Mix_GetError() + "); playing silently";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device may differ from what was asked for; play needs the real format to work out clip
    // lengths.
    Uint16 format = 0;
    Mix_QuerySpec(&freq_, &format, &channels_);
    bytesPerSample_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    owner_.assign(static_cast<size_t>(Mix_AllocateChannels(32)), -1);
    return true;
}

// With a background open under way this waits for its result instead of opening the device twice.
bool SdlAudio::open() {
    if (open_ || opening_) {
        finishOpen();
        return open_;
    }
    std::string warning;
    open_ = openDevice(warning);
    if (!open_) Log::Warning(warning);
    return open_;
}

void SdlAudio::openInBackground() {
    if (open_ || opening_) return;
    opening_ = true;
    openerDone_ = false;
    // openerDone_ is stored last: once poll sees it set, the result and warning are complete.
    opener_ = std::thread([this] {
        openerOk_ = openDevice(openerWarning_);
        openerDone_ = true;
    });
}

// Takes over the worker's result, blocking in join if it is still busy. Does nothing when no
// background open is pending.
void SdlAudio::finishOpen() {
    if (!opening_) return;
    opener_.join();
    opening_ = false;
    openedUntold_ = true;
    open_ = openerOk_;
    if (!open_) {
        Log::Warning(openerWarning_);
        return;
    }
    // Applies a pause asked for while the device was opening. open_ must already be set, or
    // pauseAll would return early.
    if (pauseWhenOpen_) pauseAll(true);
}

// Checks openerDone_ first so that the join cannot hold up the frame. The flag also reports an
// open that play or open had to finish, and is cleared once told.
bool SdlAudio::poll() {
    if (opening_ && openerDone_) finishOpen();
    const bool told = openedUntold_;
    openedUntold_ = false;
    return told;
}

// Channels are reused, so a voice counts only while owner_ still names it. If voice 3 ended on
// channel 0 and voice 7 took that channel, owner_[0] is 7 and voice 3 gives null. A finished voice
// whose channel has not been reused still passes.
const SdlAudio::Voice* SdlAudio::live(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    const int ch = it->second.channel;
    if (ch < 0 || ch >= static_cast<int>(owner_.size()) || owner_[static_cast<size_t>(ch)] != voice) return nullptr;
    return &it->second;
}

// Returns the voice number, or -1 when nothing plays. backendHandle is an index into chunks_ once
// decoded, and -2 after a failed decode, so a bad clip warns once and is not tried again.
int SdlAudio::play(AudioClip& clip, float volume, bool loop) {
    finishOpen();  // a sound before the device is ready waits for it
    if (!open_ || clip.backendHandle == -2) return -1;
    if (clip.backendHandle < 0 || clip.backendHandle >= static_cast<int>(chunks_.size())) {
        Mix_Chunk* chunk = clip.bytes.empty() ? nullptr : Mix_LoadWAV_RW(SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size())), 1);
        if (!chunk) {
            Log::Warning("[Audio] cannot decode " + clip.name + ": " + (clip.bytes.empty() ? std::string("no data") : std::string(Mix_GetError())));
            clip.backendHandle = -2;
            return -1;
        }
        chunks_.push_back(chunk);
        clip.backendHandle = static_cast<int>(chunks_.size()) - 1;
        // Length is bytes over bytes per frame over rate: 176400 bytes at 2 channels of 2 bytes
        // and 44100 Hz make 1 second.
        const double frameBytes = static_cast<double>(channels_ * bytesPerSample_);
        if (frameBytes > 0 && freq_ > 0) clip.length = static_cast<float>(chunk->alen / frameBytes / freq_);
    }
    Mix_Chunk* chunk = chunks_[static_cast<size_t>(clip.backendHandle)];
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0) {  // every channel busy: make room for overlapping one-shots
        // Doubles the channels, 32 to 64 the first time; owner_ grows to match, with the new ones
        // unowned.
        const int n = Mix_AllocateChannels(static_cast<int>(owner_.size()) * 2);
        owner_.resize(static_cast<size_t>(n), -1);
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0) return -1;
    }
    const int voice = nextVoice_++;
    if (nextVoice_ < 0) nextVoice_ = 0;
    // Taking the channel also retires its previous voice, since live compares against this entry.
    owner_[static_cast<size_t>(ch)] = voice;
    voices_[voice] = {ch, false};
    // A mixer channel keeps its last volume, so each sound sets its own: 0.5 becomes 64 of 128.
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (allPaused_) Mix_Pause(ch);
    // Voices are not removed when they end. With 32 channels the 129th entry triggers a sweep that
    // keeps only current channel owners, so at most 32 remain, the new voice among them.
    if (voices_.size() > 4 * owner_.size()) {
        for (auto it = voices_.begin(); it != voices_.end();) {
            const int c = it->second.channel;
            if (owner_[static_cast<size_t>(c)] != it->first) it = voices_.erase(it);
            else ++it;
        }
    }
    return voice;
}

void SdlAudio::stop(int voice) {
    if (const Voice* v = live(voice)) Mix_HaltChannel(v->channel);
}

void SdlAudio::pause(int voice) {
    // Checked first because voices_[voice] would insert an entry for an unknown number.
    if (!live(voice)) return;
    Voice& v = voices_[voice];
    v.paused = true;
    Mix_Pause(v.channel);
}

void SdlAudio::resume(int voice) {
    if (!live(voice)) return;
    Voice& v = voices_[voice];
    v.paused = false;
    // During a global pause only the flag changes; pauseAll(false) then resumes the channel.
    if (!allPaused_) Mix_Resume(v.channel);
}

void SdlAudio::setVolume(int voice, float volume) {
    if (const Voice* v = live(voice)) Mix_Volume(v->channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlAudio::isPlaying(int voice) const {
    const Voice* v = live(voice);
    // Mix_Playing also counts paused channels, hence the separate flag. A global pause does not
    // make this false.
    return v && !v->paused && Mix_Playing(v->channel);
}

void SdlAudio::pauseAll(bool paused) {
    // While the device is opening only the wish is kept, and the last call wins.
    if (opening_) pauseWhenOpen_ = paused;
    if (!open_ || paused == allPaused_) return;
    allPaused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    // Voices paused by the game stay paused.
    for (size_t ch = 0; ch < owner_.size(); ++ch) {
        const int v = owner_[ch];
        auto it = voices_.find(v);
        if (v >= 0 && (it == voices_.end() || !it->second.paused)) Mix_Resume(static_cast<int>(ch));
    }
}

// ---------------------------------------------------------------- window

SdlPlatform::SdlPlatform(App& app) : app_(app) {}

// The text input lets go of this object first, unless another backend has replaced it. The context
// goes before its window, and SDL_Quit comes last because it shuts down all of SDL.
SdlPlatform::~SdlPlatform() {
    if (app_.textInput().backend() == this) app_.textInput().setBackend(nullptr);
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    SDL_Quit();
}

void* SdlPlatform::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

bool SdlPlatform::open(const SdlWindowOptions& o, std::string& error) {
    if (!openWindow(o, error)) return false;
    attach();
    return true;
}

// Needs an open window, as updateSizes asks SDL for its size.
void SdlPlatform::attach() {
    app_.textInput().setBackend(this);
    updateSizes();
}

// Repeated calls do nothing after a success, so openWindow can call it whether or not the caller
// already has.
bool SdlPlatform::startVideo(std::string& error) {
    if (videoInit_) return true;
    // One finger must never also be seen as the mouse, nor the mouse as a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    videoInit_ = true;
    return true;
}

bool SdlPlatform::openWindow(const SdlWindowOptions& o, std::string& error) {
    if (!startVideo(error)) return false;
    // The attributes must be set before the window is created, because SDL uses them to choose its
    // pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own buffers

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 160, 240);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval belongs to the current context, so this follows SDL_GL_MakeCurrent. vsync_
    // is true only when it was wanted and the driver accepted it.
    vsync_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    SDL_StopTextInput();  // SDL starts with text events on; a field that edits turns them on
    // Starts both clocks, so the first frame does not measure from zero.
    lastFrame_ = lastPresent_ = SDL_GetPerformanceCounter();
    return true;
}

ivec2 SdlPlatform::drawableSize() const {
    int w = 0, h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void SdlPlatform::updateSizes() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const ivec2 d = drawableSize();
    input_.setSizes({w, h}, d);
    // An empty drawable is not passed on; the app keeps its last usable size.
    if (d.x > 0 && d.y > 0) app_.setScreenSize(d);
}

// Empties the queue even after a close request, so events queued behind it are still handled.
bool SdlPlatform::pumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            open = false;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: open = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: updateSizes(); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    if (audio_) audio_->pauseAll(true);
                    // Releases may not reach a minimised window, so held buttons and touches end
                    // here.
                    input_.cancelAll();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // These events also come without a minimise before them; the check keeps them
                    // from lifting a pause made for another reason.
                    if (minimized_) {
                        minimized_ = false;
                        if (audio_) audio_->pauseAll(false);
                    }
                    updateSizes();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST: input_.cancelAll(); break;
                default: break;
            }
            continue;
        }
        input_.handle(e);
    }
    return open;
}

// Each call restarts the measurement, so call it once per frame.
float SdlPlatform::frameDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double dt = static_cast<double>(now - lastFrame_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    // The real length of the frame; the app caps the game's step. A clock that runs back reads 0.
    return static_cast<float>(std::clamp(dt, 0.0, 3600.0));
}

void SdlPlatform::present(bool pace) {
    // A minimised window skips the swap and so gets no vsync wait; with pace set, the loop below
    // still holds the frame rate.
    if (!minimized_) SDL_GL_SwapWindow(window_);
    if (pace) {
        // Vsync (when it works) has already waited; otherwise sleep to the target frame rate.
        const int fps = std::max(1, app_.time().targetFrameRate);
        const double target = 1.0 / fps;
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        // Sleeps short, then yields through the last 2 ms, since SDL_Delay may overrun. At 60 fps
        // with 10 ms spent, 6.7 ms are left and it sleeps 5 ms before looking again.
        for (;;) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastPresent_) / freq;
            const double left = target - spent;
            if (left <= 0.0) break;
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
            else SDL_Delay(0);
        }
    }
    // Taken after the wait, so a late frame does not shorten the next one.
    lastPresent_ = SDL_GetPerformanceCounter();
}

}  // namespace fx
