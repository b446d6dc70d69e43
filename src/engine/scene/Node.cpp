#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Components go first so that their OnDestroy still sees the children.
    // As in Component::Destroy, their flows stop first, while the whole
    // component is still there for the frames' locals to let go of.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.destroyed_) {
            c.StopAllFlows();
            c.destroyed_ = true;
            c.OnDestroy();
        }
    }
    // One at a time and out of the list first: a destructor that looks at
    // this node (or walks the whole scene) finds no empty slots.
    while (!components_.empty()) {
        std::unique_ptr<Component> c = std::move(components_.front());
        components_.erase(components_.begin());
        c.reset();
    }
    DestroyChildren();
}

void Node::DestroyChildren() {
    // In order, each taken out of the list before it goes, so that an
    // OnDestroy walking the tree meets only live nodes.
    while (!children_.empty()) {
        std::unique_ptr<Node> child = std::move(children_.front());
        children_.erase(children_.begin());
        child.reset();
    }
}

std::string Node::Path() const {
    if (!parent_) return {};
    std::string up = parent_->Path();
    return up.empty() ? name_ : up + "/" + name_;
}

Scene* Node::GetScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

Application* Node::App() const {
    Scene* s = GetScene();
    return s ? &s->App() : nullptr;
}

Node& Node::AddChild(std::string name) { return AdoptChild(std::make_unique<Node>(std::move(name))); }

Node& Node::AdoptChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

std::unique_ptr<Node> Node::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    sib.erase(it);
    parent_ = nullptr;
    return self;
}

Node* Node::Child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name && !c->destroyed_) return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        n = n->Child(step);
        if (!n) return nullptr;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(n);
}

std::size_t Node::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    std::size_t from = SiblingIndex();
    index = std::min(index, sib.size() - 1);
    auto self = std::move(sib[from]);
    sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(from));
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size() - 1);
}

void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_ || n->destroyed_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    if (active) return;
    StopFlowsBelow();
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component& c = *components_[i]; c.Enabled() && !c.Destroyed()) c.OnHidden();
}

void Node::StopFlowsBelow() {
    Walk([](Node& n) {
        for (auto& c : n.components_) c->StopAllFlows();
    });
}

Rect Node::WorldRect() const {
    // In the parent's units: the rectangle scaled about its own centre.
    const Rect r{rect.x + offset.x + rect.w * (1.0f - scale) * 0.5f, rect.y + offset.y + rect.h * (1.0f - scale) * 0.5f,
                 rect.w * scale, rect.h * scale};
    if (!parent_) return r;
    // The parent's units are its own rectangle as drawn: position and size
    // inside it scale with it, so what it holds shrinks towards its centre too.
    const Rect p = parent_->WorldRect();
    const float ps = parent_->WorldScale();
    return {p.x + r.x * ps, p.y + r.y * ps, r.w * ps, r.h * ps};
}

float Node::WorldAlpha() const {
    float a = alpha;
    for (const Node* n = parent_; n; n = n->parent_) a *= n->alpha;
    return a;
}

float Node::WorldScale() const {
    float s = scale;
    for (const Node* n = parent_; n; n = n->parent_) s *= n->scale;
    return s;
}

void Node::Attach(std::unique_ptr<Component> c) {
    c->node_ = this;
    components_.push_back(std::move(c));
    components_.back()->Awake();
}

void Node::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    StopFlowsBelow();
}

void Node::Sweep() {
    // What goes is first taken out of its list and only then destroyed: its
    // destructors (and the OnDestroy of the components of a node that goes)
    // may look through the tree, add nodes or destroy others.
    for (std::size_t i = 0; i < components_.size();) {
        if (components_[i]->destroyed_) {
            std::unique_ptr<Component> gone = std::move(components_[i]);
            components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(i));
            gone.reset();
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i < children_.size();) {
        if (children_[i]->destroyed_) {
            std::unique_ptr<Node> gone = std::move(children_[i]);
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
            gone.reset();
        } else {
            ++i;
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Sweep();
}

}  // namespace engine
