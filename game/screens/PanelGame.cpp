/*
 * Connects the puzzle controller to the level screen. Start wires the buttons, subscribes to the
 * controller's events and only then loads the level; from there the events drive the labels, the
 * progress and the win or loss dialogs. A skill button opens the skill screen, whose callback
 * comes back through UseSkill. _won blocks a restart after a win, and _attempt tells a delayed
 * victory whether its level is still the current one. BeforeClose drops the subscriptions and
 * empties the cube containers.
 */
#include "game/screens/PanelGame.h"

#include "engine/app/App.h"
#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/aids/BombSkill.h"
#include "game/aids/ComboController.h"
#include "game/aids/HintSkill.h"
#include "game/core/Texts.h"
#include "game/aids/RefreshSkill.h"
#include "game/core/CanvasScreenAdapter.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/data/UserCacheMgr.h"
#include "game/puzzle/Cube.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/screens/FirstLevelGuide.h"
#include "game/screens/ScreenLevel.h"
#include "game/screens/ScreenUtils.h"

namespace {

UserData* Record() { return UserCacheMgr::Instance ? UserCacheMgr::Instance->GetUserData() : nullptr; }

void SetCount(IButton* button, int value) {
    if (!button) return;
    // The count's text sits on the first child of the button's "num" node; if a link of that chain
    // is missing, the button is left as it is.
    fx::Node* num = button->node()->find("num");
    fx::Node* holder = num ? num->child(0) : nullptr;
    if (fx::Text* t = holder ? holder->getComponent<fx::Text>() : nullptr) t->text = std::to_string(value);
}

void DestroyChildren(fx::Node* n) {
    if (!n) return;
    // Runs from the last child to the first, so a child that leaves the list on destroy cannot
    // shift the ones still to visit.
    for (size_t i = n->childCount(); i-- > 0;) n->scene()->destroy(n->child(i));
}

}  // namespace

void PanelGame::Start() {
    RegisterObserver(EventName::RefreshBtnInfo, EventListenerDelegate(this, &PanelGame::RefreshBtnInfo));
    RegisterObserver(EventName::OPENUI, EventListenerDelegate(this, &PanelGame::OnOpenUI));
    RegisterObserver(EventName::REFRESHLANGUAGE, EventListenerDelegate(this, &PanelGame::OnRefreshLanguage));
    _refresh = getComponent<RefreshSkill>();
    _hint = getComponent<HintSkill>();
    _bomb = getComponent<BombSkill>();
    LoadComboWidget();
    // Stays 1 while the screen is up; BeforeClose sets it back to 0.
    Constants::GameState = 1;
    ShowCounts();

    if (IButton* b = btnSettings.get())
        b->AddEvent(IButton::Handler([this](fx::Node*) {
            if (UIMgr::Instance && app()->components().Has(UIIDName(UIID::PanelSettings)))
                UIMgr::Instance->OpenView(UIID::PanelSettings, UIID::UINone, {});
            else
                fx::Log::Info("[PanelGame] the settings screen is not built yet");
        }));
    if (IButton* b = btnBomb.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { OnSkillButton(SkillType::Bomb); }));
    if (IButton* b = btnMagic.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { OnSkillButton(SkillType::Magic); }));
    if (IButton* b = btnLight.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { OnSkillButton(SkillType::Light); }));
    if (IButton* b = btnRestart.get())
        b->AddEvent(IButton::Handler([this](fx::Node*) {
            // Won levels are not replayed: the record has moved on and the victory is on its way.
            if (_won) {
                fx::Log::Info("[PanelGame] the level is won: no restart");
                return;
            }
            if (UIMgr::Instance) UIMgr::Instance->OpenView(UIID::PanelRestart, UIID::PanelGame, {});
        }));
    if (IButton* b = btnReset.get())
        b->AddEvent(IButton::Handler([](fx::Node*) {
            if (CubeGameManager::Instance) CubeGameManager::Instance->ResetToInitialTransform(0.5f, fx::Ease::OutCubic);
        }));

    Screens::HideLoadingCover();

    CubeGameManager* m = CubeGameManager::Instance;
    // Without a controller the buttons are wired but there are no subscriptions, no guide and no
    // level. _subscribed stays false, so Unsubscribe has nothing to undo.
    if (!m) {
        fx::Log::Error("[PanelGame] no puzzle controller to play with");
        return;
    }
    _currentLevel = ScreenLevel::Current();
    UpdateLevelUI(_currentLevel);
    // These handlers capture the bare this pointer, so Unsubscribe must run before the screen is
    // destroyed. Each slot of _subs belongs to one event, and Unsubscribe uses the same order.
    _subs[0] = m->OnMovesChanged.Subscribe([this](int moves) { UpdateMovesUI(moves); });
    _subs[1] = m->OnWin.Subscribe([this] { ShowWin(); });
    _subs[2] = m->OnMovesOut.Subscribe([this] { ShowFail(); });
    _subs[3] = m->OnLevelLoaded.Subscribe([this](int total) { OnLevelLoaded(total); });
    _subs[4] = m->OnCubeRemoved.Subscribe([this](Cube* c) { OnCubeRemoved(c); });
    _subs[5] = m->OnNextLevel.Subscribe([this] { StartNextLevel(); });
    _subscribed = true;
    ShareViewBand();
    ShowWaiting();
    // Over the play field and the combo, under nothing of the screen's own: it keeps to the band.
    _guide = node()->addComponent<FirstLevelGuide>();
    _guide->OnLevelStarted();
    // Comes last: if the load reports back at once, the handlers are in place to hear it, and
    // ShowWaiting can no longer overwrite the fresh counts with its placeholders.
    m->LoadLevel(_currentLevel);
}

