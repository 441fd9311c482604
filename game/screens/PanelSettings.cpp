/*
 * Connects the settings controls to the player record, the shared constants and the host. Start
 * sets the first look of each control and then attaches its handler; the switches, the slider and
 * the language buttons act at once. An exchange code makes a round trip: OnExchangeClick sends it
 * through Ads, and the answer arrives by AdHandler's exchangeCallback in OnExchange. That method
 * checks the whole answer first and only then grants the goods, opens the toasts and closes the
 * panel.
 */
#include "game/screens/PanelSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/log/LogText.h"
#include "engine/text/JsonText.h"
#include "game/core/AudioMgr.h"
#include "game/core/Texts.h"
#include "game/core/TimeUtils.h"
#include "game/data/Constants.h"
#include "game/data/UserData.h"
#include "game/platform/AdHandler.h"
#include "game/puzzle/CubeGameManager.h"
#include "game/puzzle/HomePreviewManager.h"
#include "game/screens/Ads.h"
#include "game/screens/ScreenUtils.h"
#include "game/screens/ToastData.h"

namespace {
// The most gifts one answer may hold: one toast each, and the toast list shows this many.
constexpr size_t kMaxExchangeItems = 16;

// Gives null for a button that is unset or already gone.
fx::Node* NodeOf(const fx::Weak<IButton>& b) { return b ? b->node() : nullptr; }

// One good of an exchange answer: a name and a whole amount of 1 to 2^31-1. Anything else makes
// the whole answer unreadable, so that a wrapped amount is never granted.
bool ReadGift(const nlohmann::json& e, GiftItem& out) {
    if (!e.is_object()) return false;
    const auto name = e.find("name");
    const auto number = e.find("number");
    // is_number_integer accepts signed and unsigned whole numbers but not 5.0, which JSON reads as
    // a float.
    if (name == e.end() || !name->is_string() || number == e.end() || !number->is_number_integer()) return false;
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t n = 0;
    // Large unsigned values are compared before the cast, because one above 2^63-1 would turn
    // negative as int64_t. The limit also guards the later narrowing: 4294967297 would become 1 in
    // 32 bits.
    if (number->is_number_unsigned()) {
        const uint64_t u = number->get<uint64_t>();
        if (u > static_cast<uint64_t>(kMax)) return false;
        n = static_cast<int64_t>(u);
    } else {
        n = number->get<int64_t>();
    }
    if (n < 1 || n > kMax) return false;
    // The output is written only after every check has passed, so a rejected entry leaves it
    // untouched.
    out.name = name->get<std::string>();
    out.number = static_cast<int32_t>(n);
    return true;
}
}  // namespace

void PanelSettings::Start() {
    Ads::DisplayBannerAd();
    fx::Node* backRow = btnBack ? btnBack->node()->parent() : nullptr;
    fx::Node* exchangeRow = btnExchange ? btnExchange->node()->parent() : nullptr;
    if (fromId == UIID::PanelHome) {
        Screens::Show(backRow, false);
        Screens::Show(exchangeRow, true);
    }
    // Has to show the stored states before the first tap, since OnClickItem later repaints only
    // the switch that was tapped.
    RefreshbtnState();
    if (IButton* b = btnClose.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { CloseUI(); }));
    if (IButton* b = btnSFX.get()) b->AddEvent(IButton::Handler([this](fx::Node* n) { OnClickItem(BtnType::SFX, n); }));
    if (IButton* b = btnMusic.get()) b->AddEvent(IButton::Handler([this](fx::Node* n) { OnClickItem(BtnType::MUSIC, n); }));
    if (IButton* b = btnShake.get()) b->AddEvent(IButton::Handler([this](fx::Node* n) { OnClickItem(BtnType::SHAKE, n); }));
    if (IButton* b = btnBack.get()) b->AddEvent(IButton::Handler(this, &PanelSettings::OnBack));
    // Stays registered after the screen has closed; the handler checks that it is still open.
    if (AdHandler::Instance) {
        fx::Weak<PanelSettings> self(this);
        AdHandler::Instance->exchangeCallback = [self](const std::string& text) {
            if (PanelSettings* s = self.get()) s->OnExchange(text);
        };
    }
    if (IButton* b = btnExchange.get()) b->AddEvent(IButton::Handler(this, &PanelSettings::OnExchangeClick));
    if (IButton* b = btnClear.get()) b->AddEvent(IButton::Handler([](fx::Node*) { Screens::Open(UIID::PanelConfirm, UIID::PanelGame); }));
    if (IButton* b = btnSkip.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { OnClickSkip(); }));
    if (IButton* b = btnZh.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { OnLanguage(Language::Chinese); }));
    if (IButton* b = btnEn.get()) b->AddEvent(IButton::Handler([this](fx::Node*) { OnLanguage(Language::English); }));
    ShowLanguage();
    if (fx::Slider* s = slider.get()) {
        s->SetValueWithoutNotify(Constants::dragSpeed);  // the speed set the last time, not the layout's
        // Attached after the start value is in place, so merely opening the screen sends no
        // RefreshDragSpeed.
        s->onValueChanged = [this](float v) { OnSlideChange(v); };
    }
    UserData* record = Screens::Record();
    if (fx::Text* t = _Text.get()) t->text = VersionLabel(record ? record->GetAbType() : -1);
    Ads::TrackEvent("settings", "clickSettings");
    // Runs after the home-screen case above and replaces what it set for this row, so the opening
    // time decides whether the row shows.
    Screens::Show(exchangeRow, IsFeatureOpen(2026, 4, 18, 23));
}

