#pragma once
// The localised-label component of a text label: it shows the string table's text of `stringID`
// in the current language, and again after each switch (REFRESHLANGUAGE). The label shrinks to
// fit its box (down to a floor) and wraps where the box allows, since one language runs longer.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UI.h"
#include "game/core/EventMgr.h"
#include "game/core/Texts.h"

class TranslateText : public fx::Component {
public:
    // The smallest size a label shrinks to, as a share of its own.
    static constexpr float kFloorScale = 0.6f;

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
    // Puts the table's text of `stringID` on the label (an id of 0 leaves the label as it is).
    void Fill();
};
