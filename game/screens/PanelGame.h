#pragma once
// The screen shown while a level is played: it starts the level and shows its label, the moves
// left and the removal progress; it carries the three aid buttons with their stock counts, the
// settings, restart and reset-view buttons, and turns a win or a loss into the victory or the
// defeat screen. It lives across levels: the next level and a restart reload inside it.
#include <functional>

#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

#include "game/screens/PanelSkills.h"

class Cube;
class HintSkill;
class BombSkill;
class RefreshSkill;
class FirstLevelGuide;

class PanelGame : public BaseUI {
public:
    static constexpr float kWinDelay = 1.0f;
    static constexpr int kReviveExtra = 5;
    static constexpr const char* kComboWidget = "Aids/ComboWidget.tpl";  // under the asset root
    static constexpr const char* kWaitingText = "…";  // the moves and the progress while a level loads

    fx::Weak<IButton> btnSettings, btnBomb, btnMagic, btnLight, btnRestart, btnReset;
    fx::Weak<fx::Text> movesText, levelText, curCubeText, totalCubeText;
    fx::Weak<fx::Image> progressFill;

    int _currentLevel = 0;
    int _totalCubes = 0;
    int _removedCubes = 0;
    fx::Weak<RefreshSkill> _refresh;
    fx::Weak<HintSkill> _hint;
    fx::Weak<BombSkill> _bomb;
    fx::Weak<FirstLevelGuide> _guide;

    void Start() override;
    void LateUpdate() override;
    void BeforeClose() override;

    void RefreshBtnInfo(UEvent& e);
    // A dialog over the level hides the combo, which would show faintly through its mask.
    void OnOpenUI(UEvent& e);
    void UpdateLevelUI(int level);
    void OnRefreshLanguage(UEvent&);
    void UpdateMovesUI(int moves);
    void OnLevelLoaded(int total);
    void OnCubeRemoved(Cube* cube);
    void StartNextLevel();
    void ShowWin();
    void ShowFail();
    // What the skill screen calls once the player has spent a skill there.
    void UseSkill(int32_t skillType);
    // From the win until the next level starts: the level is over, nothing restarts it.
    bool IsWon() const { return _won; }

private:
    // Tells the puzzle the room between the top bars and the aid buttons.
    void ShareViewBand();
    void ShowCounts();
    void UpdateProgress();
    // Until the level's file is read: no counters of the level before (a fetch may take long).
    void ShowWaiting();
    void OnSkillButton(int32_t skillType);
    void LoadComboWidget();
    void EndHint();
    void Unsubscribe();

    bool _won = false;
    int _attempt = 0;  // one more for every level started in this screen
    int _subs[6] = {0, 0, 0, 0, 0, 0};
    bool _subscribed = false;
};
