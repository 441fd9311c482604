/*
 * Limits JSON text by nesting or size before parsing it, and shortens values for log lines. Both
 * bounded parsers go through one template that scans the brackets first and reports failure as a
 * discarded value. The table parser checks size and kind instead, and reports failure as an empty
 * optional.
 */
#include "engine/text/JsonText.h"

#include "engine/log/LogText.h"

namespace fx {

// Counts brackets without checking that they match. A bracket inside a string is ignored:
// [{"a":"]"}] gives 2.
int JsonNestingDepth(std::string_view text, int stopAt) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // Returns on reaching stopAt, without reading the rest.
            if (++depth > deepest && (deepest = depth) >= stopAt) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Surplus closing brackets are ignored, so depth cannot go negative.
            --depth;
        }
    }
    return deepest;
}

namespace {

// The scan counts to one past the limit: with 64, a text 64 deep is parsed and one 65 deep is
// refused.
template <class Json>
Json ParseBounded(std::string_view text, std::string* error, int maxDepth) {
    // The parse itself is iterative, but every later walk of the value (a dump, a copy's
    // destruction in some versions) recurses: a deep text must never become a value.
    if (JsonNestingDepth(text, maxDepth + 1) > maxDepth) {
        if (error) *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return Json(Json::value_t::discarded);
    }
    // The last argument turns exceptions off; bad text gives a discarded value.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() && error) *error = "not JSON";
    return j;
}

}  // namespace

nlohmann::json ParseJsonBounded(std::string_view text, std::string* error, int maxDepth) {
    return ParseBounded<nlohmann::json>(text, error, maxDepth);
}

nlohmann::ordered_json ParseOrderedJsonBounded(std::string_view text, std::string* error, int maxDepth) {
    return ParseBounded<nlohmann::ordered_json>(text, error, maxDepth);
}

std::string JsonBrief(const nlohmann::json& v, size_t maxChars) {
    if (v.is_object()) return "an object of " + std::to_string(v.size()) + (v.size() == 1 ? " member" : " members");
    if (v.is_array()) return "an array of " + std::to_string(v.size()) + (v.size() == 1 ? " item" : " items");
    // Only scalars get here. The replace handler keeps invalid UTF-8 from throwing.
    return LogSafeText(v.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace), maxChars);
}

std::optional<nlohmann::json> ParseJsonTable(std::string_view text, size_t maxBytes, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<nlohmann::json> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (text.size() > maxBytes) return fail("the table is too large");
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) return fail("not JSON");
    if (!j.is_object()) return fail("not a JSON object");
    return j;
}

}  // namespace fx
