#pragma once
// A number drawn with one sprite per digit ("-" with the minus sprite when there is one), laid
// out from the component's left middle: left, centred or right-aligned on x = 0.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/UI.h"

enum class Alignment { Left = 0, Center = 1, Right = 2 };

class ImageNumber : public fx::Component {
public:
    std::vector<std::string> digitSprites;  // names of the sprites of 0 to 9
    std::string minusSprite;                // optional
    std::string text = "0";
    float digitWidth = 40.0f;
    float digitHeight = 60.0f;
    float spacing = 4.0f;
    Alignment alignment = Alignment::Center;
    std::vector<fx::Weak<fx::Image>> _pool;

    void Awake() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    void SetNumber(int n);
    void SetNumber(float n);
    void SetText(const std::string& t);
    void Refresh();
};
