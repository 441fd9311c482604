/*
 * Asks for a restart and carries it out through CubeGameManager. Start reads the current level
 * once, and both the label and the restart button use that stored value. The banner ad is shown
 * from Start until BeforeClose.
 */
#include "game/screens/PanelRestart.h"

#include "engine/log/Log.h"
#include "game/core/Texts.h"
#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/screens/PanelGame.h"
#include "game/screens/ScreenLevel.h"
#include "game/screens/Ads.h"

void PanelRestart::Start() {
    _level = ScreenLevel::Current();
    if (fx::Text* t = levelText.get()) t->text = Constants::IsDayChallenge ? Tr(TextId::DailyChallenge) : Tr(TextId::RestartLevel, _level);
    if (IButton* b = btnClose.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { CloseUI(); }));
    if (IButton* b = btnRestart.get())
        b->AddEvent(IButton::Handler([this](fx::Node*) {
            // Looked up at the tap, so a win that came after this panel opened still blocks the
            // restart.
            const PanelGame* game = UIMgr::Instance ? UIMgr::Instance->GetView<PanelGame>(UIID::PanelGame) : nullptr;
            if (game && game->IsWon()) fx::Log::Info("[PanelRestart] the level is won: no restart");
            else if (CubeGameManager::Instance) CubeGameManager::Instance->NextLevel(_level);
            CloseUI();
        }));
    Ads::DisplayBannerAd();
}

void PanelRestart::BeforeClose() { Ads::ConcealBannerAd(); }