void PanelSettings::BeforeClose() { Ads::ConcealBannerAd(); }

// A group outside 0 to 2, such as the -1 passed when there is no record, leaves the label ending
// in a bare underscore.
std::string PanelSettings::VersionLabel(int abType) {
    static const char* const kGroups[] = {"a", "b", "c"};
    return Constants::gameVersion + "_" + (abType >= 0 && abType <= 2 ? kGroups[abType] : "");
}

// The time is read in the device's local zone, and the feature counts as open from the very second
// given.
bool PanelSettings::IsFeatureOpen(int year, int month, int day, int hour) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so month 4 is stored as 3.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_isdst = -1;
    const std::time_t open = std::mktime(&t);
    return TimeUtils::Clock::to_time_t(TimeUtils::Now()) >= open;
}

void PanelSettings::SetSwitchLook(fx::Node* tf, bool on) {
    Screens::Show(tf, "on", on);
    Screens::Show(tf, "off", !on);
}

// Without a record the switches keep the look they already have.
void PanelSettings::RefreshbtnState() {
    UserData* r = Screens::Record();
    if (!r) return;
    SetSwitchLook(NodeOf(btnSFX), r->GetSfx());
    SetSwitchLook(NodeOf(btnMusic), r->GetMusic());
    SetSwitchLook(NodeOf(btnShake), r->GetShake());
}

// Reads the old state, stores its opposite and paints the tapped button with that opposite. Only
// switching sound or music off is tracked; switching on, and vibration either way, send no event.
// Without a record the tap changes nothing.
void PanelSettings::OnClickItem(BtnType type, fx::Node* tf) {
    UserData* r = Screens::Record();
    if (!r) return;
    bool was = false;
    switch (type) {
        case BtnType::SFX:
            was = r->GetSfx();
            r->SetSfx(!was);
            if (was) Ads::TrackEvent("sfxOff", "sfxOff");
            break;
        case BtnType::MUSIC:
            was = r->GetMusic();
            r->SetMusic(!was);
            // Music has to be started or stopped here, as storing the setting is a separate step
            // from playing.
            if (AudioMgr* a = AudioMgr::Instance) {
                if (was) a->stopMusic(AudioId::Bgm);
                else a->playMusic(AudioId::Bgm, true);
            }
            if (was) Ads::TrackEvent("musicOff", "musicOff");
            break;
        case BtnType::SHAKE:
            was = r->GetShake();
            r->SetShake(!was);
            break;
    }
    SetSwitchLook(tf, !was);
}

void PanelSettings::OnSlideChange(float value) {
    // Stored before observers are told, so that they read the new speed. The value outlives this
    // screen and sets the slider the next time it opens.
    Constants::dragSpeed = std::clamp(value, 0.0f, 1.0f);
    NotifyObserver(EventName::RefreshDragSpeed);
}

