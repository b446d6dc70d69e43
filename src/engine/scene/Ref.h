#pragma once
#include <cstddef>
#include <memory>

namespace engine {

// A pointer to a node or component held by another one (a button's image, a
// scroll view's content) that reads as none once its target has been
// destroyed, instead of dangling.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) life_ = target->LifeToken();
    }

    T* Get() const { return life_.expired() ? nullptr : target_; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

// The token a Ref watches; it dies with its owner.
class LifeTokenOwner {
public:
    std::weak_ptr<const void> LifeToken() const {
        if (!life_) life_ = std::make_shared<char>(0);
        return life_;
    }

private:
    mutable std::shared_ptr<const void> life_;
};

}  // namespace engine
