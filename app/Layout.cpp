/*
 * Flattens one frame's draw data into a single JSON line. Keys keep the order they are added in,
 * because the JSON type is the ordered one. A cluster or band that is absent is written as null,
 * while an absent level leaves its key out.
 */
#include "app/Layout.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/DrawData.h"

namespace {
using Json = nlohmann::ordered_json;

// Widened to double before rounding so the output stays short: a float 12.3 would otherwise print
// as 12.300000190734863.
double Tenths(float v) { return std::round(static_cast<double>(v) * 10.0) / 10.0; }

Json Box(const fx::Rect& r) {
    auto round = Tenths;
    return {round(r.min.x), round(r.min.y), round(r.max.x), round(r.max.y)};
}

// Origin and size, where Box gives two corners: (10,20) to (110,70) becomes [10,20,100,50].
Json Area(const fx::Rect& r) {
    auto round = Tenths;
    return {round(r.min.x), round(r.min.y), round(r.size().x), round(r.size().y)};
}
}  // namespace

std::string LayoutJson(const fx::DrawData& frame, std::optional<int> level, std::optional<fx::Rect> band) {
    Json out;
    if (level) out["level"] = *level;
    out["screen"] = {frame.screenSize.x, frame.screenSize.y};
    out["size"] = out["screen"];
    fx::Rect cluster;
    out["cluster"] = frame.MeshScreenBounds(~0u, cluster) ? Area(cluster) : Json(nullptr);
    out["band"] = band ? Area(*band) : Json(nullptr);
    Json sprites = Json::array(), texts = Json::array();
    for (const fx::UiSprite& s : frame.sprites) {
        // The limit sits just above 1/255 (about 0.0039), so one 8-bit step of alpha still counts
        // as hidden.
        if (s.color.a <= 0.004f || s.quadCount == 0) continue;
        sprites.push_back({{"node", s.nodeName}, {"sprite", s.spriteName}, {"rect", Box(s.screen)}, {"canvas", s.canvasOrder}});
    }
    for (const fx::TextRun& t : frame.texts) {
        if (t.color.a <= 0.004f || t.text.empty()) continue;
        texts.push_back({{"node", t.nodeName}, {"text", t.text}, {"rect", Box(t.screen)}, {"box", Box(t.box)}, {"size", Tenths(t.fontSize)}, {"canvas", t.canvasOrder}});
    }
    out["sprites"] = std::move(sprites);
    out["texts"] = std::move(texts);
    // Texts may hold anything a template or a player typed: replace what is not UTF-8.
    return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}
