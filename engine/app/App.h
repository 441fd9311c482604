#pragma once
// The application: owns the scene and the engine services, and runs the frame loop:
//   input -> components (Start, Update, LateUpdate) -> timers, routines, tweens, asset loads
//   -> queued host messages -> deferred destroys and scene switch -> draw data -> render.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/app/Jobs.h"
#include "engine/app/Random.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/platform/Host.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/DrawData.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/time/Timers.h"
#include "engine/tween/Tween.h"

namespace fx {

class ComponentRegistry;
class EventSystem;

struct AppConfig {
    std::string assetRoot;  // folder of assets; '/' is appended when missing
    std::string dataDir;    // folder of the preferences file; empty: no preferences file
    // Where the preferences live when not in a file under dataDir (a backend's own storage).
    std::shared_ptr<PrefsStorage> prefsStorage;
    // Background jobs on a worker thread, or in slices between frames where threads are missing.
    JobMode jobMode = JobMode::Threaded;
    double jobSliceSeconds = 0.004;
    uint64_t seed = 0x5eed;
    ivec2 screenSize{450, 800};
};

class App {
public:
    explicit App(const AppConfig& config = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Legacy: the most recently made App that is still alive. Components reach theirs through
    // their scene (Component::app()); these stay only for code not yet converted.
    static App& Get();
    static App* TryGet();

    Scene& scene() { return *scene_; }
    Time& time() { return time_; }
    Timers& timers() { return timers_; }
    Routines& routines() { return routines_; }
    TweenManager& tweens() { return tweens_; }
    AssetSystem& assets() { return assets_; }
    Input& input() { return input_; }
    // The platform's text editor for the field that takes the keyboard.
    TextInput& textInput() { return textInput_; }
    Random& random() { return random_; }
    Prefs& prefs() { return prefs_; }
    Jobs& jobs() { return jobs_; }
    // Calls to the host by class and method name, and its messages back to named receivers.
    HostTransport& host() { return *host_; }
    IAudioBackend& audio() { return *audio_; }
    // The UI event system (pointer events for widgets, Input::IsPointerOverUI).
    EventSystem& eventSystem() { return *eventSystem_; }
    // Template component kinds known to this App (the engine's own are registered at start).
    ComponentRegistry& components() { return *components_; }
    const AppConfig& config() const { return config_; }

    void setAudio(IAudioBackend* backend) { audio_ = backend ? backend : &nullAudio_; }
    NullAudio& nullAudio() { return nullAudio_; }
    // With a renderer, every frame ends by listing what it shows and handing that over.
    void setRenderer(IRenderer* r) { renderer_ = r; }
    IRenderer* renderer() const { return renderer_; }
    // The last frame's draw data (empty before the first frame drawn with a renderer), and the
    // builder that makes it (it owns the interface's glyph atlas).
    const DrawData& drawData() const { return drawData_; }
    DrawDataBuilder& drawDataBuilder() { return drawBuilder_; }
    void setInputSource(IInputSource* s) { inputSource_ = s; }
    // Runs every frame right after input is read, before components update (the UI event
    // system delivers pointer events here). Returns an id for removeInputHook.
    int addInputHook(std::function<void(App&)> hook);
    void removeInputHook(int id);

    ivec2 screenSize() const { return screenSize_; }
    void setScreenSize(ivec2 s) { screenSize_ = s; }
    // What notches, rounded corners and home indicators leave of the screen, as insets in
    // pixels from each edge. The page reads them from the browser; the desktop has none.
    struct Insets {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool operator==(const Insets&) const = default;
    };
    void setSafeInsets(const Insets& insets);
    const Insets& safeInsets() const { return safeInsets_; }
    // The safe rectangle in pixels, origin bottom-left (the whole screen without insets).
    Rect safeRect() const;

    // One frame of `dt` real seconds: update, then (with a renderer) draw.
    void step(float dt);
    // One frame as the wall clock measured it: real-time counters (the loading count, toasts) see
    // all of it, while the game's step is capped so that a stall does not jump the play.
    static constexpr float kMaxGameStep = 0.1f;
    void stepRealTime(float realDt);
    // The two halves of a frame. The desktop runs the first update while its window opens and
    // draws the frame once the window is there.
    void update(float dt);
    void draw();
    // The frame's draw data from the scene as it stands, without a renderer.
    void buildDrawData();
    // Steps frames of `dt` until `seconds` of real time have passed.
    void runFor(double seconds, float dt = 1.0f / 60.0f);

    // Thread-safe: runs `fn` on the main thread between frames (host messages, worker results).
    void post(std::function<void()> fn);

    // Scenes by name: the builder makes the scene's nodes. The switch happens at the end of the
    // frame; roots marked dontDestroyOnLoad survive it.
    void registerScene(const std::string& name, std::function<void(App&)> build);
    void loadScene(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }

    // A quit request: the backends leave their loop after the current frame.
    void quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // On the way out, whatever ended the loop: every component still in the scene gets
    // OnApplicationQuit, once per App.
    void notifyApplicationQuit();

private:
    // One frame's update (game and real time advanced apart), without drawing.
    void frame(float dt, float realDt);
    AppConfig config_;
    Time time_;
    std::unique_ptr<Scene> scene_;
    Timers timers_;
    Routines routines_;
    TweenManager tweens_;
    AssetSystem assets_;
    Input input_;
    TextInput textInput_;
    Random random_;
    Prefs prefs_;
    Jobs jobs_;
    std::unique_ptr<HostTransport> host_;
    NullAudio nullAudio_;
    IAudioBackend* audio_ = &nullAudio_;
    IRenderer* renderer_ = nullptr;
    DrawDataBuilder drawBuilder_;
    DrawData drawData_;
    IInputSource* inputSource_ = nullptr;
    ivec2 screenSize_{450, 800};
    Insets safeInsets_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_, delivering_;
    std::vector<std::pair<int, std::function<void(App&)>>> inputHooks_;
    int nextHookId_ = 1;
    std::map<std::string, std::function<void(App&)>> sceneBuilders_;
    std::string sceneName_, pendingScene_;
    bool quit_ = false;
    bool quitNotified_ = false;
    App* previous_ = nullptr;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<ComponentRegistry> components_;
};

}  // namespace fx
