// flyout in the browser: the page passes its query as command-line options (?level=12 gives
// --level 12), the game runs on the browser's frame callback, draws with WebGL2, plays through
// Web Audio, keeps its preferences in IndexedDB and asks the page for every host service.
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BotRun.h"
#include "app/Options.h"
#include "backends/gl/gl_renderer.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_host.h"
#include "backends/web/web_platform.h"
#include "backends/web/web_storage.h"
#include "engine/app/App.h"
#include "engine/camera/Camera.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Node.h"
#include "engine/text/JsonText.h"
#include "game/core/GameSettings.h"
#include "game/core/Texts.h"
#include "game/data/UserData.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/scenes/Load.h"
#include "game/scenes/Main.h"

namespace {

struct WebGame {
    explicit WebGame(const fx::AppConfig& cfg, const Options& opt) : app(cfg), host(app.host()), run(app, opt), platform(app), renderer(app) {}
    fx::App app;
    fx::WebHost host;
    BotRun run;
    fx::WebPlatform platform;
    fx::GlRenderer renderer;
    fx::WebAudio audio;
    bool reported = false;
    bool left = false;  // the player chose to quit: the page went back past its own entries
    double stepMs = 0, renderMsTotal = 0;
    int64_t frames = 0;
    double frameMsTotal = 0;
    bool wantFree = false;
    nlohmann::json free = nlohmann::json::array();
    int64_t freeFrame = -1;  // the frame the free cubes were worked out in
};

// Lives as long as the page: the frame callback outlives main().
std::unique_ptr<WebGame> gGame;

void Frame(void*) {
    WebGame& g = *gGame;
    g.platform.updateSizes();
    g.platform.pollBackGesture();
    g.platform.pollTextInput();
    g.app.setRenderer(&g.renderer);
    const double t0 = emscripten_get_now();
    g.app.stepRealTime(g.platform.frameDelta());
    const double ms = emscripten_get_now() - t0;
    ++g.frames;
    g.frameMsTotal += ms;
    if (g.app.quitRequested() && !g.left) {
        g.left = true;
        g.platform.leavePage();
    }
    g.stepMs = ms;
    if (!g.reported && g.run.finished()) {
        g.reported = true;
        const std::string result = g.run.resultJson();
        std::printf("%s\n", result.c_str());
        std::fflush(stdout);
        EM_ASM({ Module.flyoutResult = UTF8ToString($0); }, result.c_str());
    }
}

// Where on the page the removable cubes that a finger would hit are (CSS pixels from the
// canvas's top-left).
nlohmann::json FreeCubes(WebGame& g) {
    fx::App& app = g.app;
    CubeGameManager* m = CubeGameManager::Instance;
    nlohmann::json free = nlohmann::json::array();
    if (!m) return free;
    const fx::ivec2 px = g.platform.pixelSize();
    fx::Camera* cam = m->sceneCamera.get();
    if (cam && m->IsLevelReady()) {
        const fx::vec2 size(app.screenSize());
        const float ratio = size.x > 0 ? static_cast<float>(px.x) / size.x : 1.0f;
        const std::vector<Cube*> open = m->GetCubesNotBlocked();
        for (Cube* cube : open) {
            if (!cube) continue;
            const fx::vec3 sp = cam->WorldToScreenPoint(cube->node()->position());
            if (sp.z <= 0 || sp.x < 2 || sp.y < 2 || sp.x > size.x - 2 || sp.y > size.y - 2) continue;
            auto hit = fx::Physics::Raycast(app.scene(), cam->ScreenPointToRay(fx::vec2(sp)), m->rayDistance, m->cubeLayer);
            if (!hit || hit->node->getComponentInParent<Cube>() != cube) continue;
            const double dpr = emscripten_get_device_pixel_ratio();
            free.push_back({sp.x * ratio / dpr, (size.y - sp.y) * ratio / dpr});
        }
    }
    return free;
}

}  // namespace

