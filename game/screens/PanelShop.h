#pragma once
// The shop: three aids for gold and gold for a reward video. Row i of the table is bought by
// button i of the layout's rows; buttons beyond the table do nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

enum class ShopItemType : int32_t { AdReward = 0, Light = 1, Bomb = 2, Magic = 3 };

struct ShopItem {
    ShopItemType type = ShopItemType::AdReward;
    int32_t cost = 0;
    int32_t reward = 0;
};

class PanelShop : public BaseUI {
public:
    static constexpr std::array<ShopItem, 4> Config{{
        {ShopItemType::AdReward, 0, 75},
        {ShopItemType::Light, 50, 1},
        {ShopItemType::Bomb, 50, 1},
        {ShopItemType::Magic, 50, 1},
    }};

    fx::Weak<IButton> btnBack;
    fx::Weak<fx::Node> itemsRoot;  // its children with a button are `items`, in order
    std::vector<fx::Weak<IButton>> items;

    void Start() override;
    void BeforeClose() override;
    void OnItemClick(int index);
    bool TrySpendGold(int amount);
};