void PanelGame::ShareViewBand() {
    CubeGameManager* m = CubeGameManager::Instance;
    if (!m) return;
    // On a screen on its side the bars stand in columns at the left and right.
    const CanvasScreenAdapter* shape = getComponent<CanvasScreenAdapter>();
    // A screen without the adapter component counts as upright.
    if (shape && shape->IsLandscape()) m->SetViewBand(Screens::FreeBand(node(), {}, {}, {"Top", "Bottom"}));
    else m->SetViewBand(Screens::FreeBand(node(), {"Top"}, {"Bottom"}));
}

// Every frame, so that a resize or a turn of the phone fits the cluster again.
void PanelGame::LateUpdate() { ShareViewBand(); }

void PanelGame::Unsubscribe() {
    CubeGameManager* m = CubeGameManager::Instance;
    // _subscribed makes a second call harmless and covers a Start that ended early.
    if (!_subscribed || !m) return;
    m->OnMovesChanged.Unsubscribe(_subs[0]);
    m->OnWin.Unsubscribe(_subs[1]);
    m->OnMovesOut.Unsubscribe(_subs[2]);
    m->OnLevelLoaded.Unsubscribe(_subs[3]);
    m->OnCubeRemoved.Unsubscribe(_subs[4]);
    m->OnNextLevel.Unsubscribe(_subs[5]);
    _subscribed = false;
}

void PanelGame::BeforeClose() {
    Constants::GameState = 0;
    // Before the cubes are destroyed, so that no event raised during the clearing reaches a
    // closing screen.
    Unsubscribe();
    if (CubeGameManager* m = CubeGameManager::Instance) {
        // Only the children go; the two container nodes belong to the controller, which outlives
        // this screen's use of them.
        DestroyChildren(m->cubeRoot.get());
        DestroyChildren(m->removedArea.get());
    }
}

void PanelGame::RefreshBtnInfo(UEvent&) { ShowCounts(); }

