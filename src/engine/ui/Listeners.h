#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A list of callbacks a control fires (a click, a new value). Listeners added
// or removed while it fires take effect from the next Invoke.
template <class... Args>
class Listeners {
public:
    using Callback = std::function<void(Args...)>;

    void AddListener(Callback callback) {
        if (callback) callbacks_.push_back(std::move(callback));
    }
    void RemoveAllListeners() { callbacks_.clear(); }
    std::size_t Count() const { return callbacks_.size(); }

    void Invoke(Args... args) const {
        const std::vector<Callback> snapshot = callbacks_;
        for (const auto& c : snapshot) c(args...);
    }

private:
    std::vector<Callback> callbacks_;
};

}  // namespace engine
