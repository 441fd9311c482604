#pragma once
// One reward shown by the reward list screen: a gain or a loss of `num` of good `goodId`
// (0 gold, 1 hint, 2 bomb, 3 refresh).
#include <cstdint>
#include <vector>

struct ToastData {
    bool isAdd = true;
    int32_t goodId = 0;
    int32_t num = 0;
    bool operator==(const ToastData&) const = default;
};
using ToastList = std::vector<ToastData>;
