#pragma once
// Small helpers the screens share: the player record, the UI manager's calls, showing a child.
#include <initializer_list>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/UI.h"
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
// The part of `panel`'s canvas (inside the screen's safe rectangle) left free by the children of `above` (bars along the top), `below`
// (buttons along the bottom) and `side` (a column at the left or right edge), as a viewport
// rectangle (0 to 1 across the canvas, origin bottom-left). Inactive nodes leave room.
fx::Rect FreeBand(const fx::Node* panel, std::initializer_list<const char*> above, std::initializer_list<const char*> below,
                  std::initializer_list<const char*> side = {});
}  // namespace Screens
