#include "engine/scene/SceneManager.h"

#include "engine/ui/View.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Application.h"

namespace engine {

SceneManager::SceneManager(Application& app) : app_(app), kept_(std::make_unique<Scene>(app, "DontDestroyOnLoad")) {
    kept_->loaded_ = true;
}

SceneManager::~SceneManager() {
    // Later scenes go first; the kept objects last, as they outlive every scene.
    // Each scene leaves the list before it is destroyed, and the kept scene's
    // objects go while it is still in place, so what goes can still look
    // through the rest.
    while (!scenes_.empty()) {
        std::unique_ptr<Scene> gone = std::move(scenes_.back());
        scenes_.pop_back();
        gone.reset();
    }
    kept_->DestroyObjects();
    kept_.reset();
}

void SceneManager::Register(std::string name, Builder builder) { builders_[std::move(name)] = std::move(builder); }

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

void SceneManager::LoadScene(const std::string& name, LoadMode mode) {
    if (!IsRegistered(name)) throw std::invalid_argument("no scene named '" + name + "' is registered");
    pending_.push_back({Op::Load, name, mode});
}

void SceneManager::UnloadScene(const std::string& name) { pending_.push_back({Op::Unload, name, LoadMode::Additive}); }

void SceneManager::AddStartupHook(std::function<void()> hook) { hooks_.push_back(std::move(hook)); }

Scene* SceneManager::GetActiveScene() const {
    if (active_) return active_;
    return scenes_.empty() ? nullptr : scenes_.front().get();
}

Scene* SceneManager::GetScene(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    return out;
}

void SceneManager::KeepAcrossLoads(Node& node) {
    Scene* s = node.GetScene();
    if (!s || s == kept_.get()) return;
    // Only a direct child of a scene root can move; a deeper node moves with its root child.
    Node* top = &node;
    while (top->Parent() && top->Parent() != &s->Root()) top = top->Parent();
    if (!top->Parent()) return;
    kept_->Root().AdoptChild(top->DetachFromParent());
}

void SceneManager::ApplyPending() {
    if (!hooksRun_) {
        hooksRun_ = true;
        // What the hooks load comes before the first requested scene.
        auto requested = std::move(pending_);
        pending_.clear();
        auto hooks = std::move(hooks_);
        for (auto& h : hooks) h();
        pending_.insert(pending_.end(), requested.begin(), requested.end());
    }
    while (!pending_.empty()) {
        Op op = pending_.front();
        pending_.erase(pending_.begin());
        if (op.kind == Op::Load) DoLoad(op.name, op.mode);
        else DoUnload(op.name);
    }
}

void SceneManager::DoLoad(const std::string& name, LoadMode mode) {
    if (mode == LoadMode::Single) {
        active_ = nullptr;
        while (!scenes_.empty()) {
            std::unique_ptr<Scene> scene = std::move(scenes_.back());
            scenes_.pop_back();
            const std::string gone = scene->Name();
            scene.reset();
            if (observer) observer(gone, "unload");
        }
    }
    auto scene = std::make_unique<Scene>(app_, name);
    Scene& s = *scene;
    scenes_.push_back(std::move(scene));
    builders_.at(name)(s);
    ReportUnboundViews(s);
    s.loaded_ = true;
    if (mode == LoadMode::Single || !active_) active_ = &s;
    if (observer) observer(name, mode == LoadMode::Single ? "load" : "load-additive");
}

// A handle the builder left unbound would make its controller skip what it
// drives without a word: each one is a fault of the scene's set-up.
void SceneManager::ReportUnboundViews(Scene& s) {
    s.Root().Walk([&](Node& node) {
        for (const auto& c : node.Components()) {
            const auto* owner = dynamic_cast<const ViewOwner*>(c.get());
            if (!owner) continue;
            for (const std::string& handle : owner->GetView().Unbound())
                app_.ReportFault(s.Name() + ": the view on " + node.Path() + " left '" + handle + "' unbound");
        }
    });
}

void SceneManager::DoUnload(const std::string& name) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->Name() == name; });
    if (it == scenes_.end()) return;
    if (active_ == it->get()) active_ = nullptr;
    // Out of the list before it is destroyed: its objects may still look
    // through the loaded scenes as they go.
    std::unique_ptr<Scene> gone = std::move(*it);
    scenes_.erase(it);
    if (!active_ && !scenes_.empty()) active_ = scenes_.front().get();
    gone.reset();
    if (observer) observer(name, "unload");
}

}  // namespace engine
