#pragma once
// JSON from outside (records, cloud copies, host answers, preferences): nesting is bounded before
// anything is built, and values are described for log lines without walking them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fx {

// Deeper than any of our formats nests; a text past it is refused as unreadable.
constexpr int kMaxJsonDepth = 64;

// The deepest bracket nesting of `text` outside strings, counted up to `stopAt` (then it stops).
int JsonNestingDepth(std::string_view text, int stopAt = kMaxJsonDepth + 1);

// Parses outside text; a text that is not JSON or nests deeper than `maxDepth` gives a discarded
// value and, when `error` is given, the reason.
nlohmann::json ParseJsonBounded(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxJsonDepth);
nlohmann::ordered_json ParseOrderedJsonBounded(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxJsonDepth);

// A table the game ships (a config, the texts): at most `maxBytes`, JSON, an object; else no value
// and, when `error` is given, the reason.
std::optional<nlohmann::json> ParseJsonTable(std::string_view text, size_t maxBytes, std::string* error = nullptr);

// A value for a log line: scalars as written (cut to `maxChars`), containers only by kind and size.
std::string JsonBrief(const nlohmann::json& v, size_t maxChars = 40);

}  // namespace fx