void PanelGame::OnOpenUI(UEvent& e) {
    // Dialogs are the views of the two pop-up layers; tips and toasts leave the combo be.
    const UIConf* conf = UIMgr::Instance ? UIMgr::Instance->GetUIConf(e.param(0).as<UIID>(UIID::UINone)) : nullptr;
    // The event carries the id of the opened view; an id without a configuration, or one on
    // another layer, changes nothing.
    if (!conf || (conf->zIndex != OrderLayer::pop && conf->zIndex != OrderLayer::pop2)) return;
    // Looked up anew each time, because LoadComboWidget adds the widget asynchronously and it may
    // not be there yet.
    fx::Node* widget = node()->find("Combo");
    if (ComboController* combo = widget ? widget->getComponent<ComboController>() : nullptr) combo->HideCombo();
}

void PanelGame::ShowCounts() {
    // With no player record all three aids show 0.
    UserData* r = Record();
    SetCount(btnBomb.get(), r ? r->GetBomb() : 0);
    SetCount(btnLight.get(), r ? r->GetLight() : 0);
    SetCount(btnMagic.get(), r ? r->GetMagic() : 0);
}

void PanelGame::UpdateLevelUI(int level) {
    fx::Text* t = levelText.get();
    if (!t) return;
    t->text = Tr(Constants::IsDayChallenge ? TextId::GameDailyDay : TextId::GameLevel, level);
}

void PanelGame::UpdateMovesUI(int moves) {
    if (fx::Text* t = movesText.get()) t->text = std::to_string(moves);
}

void PanelGame::OnLevelLoaded(int total) {
    // Ends the won state for a reload of the same level too, which does not pass through
    // StartNextLevel.
    _won = false;
    _totalCubes = total;
    _removedCubes = 0;
    UpdateProgress();
}

void PanelGame::OnCubeRemoved(Cube*) {
    ++_removedCubes;
    UpdateProgress();
}

void PanelGame::UpdateProgress() {
    if (fx::Text* t = curCubeText.get()) t->text = std::to_string(_removedCubes);
    if (fx::Text* t = totalCubeText.get()) t->text = std::to_string(_totalCubes);
    // An empty level gets an empty bar instead of a division by zero. With 30 of 120 cubes removed
    // the fill is 0.25.
    if (fx::Image* f = progressFill.get())
        f->fillAmount = _totalCubes == 0 ? 0.0f : static_cast<float>(_removedCubes) / static_cast<float>(_totalCubes);
}

void PanelGame::ShowWaiting() {
    // Zeroed along with the labels; OnLevelLoaded sets the real total, and the moves text waits
    // for OnMovesChanged.
    _totalCubes = 0;
    _removedCubes = 0;
    if (fx::Text* t = movesText.get()) t->text = kWaitingText;
    if (fx::Text* t = curCubeText.get()) t->text = kWaitingText;
    if (fx::Text* t = totalCubeText.get()) t->text = kWaitingText;
    if (fx::Image* f = progressFill.get()) f->fillAmount = 0.0f;
}

void PanelGame::StartNextLevel() {
    _won = false;
    // Invalidates a victory still waiting in ShowWin, whose saved attempt no longer matches.
    ++_attempt;
    _currentLevel = ScreenLevel::Current();
    UpdateLevelUI(_currentLevel);
    ShowWaiting();
    if (FirstLevelGuide* g = _guide.get()) g->OnLevelStarted();
}

void PanelGame::LoadComboWidget() {
    fx::App* a = app();
    if (!a) return;
    // The template may arrive after the screen has closed or gone, so the callback checks for
    // both, and for a "Combo" node already present, which would otherwise be doubled.
    fx::Weak<PanelGame> self(this);
    const std::string address = a->assets().root() + kComboWidget;
    a->assets().Load<fx::TemplateAsset>(
        address,
        [self](std::shared_ptr<fx::TemplateAsset> tpl) {
            PanelGame* v = self.get();
            if (!v || v->isClose || v->node()->find("Combo")) return;
            // The widget floats over the play field, under the screen's buttons.
            if (fx::Node* combo = fx::Instantiate(*v->node()->scene(), *tpl, v->node())) combo->setSiblingIndex(0);
        },
        [address] { fx::Log::Error("[PanelGame] 加载失败: " + address); });
}

