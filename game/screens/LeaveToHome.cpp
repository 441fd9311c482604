/*
 * The preview is requested before the screens swap, and either half is skipped when its manager
 * instance is absent.
 */
#include "game/screens/LeaveToHome.h"

#include "game/core/UIMgr.h"
#include "game/data/Constants.h"
#include "game/puzzle/HomePreviewManager.h"

void LeaveToHome(int previewLevel) {
    if (HomePreviewManager::Instance) HomePreviewManager::Instance->ShowPreview(previewLevel);
    if (UIMgr* ui = UIMgr::Instance) {
        ui->CloseViewById(UIID::PanelGame);
        ui->OpenView(UIID::PanelHome, UIID::UINone, {});
    }
}
