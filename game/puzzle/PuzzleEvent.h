#pragma once
// An ordered list of subscribers, called in subscription order. A subscriber may unsubscribe
// (itself or others) while the event runs; those removed are not called afterwards.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class PuzzleEvent {
public:
    using Handler = std::function<void(Args...)>;
    int Subscribe(Handler h) {
        auto e = std::make_shared<Entry>();
        e->id = nextId_++;
        e->fn = std::move(h);
        list_.push_back(e);
        return e->id;
    }
    void Unsubscribe(int id) {
        for (size_t i = 0; i < list_.size(); ++i)
            if (list_[i]->id == id) {
                list_[i]->alive = false;
                list_.erase(list_.begin() + static_cast<long>(i));
                return;
            }
    }
    void Invoke(Args... args) const {
        const auto snapshot = list_;  // handlers may change the list; entries stay alive meanwhile
        for (const auto& e : snapshot)
            if (e->alive && e->fn) e->fn(args...);
    }

private:
    struct Entry {
        int id = 0;
        bool alive = true;
        Handler fn;
    };
    std::vector<std::shared_ptr<Entry>> list_;
    int nextId_ = 1;
};
