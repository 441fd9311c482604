#pragma once
// Heap allocations made by the whole program so far.
long long AllocCount();
