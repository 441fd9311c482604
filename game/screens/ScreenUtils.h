#pragma once
// Small helpers the screens share: the player record, the UI manager's calls, showing a child.
#include <string>

#include "engine/scene/Node.h"
#include "game/core/UIConf.h"
#include "game/core/UIID.h"

class UserData;

namespace Screens {
// The player record, or null before it exists.
UserData* Record();
// Opens a view through the UI manager (nothing without one).
void Open(UIID uid, UIID fromId, UIParams list = {});
void Close(UIID uid);
// The tip screen with one message.
void Tip(const std::string& message, UIID fromId);
// Deactivates the UI manager's loading cover; again has no effect. The home and in-game screens
// hide it at the end of their set-up, and the main scene's HideLoading comes here too.
void HideLoadingCover();
// Shows or hides a node when it exists.
void Show(fx::Node* node, bool on);
void Show(fx::Node* parent, const char* childPath, bool on);
}  // namespace Screens
