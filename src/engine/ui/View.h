#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"

namespace engine {

class HandleBase;

// A screen's view: a struct of handles to the nodes and components its
// controller drives, bound by the view builder. The view knows its handles,
// so a test can tell every one was bound:
//
//   struct TitleView : engine::View {
//       engine::Handle<engine::Button> start{this, "start"};
//   };
//
// A view is not copied or moved (its handles point back at it); a controller
// holds its view as a member and the builder fills it in place.
class View {
public:
    View() = default;
    View(const View&) = delete;
    View& operator=(const View&) = delete;
    virtual ~View() = default;

    // The names of the handles the builder left unbound.
    std::vector<std::string> Unbound() const;
    const std::vector<const HandleBase*>& Handles() const { return handles_; }

private:
    friend class HandleBase;
    std::vector<const HandleBase*> handles_;
};

class HandleBase {
public:
    HandleBase(View* owner, const char* name) : name_(name) {
        if (owner) owner->handles_.push_back(this);
    }
    HandleBase(const HandleBase&) = delete;
    HandleBase& operator=(const HandleBase&) = delete;
    virtual ~HandleBase() = default;
    const char* Name() const { return name_; }
    virtual bool IsBound() const = 0;

private:
    const char* name_;
};

// A handle to a node (T = Node) or to a component of one; reads as none once
// its target is destroyed, like Ref.
template <class T>
class Handle : public HandleBase {
public:
    Handle(View* owner, const char* name) : HandleBase(owner, name) {}

    void Set(T* target) {
        ref_ = Ref<T>(target);
        bound_ = target != nullptr;
    }
    // Binds to the node itself, or to its component of type T.
    void BindFrom(Node& node) {
        if constexpr (std::is_same_v<T, Node>)
            Set(&node);
        else
            Set(node.GetComponent<T>());
    }
    bool IsBound() const override { return bound_; }

    T* Get() const { return ref_.Get(); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    Ref<T> ref_;
    bool bound_ = false;
};

// A list of handles of one kind (the slots of a digit row, the choice buttons).
template <class T>
class HandleList : public HandleBase {
public:
    HandleList(View* owner, const char* name) : HandleBase(owner, name) {}

    void Add(T* target) { items_.push_back(Ref<T>(target)); }
    void BindFrom(Node& node) {
        if constexpr (std::is_same_v<T, Node>)
            Add(&node);
        else
            Add(node.GetComponent<T>());
    }
    bool IsBound() const override {
        if (items_.empty()) return false;
        for (const auto& r : items_)
            if (!r.Get()) return false;
        return true;
    }
    std::size_t size() const { return items_.size(); }
    T* operator[](std::size_t i) const { return items_[i].Get(); }
    // Plain pointers, for the calls that take a row of nodes.
    std::vector<T*> Pointers() const {
        std::vector<T*> out;
        for (const auto& r : items_) out.push_back(r.Get());
        return out;
    }

private:
    std::vector<Ref<T>> items_;
};

// A component that drives a view (a screen's controller): lets tests reach
// the view of every controller in a scene.
class ViewOwner {
public:
    virtual ~ViewOwner() = default;
    virtual const View& GetView() const = 0;
};

inline std::vector<std::string> View::Unbound() const {
    std::vector<std::string> out;
    for (const HandleBase* h : handles_)
        if (!h->IsBound()) out.emplace_back(h->Name());
    return out;
}

}  // namespace engine
