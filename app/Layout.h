#pragma once
// What a frame draws as one JSON line, for layout checks from the command line.
#include <optional>
#include <string>

#include "engine/ui/UI.h"

namespace fx {
struct DrawData;
}

// {"level":N,"screen":[w,h],"size":[w,h],"cluster":[x,y,w,h]|null,"band":[x,y,w,h]|null,
// "sprites":[...],"texts":[...]}: pixels from the bottom-left. The cluster is the drawn cubes'
// bounds, the band the room the in-game screen leaves it; sprites and texts give their corners
// [x0,y0,x1,y1]. Only what shows is listed (an element faded out entirely is left out).
std::string LayoutJson(const fx::DrawData& frame, std::optional<int> level = std::nullopt, std::optional<fx::Rect> band = std::nullopt);
