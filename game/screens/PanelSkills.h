#pragma once
// The skill screen, opened from a skill button of a level: spends one of the skill from the
// stock or, with none left, grants it once for a reward video. The level starts the skill
// through the callback.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"

struct SkillType {
    static constexpr int32_t Bomb = 1;
    static constexpr int32_t Magic = 2;
    static constexpr int32_t Light = 3;
};

class PanelSkills : public BaseUI {
public:
    using SkillCallback = std::function<void(int32_t)>;

    int32_t skillType = 1;
    SkillCallback callback;
    fx::Weak<fx::Text> title, description;
    std::array<fx::Weak<fx::Node>, 3> goods;
    fx::Weak<IButton> btnUse, btnClaim, btnClose;

    // [0] the skill type, [1] the callback (a SkillCallback) or nothing.
    void Init(const UIParams& list) override;
    void Start() override;
    void BeforeClose() override;

private:
    int stock() const;
    void OnUse(fx::Node*);
    void OnClaim(fx::Node*);
    void granted();
    // Shared with a video still playing: one screen grants its skill once.
    std::shared_ptr<bool> granted_ = std::make_shared<bool>(false);
};
