#pragma once
// The hint: outlines up to five cubes that can leave right now, those the camera sees first.
// Removing an outlined cube may outline newly freed ones, but one hint shows at most five over
// its whole life; it ends when the last outlined cube is gone.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Cube;
class CubeGameManager;

class HintSkill : public fx::Component {
public:
    static constexpr int outlineLayerIndex = 7;

    // The puzzle controller; its Instance when not set.
    fx::Weak<CubeGameManager> gameManager;

    void OnEnable() override;
    void OnDisable() override;

    void DoHint();
    void CancelHint();
    void ClearAllHighlights();
    bool IsHinting() const { return _hintActive; }
    int GetHintCount() const { return static_cast<int>(_hinted.size()); }
    int TotalHinted() const { return _totalHinted; }
    void HandleCubeRemoved(Cube* cube);
    void SetHighlight(Cube* cube, bool show);

private:
    CubeGameManager* Manager() const;
    void RefillHints();
    void LogNextFrame();

    int maxHints = 5;
    std::vector<fx::Weak<Cube>> _hinted;
    bool _hintActive = false;
    int _totalHinted = 0;
    fx::Weak<CubeGameManager> _subscribedTo;
    int _subscription = 0;
    int _nextLevelSubscription = 0;
};
