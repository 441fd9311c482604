#pragma once
// The guide a new player meets on level 1: a hand pointing at a cube that a tap would clear, with
// one line below. It leaves at the player's first tap and never comes back (a once-only mark
// in the preferences beside the analytics marks, so that clearing the player's data keeps it).
// After that, the first tap that runs into a blocker explains the bump in one line, once.
// It lives on the in-game screen and stays inside the band the screen leaves free for the cluster.
#include "engine/ui/UI.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class Cube;
class CubeGameManager;
namespace fx {
class Node;
class Text;
}  // namespace fx

class FirstLevelGuide : public fx::Component {
public:
    static constexpr const char* kTapMark = "Guide_FirstTap";
    static constexpr const char* kBumpMark = "Guide_FirstBump";
    static constexpr const char* kHandSprite = "guide_hand";
    static constexpr float kBumpLineSeconds = 3.5f;  // game time

    // Whether the hand shows for a player starting `level` (main sequence) with this record.
    bool WantsHand(int level, int recordLevel) const;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // The screen starts a level (the first one, a restart, the next one).
    void OnLevelStarted();
    void OnRefreshLanguage();

    bool HandShown() const;
    bool BumpLineShown() const;

private:
    void Subscribe(CubeGameManager* m);
    void Unsubscribe();
    void OnTap(bool blocked);
    void Build();
    void HideHand();
    bool Marked(const char* key) const;
    void Mark(const char* key);
    // Picks a free cube the camera sees, keeping the current one while it stays in sight.
    Cube* Target(CubeGameManager& m);
    void PlaceHand(CubeGameManager& m, const fx::Rect& band);
    void PlaceBumpLine(const fx::Rect& band);

    fx::Weak<fx::Node> hand_, handLine_, bumpLine_;
    fx::Weak<fx::Text> handText_, bumpText_;
    fx::Weak<Cube> target_;
    fx::Weak<CubeGameManager> subscribedTo_;
    int subs_[2] = {0, 0};
    bool decided_ = false;     // whether this level's cubes have landed and handWanted_ is set
    bool handWanted_ = false;  // this level shows the hand
    float bumpLeft_ = 0.0f;    // game seconds the bump line stays
};
