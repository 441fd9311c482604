#pragma once
// The cube's two animated moves that the controller plays: the spawn flight onto its home cell
// and one bump of a collision chain. Both run on the engine's tweens, targeting the cube's node.
#include <functional>
#include <vector>

#include "engine/math/Math.h"

namespace fx {
class Node;
class Random;
}  // namespace fx

namespace cubeanim {

// From four times its home (straight above the centre for a cube at the centre), at 0.3 scale
// and turned at random, onto its home at rest scale and rotation in 0.6 s.
void Spawn(fx::Node* t, fx::vec3 home, fx::Random& rng, std::function<void()> onDone);

// One bump towards `v`: a run-up over the gap before the blocker `distance` away (0.06 s per
// unit), an overshoot of `bounce`, back home in `duration`; alongside, a squash and spring of the
// scale over one `duration`. One timeline on the node that dies with it.
void Bump(fx::Node* obj, fx::vec3 home, fx::vec3 v, float distance, float duration, float bounce);

// Every animation of the node killed where it stands, the node back home at rest scale.
void ToRest(fx::Node* obj, fx::vec3 home);

// A run of 0.1 s (the tweens' default ease) to `stop`, as into a prop.
void RunInto(fx::Node* obj, fx::vec3 stop, std::function<void()> onDone);

// The order in which a level's `count` entries are made: 0 to count-1 shuffled (Fisher-Yates from
// the last position down, each partner drawn from 0 to that position).
std::vector<int> ShuffledOrder(int count, fx::Random& rng);

// The flight of a removed cube: moved under `area` keeping its world placement (so that turning
// the cluster no longer bends its path), then 30 units along `worldDir` in 1.8 s at an even
// speed, and destroyed at the end.
void FlyAway(fx::Node* obj, fx::Node* area, fx::vec3 worldDir);

}  // namespace cubeanim
