#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Components go first so that their OnDestroy still sees the children.
    for (auto& c : components_) {
        if (!c->destroyed_) {
            c->destroyed_ = true;
            c->OnDestroy();
        }
    }
    components_.clear();
    children_.clear();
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
    if (!active) StopFlowsBelow();
}

void Node::StopFlowsBelow() {
    Walk([](Node& n) {
        for (auto& c : n.components_) c->StopAllFlows();
    });
}

Rect Node::WorldRect() const {
    Rect r = rect;
    r.x += offset.x;
    r.y += offset.y;
    if (parent_) {
        Rect p = parent_->WorldRect();
        r.x += p.x;
        r.y += p.y;
    }
    float s = WorldScale();
    if (s != 1.0f) {
        Vec2 c = r.Center();
        r.w *= s;
        r.h *= s;
        r.x = c.x - r.w * 0.5f;
        r.y = c.y - r.h * 0.5f;
    }
    return r;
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
    for (auto it = components_.begin(); it != components_.end();) {
        if ((*it)->destroyed_) {
            it = components_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(children_, [](const auto& c) { return c->destroyed_; });
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Sweep();
}

}  // namespace engine