void PanelGame::EndHint() {
    if (HintSkill* h = _hint.get()) h->CancelHint();
}

void PanelGame::ShowWin() {
    EndHint();
    _won = true;
    // Only over the level that was won: a level started or the screen left inside the second
    // takes the victory with it.
    fx::Weak<PanelGame> self(this);
    // Saved by value: a win at attempt 0 followed by a new level within kWinDelay meets _attempt
    // 1, and the victory screen does not open.
    const int attempt = _attempt;
    ScheduleOnce(Action([self, attempt] {
                     const PanelGame* v = self.get();
                     if (!v || v->isClose || v->_attempt != attempt) return;
                     if (UIMgr::Instance) UIMgr::Instance->OpenView(UIID::PanelVictory, UIID::UINone, {});
                 }),
                 kWinDelay);
}

void PanelGame::ShowFail() {
    EndHint();
    CubeGameManager* m = CubeGameManager::Instance;
    if (!m || !UIMgr::Instance) return;
    int left = 0;
    // Counts ordinary cubes only. The list holds weak handles, so entries whose cube is gone are
    // skipped, as are props.
    for (const auto& w : m->allCubes)
        if (const Cube* c = w.get(); c && !c->IsProps) ++left;
    // With 12 ordinary cubes left the grant is 12 + 5 = 17, and it is never below 5. The defeat
    // screen receives this number for its label, and the revive action captures the same one, so
    // the offer and the grant agree.
    const int32_t grant = left + kReviveExtra;
    // Runs only after the rewarded video, so it looks the controller up again instead of keeping
    // the pointer from above.
    Action revive([grant] {
        if (CubeGameManager* g = CubeGameManager::Instance) {
            g->AddMoves(grant);
            g->CancelAllAnimations();
        }
    });
    UIMgr::Instance->OpenView(UIID::PanelDefeat, UIID::PanelGame, {grant, revive});
}

void PanelGame::OnSkillButton(int32_t skillType) {
    if (!UIMgr::Instance) return;
    // Only the bomb and the hint are checked for being in progress; Magic goes straight on to the
    // skill screen.
    const bool running = (skillType == SkillType::Bomb && _bomb && _bomb->IsBombing()) ||
                         (skillType == SkillType::Light && _hint && _hint->IsHinting());
    if (running) {
        UIMgr::Instance->OpenView(UIID::PanelTips, UIID::PanelGame, {Tr(TextId::GameSkillBusy)});
        return;
    }
    fx::Weak<PanelGame> self(this);
    // Passed to the skill screen, which may call it later, hence the weak handle. Nothing is
    // triggered here by the button press itself.
    PanelSkills::SkillCallback use = [self](int32_t type) {
        if (PanelGame* v = self.get()) v->UseSkill(type);
    };
    UIMgr::Instance->OpenView(UIID::PanelSkills, UIID::PanelGame, {static_cast<int32_t>(skillType), use});
}

void PanelGame::UseSkill(int32_t skillType) {
    // A skill whose component was not found in Start does nothing, and neither does an unknown
    // type.
    if (skillType == SkillType::Light) {
        if (HintSkill* h = _hint.get()) h->DoHint();
    } else if (skillType == SkillType::Magic) {
        if (RefreshSkill* r = _refresh.get()) r->DoRefresh([] { fx::Log::Info("刷新完成"); });
    } else if (skillType == SkillType::Bomb) {
        if (BombSkill* b = _bomb.get()) b->DoBomb();
    }
}

void PanelGame::OnRefreshLanguage(UEvent&) {
    // The level label is composed here from a translated text and a number, so it has to be
    // rebuilt; the moves and progress labels hold no translated words.
    UpdateLevelUI(_currentLevel);
    if (FirstLevelGuide* g = _guide.get()) g->OnRefreshLanguage();
}
