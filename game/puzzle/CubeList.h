#pragma once
// The controller's list of live cubes, `allCubes`: a vector that counts its changes, so that the
// board that mirrors it knows in O(1) when to take its pieces again.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"

class Cube;

class CubeList {
public:
    using value_type = fx::Weak<Cube>;
    using const_iterator = std::vector<value_type>::const_iterator;

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const value_type& operator[](size_t i) const { return items_[i]; }
    const value_type& front() const { return items_.front(); }
    const value_type& back() const { return items_.back(); }
    const std::vector<value_type>& items() const { return items_; }
    operator const std::vector<value_type>&() const { return items_; }  // NOLINT: a copy for GetAllCubes

    void clear() {
        items_.clear();
        ++generation_;
    }
    template <class... A>
    void emplace_back(A&&... a) {
        items_.emplace_back(std::forward<A>(a)...);
        ++generation_;
    }
    void push_back(value_type w) { emplace_back(std::move(w)); }
    template <class P>
    void removeIf(P&& pred) {
        size_t out = 0;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (pred(items_[i])) continue;
            if (out != i) items_[out] = std::move(items_[i]);
            ++out;
        }
        items_.resize(out);
        ++generation_;
    }
    uint64_t generation() const { return generation_; }

private:
    std::vector<value_type> items_;
    uint64_t generation_ = 0;
};

