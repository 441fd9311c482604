/*
 * Connects the screen classes to the templates that describe them. Each Bind function copies one
 * template's named fields into the members of its view, and RegisterEffects does the same for the
 * components that sit inside those templates. RegisterScreenComponents enters them all in the
 * registry, taking the list of screens from Screens.def. It has to run before a template that uses
 * these components is built.
 */
#include "game/screens/CoinFlyEffect.h"

#include "engine/assets/Template.h"
#include "game/core/BaseUI.h"
#include "game/screens/ImageNumber.h"
#include "game/screens/ItemToastNode.h"
#include "game/screens/PanelConfirm.h"
#include "game/screens/PanelDefeat.h"
#include "game/screens/PanelGame.h"
#include "game/screens/PanelHard.h"
#include "game/screens/PanelHome.h"
#include "game/screens/PanelItemTips.h"
#include "game/screens/PanelRateBox.h"
#include "game/screens/PanelRestart.h"
#include "game/screens/PanelSettings.h"
#include "game/screens/PanelShop.h"
#include "game/screens/PanelSign.h"
#include "game/screens/PanelSkills.h"
#include "game/screens/PanelTips.h"
#include "game/screens/PanelToast.h"
#include "game/screens/PanelTop.h"
#include "game/screens/PanelVictory.h"
#include "game/screens/ScreenComponents.h"

