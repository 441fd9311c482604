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
// Shows or hides a node when it exists.
void Show(fx::Node* node, bool on);
void Show(fx::Node* parent, const char* childPath, bool on);
}  // namespace Screens
