/*
 * Sells the rows of Config, each by the button with the same index. Start collects the buttons and
 * binds their indices, and OnItemClick either plays a reward video or takes the gold through
 * TrySpendGold before it grants the aid. Both ways end by opening PanelItemTips with one toast.
 */
#include "game/screens/PanelShop.h"

#include <memory>

#include "game/core/Texts.h"
#include "game/data/UserData.h"
#include "game/screens/Ads.h"
#include "game/screens/ScreenUtils.h"
#include "game/screens/ToastData.h"

void PanelShop::Start() {
    if (IButton* b = btnBack.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { CloseUI(); }));
    // Children without a button are skipped and take no index: if child 1 has none, the button of
    // child 2 becomes item 1.
    if (fx::Node* root = itemsRoot.get())
        for (size_t i = 0; i < root->childCount(); ++i)
            if (IButton* b = root->child(i)->getComponent<IButton>()) items.emplace_back(b);
    for (size_t i = 0; i < items.size(); ++i)
        if (IButton* b = items[i].get()) {
            const int index = static_cast<int>(i);
            b->AddEvent(IButton::Handler([this, index](fx::Node*) { OnItemClick(index); }));
        }
    Ads::DisplayBannerAd();
}

void PanelShop::BeforeClose() { Ads::ConcealBannerAd(); }

// Checks and pays in one step: 60 gold at a cost of 50 leaves 10, while 49 leaves the balance as
// it is and shows the tip.
bool PanelShop::TrySpendGold(int amount) {
    UserData* record = Screens::Record();
    if (!record || record->GetGoldNum() < amount) {
        Screens::Tip(Tr(TextId::NotEnoughCoins), UIID::PanelShop);
        return false;
    }
    record->SubGoldNum(amount);
    return true;
}

void PanelShop::OnItemClick(int index) {
    if (index < 0 || index >= static_cast<int>(Config.size())) return;
    const ShopItem item = Config[static_cast<size_t>(index)];
    if (item.type == ShopItemType::AdReward) {
        auto answered = std::make_shared<bool>(false);  // one video, one reward, however often it is answered
        // The callback captures the item by value and not the panel, so it still works if the shop
        // closes during the video.
        Ads::DisplayRewardVideoAd([item, answered](bool reward, const std::string&) {
            UserData* record = Screens::Record();
            // A refused answer does not set the flag, so a later answer with the reward can still
            // pay.
            if (!reward || !record || *answered) return;
            *answered = true;
            record->AddGoldNum(item.reward);
            Screens::Open(UIID::PanelItemTips, UIID::PanelShop, {ToastList{{true, 0, item.reward}}});
        });
        return;
    }
    if (!TrySpendGold(item.cost)) return;
    // Not null here, because TrySpendGold returns true only when there is a record.
    UserData* record = Screens::Record();
    switch (item.type) {
        case ShopItemType::Light: record->AddLight(item.reward); break;
        case ShopItemType::Bomb: record->AddBomb(item.reward); break;
        case ShopItemType::Magic: record->AddMagic(item.reward); break;
        default: break;
    }
    Screens::Open(UIID::PanelItemTips, UIID::PanelShop, {ToastList{{true, static_cast<int32_t>(item.type), item.reward}}});
}