namespace {

using F = fx::TemplateFields;

// The fields of each screen of Screens.def (its view kind Screen), by the name its template gives.
void BindPanelHome(PanelHome& v, const F& f) {
    // The string is the key in the template and the second argument the member that receives it.
    // The compiler can't check the keys, so renaming one means changing the template as well.
    f.component("btnStart", v.btnStart);
    f.component("btnSettings", v.btnSettings);
    f.component("btnDaily", v.btnDaily);
    f.component("btnRank", v.btnRank);
    f.component("btnShop", v.btnShop);
    f.component("btnSign", v.btnSign);
    f.component("levelText", v.levelText);
    f.component("countText", v.countText);
}

void BindPanelGame(PanelGame& v, const F& f) {
    f.component("btnSettings", v.btnSettings);
    f.component("btnBomb", v.btnBomb);
    f.component("btnMagic", v.btnMagic);
    f.component("btnLight", v.btnLight);
    f.component("btnRestart", v.btnRestart);
    f.component("btnReset", v.btnReset);
    f.component("movesText", v.movesText);
    f.component("levelText", v.levelText);
    f.component("curCubeText", v.curCubeText);
    f.component("totalCubeText", v.totalCubeText);
    f.component("progressFill", v.progressFill);
}

void BindPanelSettings(PanelSettings& v, const F& f) {
    f.component("btnClose", v.btnClose);
    f.component("btnSFX", v.btnSFX);
    f.component("btnMusic", v.btnMusic);
    f.component("btnShake", v.btnShake);
    f.component("btnBack", v.btnBack);
    f.component("btnExchange", v.btnExchange);
    f.component("btnClear", v.btnClear);
    f.component("btnSkip", v.btnSkip);
    f.component("btnZh", v.btnZh);
    f.component("btnEn", v.btnEn);
    f.component("skipInput", v.skipInput);
    // The leading underscore is part of the key here and for _Text, so the templates must spell it
    // too.
    f.component("_exchangeField", v._exchangeField);
    f.component("_Text", v._Text);
    f.component("slider", v.slider);
}

void BindPanelVictory(PanelVictory& v, const F& f) {
    f.component("btnNext", v.btnNext);
    f.component("btnClaim", v.btnClaim);
    f.component("btnClose", v.btnClose);
    f.component("btnHome", v.btnHome);
    f.component("btnSong", v.btnSong);
    // The label needs a container as its parent: OnSong switches on the parent, not the label, to
    // reveal the name.
    f.component("curSong", v.curSong);
}

void BindPanelDefeat(PanelDefeat& v, const F& f) {
    f.component("addMoveText", v.addMoveText);
    f.component("btnRevive", v.btnRevive);
    f.component("btnClose", v.btnClose);
}

void BindPanelToast(PanelToast& v, const F& f) {
    // The label's parent is the pill that PlaceFree moves. If that parent has no RectTransform,
    // the message still shows but stays where the template puts it.
    f.component("messageText", v.messageText);
    // A plain number, not a link to a node or component; the close timer reads it each time a
    // message is shown.
    f.get("showSeconds", v.showSeconds);
}

void BindPanelRateBox(PanelRateBox& v, const F& f) {
    f.component("btnSubmit", v.btnSubmit);
    f.component("btnCancel", v.btnCancel);
}

void BindPanelTips(PanelTips& v, const F& f) {
    f.component("bgItem", v.bgItem);
    // Needs at least one child, the item that messages are copied from. Without it TakeItem
    // returns null and no message is shown.
    f.node("tipsParent", v.tipsParent);
}

void BindPanelSkills(PanelSkills& v, const F& f) {
    f.component("title", v.title);
    f.component("description", v.description);
    // The order must follow the skill types, as PanelSkills picks the picture by type minus one:
    // Bomb, 1, is index 0, Magic, 2, is index 1 and Light, 3, is index 2.
    f.node("goodBomb", v.goods[0]);
    f.node("goodMagic", v.goods[1]);
    f.node("goodLight", v.goods[2]);
    // Both buttons should be in the template: PanelSkills activates one and hides the other
    // according to the stock.
    f.component("btnUse", v.btnUse);
    f.component("btnClaim", v.btnClaim);
    f.component("btnClose", v.btnClose);
}

void BindPanelSign(PanelSign& v, const F& f) {
    f.component("btnClose", v.btnClose);
    f.component("btnSign", v.btnSign);
    f.get("storeUrl", v.storeUrl);
}

void BindPanelHard(PanelHard& v, const F& f) {
    f.component("itemRectTransform", v.itemRectTransform);
    f.get("stayTime", v.stayTime);
    f.get("popInTime", v.popInTime);
    f.get("popOutTime", v.popOutTime);
}

void BindPanelConfirm(PanelConfirm& v, const F& f) {
    f.component("btnConfirm", v.btnConfirm);
    f.component("btnCancel", v.btnCancel);
    f.component("btnClose", v.btnClose);
    f.node("loadingMask", v.loadingMask);
    f.component("title", v.title);
    f.component("message", v.message);
}

void BindPanelShop(PanelShop& v, const F& f) {
    f.component("btnBack", v.btnBack);
    // Here the key and the member differ: the template says items, the class itemsRoot.
    f.node("items", v.itemsRoot);
}

void BindPanelRestart(PanelRestart& v, const F& f) {
    f.component("btnRestart", v.btnRestart);
    f.component("btnClose", v.btnClose);
    f.component("levelText", v.levelText);
}

void BindPanelTop(PanelTop& v, const F& f) {
    // A node of its own inside the bar, so the gold can be hidden during a level while the bar
    // stays open and goes on receiving events.
    f.node("goldPanel", v.goldPanel);
    f.component("coinText", v.coinText);
    f.component("btnGold", v.btnGold);
    f.node("coinIcon", v.coinIcon);
}

void BindPanelItemTips(PanelItemTips& v, const F& f) {
    // Read as a plain value like the two numbers below, whereas container is a node of the
    // template.
    f.get("toastTemplate", v.toastTemplate);
    f.node("container", v.container);
    f.get("startPosY", v.startPosY);
    f.get("verticalSpacing", v.verticalSpacing);
}

// The reward effects and the number display that the screens' templates hold.
void RegisterEffects(fx::ComponentRegistry& r) {
    // These components are parts of a screen, not views with a UIID, so each is registered under
    // its type name with its binding written in place.
    r.Register<ItemToastNode>("ItemToastNode", [](ItemToastNode& v, const F& f) {
        f.node("goodLayout", v.goodLayout);
        f.component("textLabel", v.textLabel);
        f.component("canvasGroup", v.canvasGroup);
        f.get("floatDistance", v.floatDistance);
        f.get("floatDuration", v.floatDuration);
        f.get("fadeStartTime", v.fadeStartTime);
    });
    // PanelTop looks for this component among its own children first, so one placed in the bar's
    // template is preferred to CoinFlyEffect::Instance.
    r.Register<CoinFlyEffect>("CoinFlyEffect", [](CoinFlyEffect& v, const F& f) {
        f.node("mCoinTemplate", v.mCoinTemplate);
        f.node("mCoinTarget", v.mCoinTarget);
        f.get("mCacheNumber", v.mCacheNumber);
        // The spelling of this key and the two after it is what the templates must use; correcting
        // it here alone would break the link.
        f.get("mExplostionRadius", v.mExplostionRadius);
        f.get("mExplostionSpeed", v.mExplostionSpeed);
        f.get("mExplostionFlySpeed", v.mExplostionFlySpeed);
    });
    r.Register<ImageNumber>("ImageNumber", [](ImageNumber& v, const F& f) {
        // Read raw because it is a list. A missing or wrongly typed value leaves the sprites as
        // they were.
        if (const auto* list = f.raw("digitSprites"); list && list->is_array()) {
            v.digitSprites.clear();
            // An entry that isn't a string becomes an empty one instead of being skipped, so later
            // digits keep their index: in a list of three with a null in the middle, the third
            // still lands at index 2.
            for (const auto& s : *list) v.digitSprites.push_back(s.is_string() ? s.get<std::string>() : std::string());
        }
        f.get("minusSprite", v.minusSprite);
        f.get("text", v.text);
        f.get("digitWidth", v.digitWidth);
        f.get("digitHeight", v.digitHeight);
        f.get("spacing", v.spacing);
        std::string align;
        f.get("alignment", align);
        // The match is exact, including capitals: "left" or an unknown word leaves the alignment
        // unchanged.
        if (align == "Left") v.alignment = Alignment::Left;
        else if (align == "Right") v.alignment = Alignment::Right;
        else if (align == "Center") v.alignment = Alignment::Center;
    });
}

}  // namespace

void RegisterScreenComponents(fx::ComponentRegistry& registry) {
// Turns each row of Screens.def into a registration by gluing its view kind to the macro name. A
// row with the name PanelTop and the kind Screen becomes RegisterView<PanelTop>(registry,
// UIID::PanelTop, BindPanelTop). The number and layer aren't used here.
#define FLYOUT_SCREEN(name, number, layer, view) FLYOUT_REGISTER_##view(name)
// The row's name serves as the class, the UIID and the end of the Bind function's name, so a new
// Screen row needs all three or the build fails.
#define FLYOUT_REGISTER_Screen(name) RegisterView<name>(registry, UIID::name, Bind##name);
// The other kinds expand to nothing, so their rows register nothing here. A new kind in
// Screens.def needs a macro of its own beside these.
#define FLYOUT_REGISTER_Card(name)
#define FLYOUT_REGISTER_Demo(name)
#define FLYOUT_REGISTER_None(name)
#include "game/core/Screens.def"
#undef FLYOUT_REGISTER_None
#undef FLYOUT_REGISTER_Demo
#undef FLYOUT_REGISTER_Card
#undef FLYOUT_REGISTER_Screen
#undef FLYOUT_SCREEN
    // Effects have no row in Screens.def, so they are added by hand after the screens.
    RegisterEffects(registry);
}
