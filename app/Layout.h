#pragma once
// What a frame draws as one JSON line, for layout checks from the command line.
#include <string>

namespace fx {
struct DrawData;
}

// {"screen":[w,h],"cluster":[x0,y0,x1,y1]|null,"sprites":[...],"texts":[...]}: pixels from the
// bottom-left; only what shows (an element faded out entirely is left out).
std::string LayoutJson(const fx::DrawData& frame);
