#pragma once
#include "engine/scene/Object.h"

class Cube;

// A cube and its distance from a reference position; blocker lists are sorted nearest first.
struct CubeDistanceInfo {
    fx::Weak<Cube> cube;
    float distance = 0.0f;
};
