/*
 * Turns a string into a row of sprite children. The setters store the text and call Refresh, which
 * maps it to sprite names, grows a pool of Image nodes to fit and lays them out. Pool nodes are
 * reused: a shorter text only deactivates the surplus.
 */
#include "game/screens/ImageNumber.h"

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

void ImageNumber::SetNumber(int n) { SetText(std::to_string(n)); }
// Floors rather than truncates: 2.9 shows 2 and -0.5 shows -1, where a bare cast would give 0.
void ImageNumber::SetNumber(float n) { SetNumber(static_cast<int>(std::floor(n))); }
void ImageNumber::SetText(const std::string& t) {
    text = t;
    Refresh();
}

void ImageNumber::Refresh() {
    // SetText has already stored the text, so a later Refresh from Awake or OnEnable can still
    // draw it.
    if (digitSprites.size() < 10 || !node() || !node()->scene()) return;
    std::vector<std::string> sprites;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch >= '0' && ch <= '9') {
            if (!digitSprites[static_cast<size_t>(ch - '0')].empty()) sprites.push_back(digitSprites[static_cast<size_t>(ch - '0')]);
        } else if (ch == '-' || text.compare(i, 3, "\xE2\x88\x92") == 0) {  // U+2212 minus sign
            if (ch != '-') i += 2;
            if (!minusSprite.empty()) sprites.push_back(minusSprite);
        }
    }
    const size_t n = sprites.size();
    while (_pool.size() < n) {
        fx::Node* d = node()->scene()->createNode("Digit", node());
        d->layer = node()->layer;
        d->addComponent<fx::RectTransform>();
        auto* img = d->addComponent<fx::Image>();
        img->raycastTarget = false;
        _pool.emplace_back(img);
    }
    // Three digits at the default sizes: w = 3 * 40 + 2 * 4 = 128, so a centred row starts at -64
    // and the digit centres fall at -44, 0 and 44.
    const float w = static_cast<float>(n) * digitWidth + static_cast<float>(n ? n - 1 : 0) * spacing;
    const float start = alignment == Alignment::Left ? 0.0f : alignment == Alignment::Center ? -w / 2 : -w;
    for (size_t i = 0; i < _pool.size(); ++i) {
        fx::Image* img = _pool[i].get();
        if (!img) continue;
        img->node()->setActive(i < n);
        if (i >= n) continue;
        auto* r = img->getComponent<fx::RectTransform>();
        r->anchorMin = r->anchorMax = {0.0f, 0.5f};
        r->pivot = {0.5f, 0.5f};
        r->sizeDelta = {digitWidth, digitHeight};
        r->anchoredPosition = {start + static_cast<float>(i) * (digitWidth + spacing) + digitWidth / 2, 0.0f};
        if (img->spriteName() != sprites[i]) img->setSprite(sprites[i]);
    }
}
