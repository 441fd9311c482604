#include "game/puzzle/PuzzleHooks.h"

#include "engine/app/App.h"

namespace {
constexpr const char* kLevelKey = "Level";
}

PuzzleHooks PuzzleHooks::Defaults() {
    PuzzleHooks h;
    h.AddCombo = [] {};
    h.BreakCombo = [] {};
    h.PlayNote = [] {};
    h.PlayWrong = [] {};
    h.Shake = [] {};
    h.OpenPanelHard = [] {};
    h.IsBombing = [] { return false; };
    h.GenMusic = [](int) {};
    h.GetLevel = [] {
        fx::App* app = fx::App::TryGet();
        const int level = app ? app->prefs().GetInt(kLevelKey, 1) : 1;
        return level < 1 ? 1 : level;
    };
    h.AddLevel = [](int n) {
        fx::App* app = fx::App::TryGet();
        if (!app) return 1;
        int level = app->prefs().GetInt(kLevelKey, 1);
        if (level < 1) level = 1;
        level += n;
        app->prefs().SetInt(kLevelKey, level);
        return level;
    };
    return h;
}

PuzzleHooks& PuzzleHooks::Get() {
    static PuzzleHooks hooks = Defaults();
    return hooks;
}
