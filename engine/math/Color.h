#pragma once
// The one reader of hexadecimal colours: "#RGB", "#RGBA", "#RRGGBB" and "#RRGGBBAA", hex digits
// only (no sign, no spaces). Anything else is refused and `out` is left as it was.
#include <string_view>

#include "engine/math/Math.h"

namespace fx {

bool ParseHexColor(std::string_view text, vec4& out);

}  // namespace fx
