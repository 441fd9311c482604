#include "game/screens/ScreenComponents.h"

#include "engine/assets/Template.h"
#include "game/core/BaseUI.h"
#include "game/screens/PanelHome.h"
#include "game/screens/PanelSettings.h"
#include "game/screens/PanelShop.h"
#include "game/screens/PanelSign.h"
#include "game/screens/PanelSkills.h"
#include "game/screens/PanelToast.h"
#include "game/screens/PanelTop.h"

void RegisterScreenComponents(fx::ComponentRegistry& registry) {
    RegisterView<PanelToast>(registry, UIID::PanelToast, [](PanelToast& v, const fx::TemplateFields& f) {
        f.component("messageText", v.messageText);
        f.get("showSeconds", v.showSeconds);
    });
    // The meta screens: home, top bar, shop, skills, sign-in, settings.
    RegisterView<PanelHome>(registry, UIID::PanelHome, [](PanelHome& v, const fx::TemplateFields& f) {
        f.component("btnStart", v.btnStart);
        f.component("btnSettings", v.btnSettings);
        f.component("btnDaily", v.btnDaily);
        f.component("btnRank", v.btnRank);
        f.component("btnShop", v.btnShop);
        f.component("btnSign", v.btnSign);
        f.component("levelText", v.levelText);
        f.component("countText", v.countText);
    });
    RegisterView<PanelTop>(registry, UIID::PanelTop, [](PanelTop& v, const fx::TemplateFields& f) {
        f.node("goldPanel", v.goldPanel);
        f.component("coinText", v.coinText);
        f.component("btnGold", v.btnGold);
        f.node("coinIcon", v.coinIcon);
    });
    RegisterView<PanelShop>(registry, UIID::PanelShop, [](PanelShop& v, const fx::TemplateFields& f) {
        f.component("btnBack", v.btnBack);
        f.node("items", v.itemsRoot);
    });
    RegisterView<PanelSkills>(registry, UIID::PanelSkills, [](PanelSkills& v, const fx::TemplateFields& f) {
        f.component("title", v.title);
        f.component("description", v.description);
        f.node("goodBomb", v.goods[0]);
        f.node("goodMagic", v.goods[1]);
        f.node("goodLight", v.goods[2]);
        f.component("btnUse", v.btnUse);
        f.component("btnClaim", v.btnClaim);
        f.component("btnClose", v.btnClose);
    });
    RegisterView<PanelSign>(registry, UIID::PanelSign, [](PanelSign& v, const fx::TemplateFields& f) {
        f.component("btnClose", v.btnClose);
        f.component("btnSign", v.btnSign);
        f.get("storeUrl", v.storeUrl);
    });
    RegisterView<PanelSettings>(registry, UIID::PanelSettings, [](PanelSettings& v, const fx::TemplateFields& f) {
        f.component("btnClose", v.btnClose);
        f.component("btnSFX", v.btnSFX);
        f.component("btnMusic", v.btnMusic);
        f.component("btnShake", v.btnShake);
        f.component("btnBack", v.btnBack);
        f.component("btnExchange", v.btnExchange);
        f.component("btnClear", v.btnClear);
        f.component("btnSkip", v.btnSkip);
        f.component("skipInput", v.skipInput);
        f.component("_exchangeField", v._exchangeField);
        f.component("_Text", v._Text);
        f.component("slider", v.slider);
    });
}
