/*
 * Offers one skill: shows its picture, its texts and, depending on the stock, a use or a claim
 * button. Init takes the skill type and the callback from the payload, and Start builds the view
 * from them. Using takes one from the stock, claiming plays a reward video; both run the callback,
 * announce RefreshBtnInfo and close the screen. They share the flag granted_, so a video that ends
 * after the skill was used grants nothing more.
 */
#include "game/screens/PanelSkills.h"

#include "engine/log/Log.h"
#include "game/core/EventMgr.h"
#include "game/core/Texts.h"
#include "game/data/UserData.h"
#include "game/screens/Ads.h"
#include "game/screens/ScreenUtils.h"

void PanelSkills::Init(const UIParams& list) {
    // A new flag for each opening instead of clearing the old one: a video from an earlier opening
    // keeps its own flag and can't settle this one.
    granted_ = std::make_shared<bool>(false);
    if (auto t = UIParamInt(list, 0)) skillType = *t;
    callback = nullptr;
    if (list.size() > 1 && list[1].has_value()) {
        // A value of another type leaves the callback null, which is why it is tested before each
        // call.
        if (const auto* cb = UIParamAs<SkillCallback>(list, 1)) callback = *cb;
        else fx::Log::Error("[PanelSkills] the second value of the payload is not a skill callback");
    }
}

int PanelSkills::stock() const {
    UserData* r = Screens::Record();
    if (!r) return 0;
    switch (skillType) {
        case SkillType::Light: return r->GetLight();
        case SkillType::Magic: return r->GetMagic();
        case SkillType::Bomb: return r->GetBomb();
        default: return 0;
    }
}

void PanelSkills::Start() {
    // goods is ordered by skill type minus one: for Magic, 2, index 1 shows and 0 and 2 hide.
    for (size_t i = 0; i < goods.size(); ++i) Screens::Show(goods[i].get(), static_cast<int>(i) == skillType - 1);
    int32_t t = 0, d = 0;
    switch (skillType) {
        case SkillType::Light: t = TextId::SkillHint, d = TextId::SkillHintInfo; break;
        case SkillType::Magic: t = TextId::SkillMagic, d = TextId::SkillMagicInfo; break;
        case SkillType::Bomb: t = TextId::SkillBomb, d = TextId::SkillBombInfo; break;
        default: break;
    }
    // Zero means no text was chosen, so an unknown skill type keeps the template's words.
    if (t && title) title->text = Tr(t);
    if (d && description) description->text = Tr(d);
    // Exactly one of the two buttons is active. An unknown type counts as a stock of 0 and gets
    // the claim button.
    const bool have = stock() >= 1;
    if (IButton* b = btnUse.get()) b->node()->setActive(have);
    if (IButton* b = btnClaim.get()) b->node()->setActive(!have);
    if (IButton* b = btnUse.get()) b->AddEvent(IButton::Handler(this, &PanelSkills::OnUse));
    if (IButton* b = btnClaim.get()) b->AddEvent(IButton::Handler(this, &PanelSkills::OnClaim));
    if (IButton* b = btnClose.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { CloseUI(); }));
    Ads::DisplayBannerAd();
}

void PanelSkills::BeforeClose() { Ads::ConcealBannerAd(); }

void PanelSkills::OnUse(fx::Node*) {
    if (UserData* r = Screens::Record()) {
        switch (skillType) {
            case SkillType::Light: r->AddLight(-1); break;
            case SkillType::Magic: r->AddMagic(-1); break;
            case SkillType::Bomb: r->AddBomb(-1); break;
            default: break;
        }
    }
    granted();
}

void PanelSkills::OnClaim(fx::Node*) {
    // The video may end after the screen has begun to close, or is gone: the player watched it,
    // so the skill is still granted, from what the screen was opened with.
    fx::Weak<PanelSkills> self(this);
    // The type, callback and flag are captured by value, since the answer must not read them from
    // a screen that may be gone.
    Ads::DisplayRewardVideoAd([self, type = skillType, cb = callback, done = granted_](bool reward, const std::string&) {
        if (!reward || *done) return;
        *done = true;
        Ads::TrackEvent("pay", type == SkillType::Light ? "skillTips" : type == SkillType::Magic ? "skillMagic" : "skillEraser");
        if (cb) cb(type);
        PanelSkills* s = self.get();
        // With no screen left to notify through, the event goes straight to the event manager, so
        // the counts still refresh.
        if (s) s->NotifyObserver(EventName::RefreshBtnInfo);
        else if (EventMgr::Instance) EventMgr::Instance->DispatchEvent(EventName::RefreshBtnInfo);
        if (s && !s->isClose) s->CloseUI();
    });
}

// Ends the use path. The flag is set before the callback runs, so a video answer arriving from
// then on finds the skill already granted.
void PanelSkills::granted() {
    *granted_ = true;
    if (callback) callback(skillType);
    NotifyObserver(EventName::RefreshBtnInfo);
    CloseUI();
}