void PanelSettings::OnClickSkip() {
    fx::InputField* in = skipInput.get();
    if (!in) return;
    const std::string& s = in->text();
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an old error would reject a good
    // number.
    errno = 0;
    // end points at the first character not read: "12" leaves it at the terminator and passes,
    // while "12a" leaves it at the letter and fails. It stays null for empty text, which is why
    // the check below tests that first. The upper limit of 1000000000 keeps the later cast to int
    // in range.
    const long n = s.empty() ? 0 : std::strtol(s.c_str(), &end, 10);
    // Not a whole level number: the tap is ignored.
    if (s.empty() || errno || *end || n < 1 || n > 1000000000) return;
    // The level is saved as well as started, so the home screen shows the skipped-to level too.
    if (UserData* r = Screens::Record()) r->SetLevel(static_cast<int>(n));
    if (CubeGameManager::Instance) CubeGameManager::Instance->NextLevel(static_cast<int>(n));
    CloseUI();
}

void PanelSettings::OnBack(fx::Node*) {
    UserData* r = Screens::Record();
    // The preview takes the saved level, or 1 without a record.
    if (HomePreviewManager::Instance) HomePreviewManager::Instance->ShowPreview(r ? r->GetLevel() : 1, [] {});
    Screens::Close(UIID::PanelGame);
    Screens::Open(UIID::PanelHome, UIID::UINone);
    CloseUI();
}

// Only sends the code; nothing is granted until OnExchange receives the answer.
void PanelSettings::OnExchangeClick(fx::Node*) {
    fx::InputField* in = _exchangeField.get();
    const std::string code = in ? in->text() : std::string();
    if (code.empty()) {
        Screens::Tip(Tr(TextId::CodeEmpty), UIID::PanelGame);
        return;
    }
    Ads::ExchangeCode(code);
}

void PanelSettings::OnLanguage(Language l) {
    if (Texts::Instance) Texts::Instance->SetLanguage(l);
    ShowLanguage();
}

// The chosen language's button stands out; the other one is grey.
void PanelSettings::ShowLanguage() {
    // Chinese is taken as current when there is no Texts instance.
    const Language now = Texts::Instance ? Texts::Instance->language() : Language::Chinese;
    for (auto [b, l] : {std::pair{btnZh.get(), Language::Chinese}, std::pair{btnEn.get(), Language::English}})
        if (fx::Image* img = b ? b->getComponent<fx::Image>() : nullptr) img->setSprite(now == l ? "btn_blue" : "btn_grey");
}

void PanelSettings::OnExchange(const std::string& text) {
    if (isClose || destroyPending()) return;
    const std::string kNone = Tr(TextId::CodeUnknown);
    // An empty text or "false" is a plain refusal, so it gets the tip without the warning logged
    // for unreadable answers.
    if (text.empty() || text == "false") {
        Screens::Tip(kNone, UIID::PanelGame);
        return;
    }
    // All or nothing: a bomb of 2 followed by a magic of 0 fails at the second entry, the list is
    // cleared and neither is granted.
    std::vector<GiftItem> gifts;
    const nlohmann::json j = fx::ParseJsonBounded(text);
    // More gifts than the toast list can show is no answer a real code gives.
    if (j.is_array() && j.size() <= kMaxExchangeItems)
        for (const auto& e : j) {
            GiftItem g;
            if (!ReadGift(e, g)) {
                gifts.clear();
                break;
            }
            gifts.push_back(g);
        }
    // Reached by an answer that is no array, an empty array, too many entries or one bad entry.
    // The text comes from outside, so it is logged through LogSafeText.
    if (gifts.empty()) {
        fx::Log::Warning("[PanelSettings] unreadable exchange answer: " + fx::LogSafeText(text));
        Screens::Tip(kNone, UIID::PanelGame);
        return;
    }
    UserData* r = Screens::Record();
    ToastList toasts;
    // A well-formed gift with an unknown name is skipped without a toast, and the others still
    // count.
    for (const GiftItem& g : gifts) {
        if (!r) break;
        // The middle number of each toast matches ShopItemType: light 1, bomb 2, magic 3.
        if (g.name == "bomb") r->AddBomb(g.number), toasts.push_back({true, 2, g.number});
        else if (g.name == "magic") r->AddMagic(g.number), toasts.push_back({true, 3, g.number});
        else if (g.name == "light") r->AddLight(g.number), toasts.push_back({true, 1, g.number});
    }
    if (!toasts.empty()) Screens::Open(UIID::PanelItemTips, UIID::PanelShop, {toasts});
    NotifyObserver(EventName::RefreshBtnInfo);
    CloseUI();
}
