#pragma once
// What a back request does (Escape on the desktop, the page's back gesture): the top dialog
// closes the way its own close button closes it; with no dialog, the home screen asks before
// leaving and the in-game screen opens its settings, the one pause it has.
#include "engine/scene/Component.h"

class BaseUI;

class BackHandler : public fx::Component {
public:
    void Update() override;
    // One back request; false when it had nothing to act on.
    bool Back();

    // The open dialog drawn over all others, if any.
    static BaseUI* TopDialog();
};
