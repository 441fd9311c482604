#pragma once
// A tiny interface kit for the engine's sprite tests: one 64x32 page holding "dot" (16x16 at
// 0,0) and "box" (40x24 at 20,4 with borders 8 6 10 4).
namespace fxtest {

inline const char* kTestKitIndex = R"({
  "pixelsPerUnit": 2,
  "pages": [ {"file": "Kit_0.png", "width": 64, "height": 32} ],
  "sprites": {
    "dot": {"page": 0, "rect": [0, 0, 16, 16]},
    "box": {"page": 0, "rect": [20, 4, 40, 24], "border": [8, 6, 10, 4]}
  }
})";

}  // namespace fxtest
