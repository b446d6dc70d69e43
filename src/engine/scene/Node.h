#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;

// One object of a scene: a name, a place in the tree, a rectangle on the
// canvas and its components.
class Node : public LifeTokenOwner {
public:
    explicit Node(std::string name);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // Slash-separated names from the scene root ("Canvas/Dialog/OK").
    std::string Path() const;

    Node* Parent() const { return parent_; }
    Scene* GetScene() const;
    Application* App() const;

    Node& AddChild(std::string name);
    Node& AdoptChild(std::unique_ptr<Node> child);
    // Takes this node out of its parent and hands it to the caller.
    std::unique_ptr<Node> DetachFromParent();
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    Node* Child(std::string_view name) const;
    // A path of child names below this node ("Dialog/OK"); none when any step is missing.
    Node* Find(std::string_view path) const;

    // Order among siblings: later siblings are drawn above earlier ones and
    // take the pointer first.
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    // Deactivating a node stops the flows of every component below it.
    void SetActive(bool active);

    // Layout, relative to the parent's top-left corner, in canvas units.
    Rect rect;
    float scale = 1.0f;        // about the rectangle's centre, multiplies down the tree
    float alpha = 1.0f;        // group alpha, multiplies down the tree
    float rotation = 0.0f;     // degrees, drawing only
    Vec2 offset;               // extra translation (animations, shakes)
    // Scene roots with a higher order are drawn above, and hit first.
    int sortingOrder = 0;

    Rect WorldRect() const;
    float WorldAlpha() const;
    float WorldScale() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->Destroyed()) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Destroys this node (and everything below it) at the end of the frame.
    void Destroy();
    bool Destroyed() const { return destroyed_; }

    // Walks this node and every node below it, parents first.
    template <class F>
    void Walk(F&& f) {
        f(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Walk(f);
    }

private:
    friend class Scene;
    friend class Application;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    void StopFlowsBelow();
    // Removes destroyed components and children; returns whether anything went.
    void Sweep();
    // Destroys every child, first to last.
    void DestroyChildren();

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on scene roots only
    bool active_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
