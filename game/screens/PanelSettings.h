#pragma once
// The settings: sound, music and vibration switches, back home, exchange codes (checked by the
// host, which answers with the goods to grant), clearing all data, the version label, a level
// skip and the drag-speed slider.
#include <cstdint>
#include <string>

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UI.h"
#include "game/core/BaseUI.h"
#include "game/core/IButton.h"
#include "game/core/Texts.h"

enum class BtnType : int32_t { SFX = 0, MUSIC = 1, SHAKE = 2 };

struct GiftItem {
    std::string name;
    int32_t number = 0;
};

class PanelSettings : public BaseUI {
public:
    fx::Weak<IButton> btnClose, btnSFX, btnMusic, btnShake, btnBack, btnExchange, btnClear, btnSkip;
    fx::Weak<IButton> btnZh, btnEn;  // the language row: each switches to its language at once
    fx::Weak<fx::InputField> skipInput, _exchangeField;
    fx::Weak<fx::Text> _Text;
    fx::Weak<fx::Slider> slider;

    void Start() override;
    void BeforeClose() override;

    void RefreshbtnState();
    void OnClickItem(BtnType type, fx::Node* tf);
    void OnSlideChange(float value);
    void OnClickSkip();
    static bool IsFeatureOpen(int year, int month, int day, int hour);
    // The version label for a player group: "1.0.0_b" for group 1.
    static std::string VersionLabel(int abType);
    // The host's answer to an exchange code; ignored once the screen is closing.
    void OnExchange(const std::string& text);

private:
    void OnBack(fx::Node*);
    void OnExchangeClick(fx::Node*);
    static void SetSwitchLook(fx::Node* tf, bool on);
    void OnLanguage(Language l);
    void ShowLanguage();
};
