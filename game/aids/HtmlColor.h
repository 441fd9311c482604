#pragma once
// HTML colour strings as the combo table and the view templates write them: "#RGB", "#RGBA",
// "#RRGGBB", "#RRGGBBAA" and a few colour names. Anything else is refused and the colour stays.
#include <string_view>

#include "engine/math/Math.h"

bool TryParseHtmlString(std::string_view text, fx::vec4& color);
