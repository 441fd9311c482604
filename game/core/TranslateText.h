#pragma once
// The localised-label component of a text label. It records the label and its font size and
// listens for language changes; the label keeps the text of its asset.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UI.h"
#include "game/core/EventMgr.h"

enum class SupportedLanguage : int32_t {
    ChineseSimplified = 0,
    ChineseTraditional = 1,
    English = 2,
    Japanese = 3,
    Korean = 4,
};

class TranslateText : public fx::Component {
public:
    int32_t stringID = 0;
    bool changeScale = false;
    std::vector<SupportedLanguage> changLan;
    std::vector<int32_t> scaleNum;
    bool refreshContentSize = false;
    fx::Weak<fx::Text> selfText;
    float originScale = 0.0f;

    void Awake() override;
    void OnDestroy() override;
    void OnRefreshLanguage(UEvent& evt);
};