// What a test or the page may ask of the running game: the level, the cubes, where on the page
// the removable cubes are (CSS pixels from the canvas's top-left), the cluster's scale, the texts
// drawn and where, the field being typed into, and the time the game's frames take.
extern "C" EMSCRIPTEN_KEEPALIVE const char* flyout_probe() {
    static std::string text;
    nlohmann::json j;
    if (!gGame) return "{}";
    WebGame& g = *gGame;
    fx::App& app = g.app;
    j["scene"] = app.sceneName();
    j["frames"] = g.frames;
    j["frame_ms"] = g.frames ? g.frameMsTotal / static_cast<double>(g.frames) : 0.0;
    j["last_frame_ms"] = g.stepMs;
    const fx::ivec2 px = g.platform.pixelSize();
    j["pixels"] = {px.x, px.y};
    const fx::App::Insets& safe = app.safeInsets();
    j["safe"] = {safe.left, safe.bottom, safe.right, safe.top};  // device pixels
    CubeGameManager* m = CubeGameManager::Instance;
    // The level the player record on the device holds (what a reload starts with).
    j["stored_level"] = nullptr;
    // Outside text: as deep as the game itself reads it, and no deeper.
    const nlohmann::json record = fx::ParseJsonBounded(app.prefs().GetString("UserData"));
    if (record.is_object() && record.contains("level") && record["level"].is_number_integer()) j["stored_level"] = record["level"];
    if (record.is_object())
        for (const char* good : {"bomb", "light", "magic"})
            if (record.contains(good) && record[good].is_number_integer()) j["stored_stock"][good] = record[good];
    // The texts drawn in the last frame: the node's parent and name, the text, and the element's
    // rectangle in CSS pixels from the canvas's top-left.
    const fx::vec2 size(app.screenSize());
    const double css = size.x > 0 ? static_cast<double>(px.x) / size.x / emscripten_get_device_pixel_ratio() : 1.0;
    nlohmann::json texts = nlohmann::json::array();
    for (const fx::TextRun& run : app.drawData().texts) {
        const std::string parent = run.node && run.node->parent() ? run.node->parent()->name : std::string();
        const fx::Rect& r = run.screen;
        texts.push_back({parent + "/" + run.nodeName, run.text, r.min.x * css, (size.y - r.max.y) * css, (r.max.x - r.min.x) * css, (r.max.y - r.min.y) * css});
    }
    j["texts"] = std::move(texts);
    // The field being typed into: its kind, as the hidden input took it.
    j["editing"] = nullptr;
    if (app.textInput().active()) j["editing"] = app.textInput().state().kind == fx::TextInputKind::Number ? "number" : "text";
    if (m) {
        j["ready"] = m->IsLevelReady();
        j["moves"] = m->GetMovesLeft();
        int cubes = 0;
        for (const auto& c : m->GetAllCubes())
            if (c.get()) ++cubes;
        j["cubes"] = cubes;
        if (fx::Node* root = m->cubeRoot.get()) j["scale"] = root->lossyScale().x;
        g.wantFree = true;  // worked out at the start of the next frame, where the bot looks too
        j["free"] = g.free;
        j["free_frame"] = g.freeFrame;
    }
    text = j.dump();
    return text.c_str();
}

// The browser's languages, most preferred first, joined by commas (malloc'd).
EM_JS(char*, flyout_page_languages, (), {
    const list = (navigator.languages && navigator.languages.length) ? Array.from(navigator.languages) : [navigator.language || ""];
    const t = list.join(",");
    const n = lengthBytesUTF8(t) + 1;
    const p = _malloc(n);
    stringToUTF8(t, p, n);
    return p;
});

EM_JS(void, flyout_page_language, (const char* code), {
    if (Module.flyoutHost && Module.flyoutHost.setLanguage) Module.flyoutHost.setLanguage(UTF8ToString(code));
});

// The page's "online" event: a level that could not be fetched is asked for again at once.
extern "C" EMSCRIPTEN_KEEPALIVE void flyout_online() {
    if (Main::Instance) Main::Instance->RetryLevel();
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto parsed = ParseOptions(args, error);
    if (!parsed) {
        const std::string line = "flyout: " + error;
        std::fprintf(stderr, "%s\n", line.c_str());
        EM_ASM({ if (Module.flyoutFail) Module.flyoutFail(UTF8ToString($0)); }, line.c_str());
        return 2;
    }
    Options opt = *parsed;
    if (const char* level = std::getenv("FLYOUT_LOG"); level && std::string(level) == "debug") fx::Log::SetMinPrintLevel(fx::LogLevel::Debug);

    fx::AppConfig cfg;
    cfg.assetRoot = opt.assets.empty() ? "assets/" : opt.assets;
    cfg.prefsStorage = std::make_shared<fx::IndexedDbPrefsStorage>();
    cfg.jobMode = fx::JobMode::Sliced;  // no threads on the page
    cfg.seed = opt.seed ? *opt.seed : fx::Random::EntropySeed();
    cfg.screenSize = {opt.width, opt.height};
    char* languages = flyout_page_languages();
    Texts::SetStartChoice({opt.lang, languages ? languages : ""});
    std::free(languages);
    gGame = std::make_unique<WebGame>(cfg, opt);
    WebGame& g = *gGame;
    fx::App& app = g.app;

    app.assets().setFetcher([](const std::string& address, std::function<void(bool)> arrived) {
        fx::FetchAsset(address, std::move(arrived), [](const std::string& a, const void* bytes, int size) {
            if (a.size() > 4 && a.compare(a.size() - 4, 4, ".mp3") == 0) fx::WebAudio::Decode(a, bytes, size);
        });
    });
    GameSettings::Get(app);
    app.host().setDefaultHost(&g.host);  // the page serves every host class

    std::string why;
    if (!g.platform.open(why) || !g.renderer.init(&fx::WebPlatform::GetProcAddress, why)) {
        fx::Log::Error("flyout: " + why);
        return 1;
    }
    fx::Log::Info("flyout: " + g.renderer.describe());
    app.setAudio(&g.audio);
    app.setInputSource(&g.platform.input());

    GameFlowOptions flow;
    flow.level = opt.level;
    flow.onMainReady = [&g](Main& main) { g.run.attach(main); };
    RegisterGameScenes(app, std::move(flow));
    app.addInputHook([&g](fx::App&) {
        if (!g.wantFree) return;
        g.wantFree = false;
        g.free = FreeCubes(g);
        g.freeFrame = g.frames;
    });
    app.loadScene(Load::kSceneName);
    // The page's own cards, its loading text and <html lang> follow the game's language.
    app.addInputHook([told = std::string()](fx::App&) mutable {
        if (!Texts::Instance || told == LanguageCode(Texts::Instance->language())) return;
        told = LanguageCode(Texts::Instance->language());
        flyout_page_language(told.c_str());
    });

    emscripten_set_main_loop_arg(&Frame, nullptr, 0, 0);
    return 0;
}
#endif
