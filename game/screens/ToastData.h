#pragma once
// One reward shown by the reward toasts: a gain or a loss of `num` of item `goodId`
// (0 gold, 1 hint, 2 bomb, 3 refresh).
#include <vector>

struct ToastData {
    bool isAdd = true;
    int goodId = 0;
    int num = 0;
};
using ToastList = std::vector<ToastData>;
