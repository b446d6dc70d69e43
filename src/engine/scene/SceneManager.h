#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

// Scenes by name with a builder each. Loads and unloads are requested at any
// time and applied between frames, so a controller may leave its own scene.
class SceneManager {
public:
    enum class LoadMode { Single, Additive };
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Application& app);
    ~SceneManager();

    void Register(std::string name, Builder builder);
    bool IsRegistered(const std::string& name) const;
    // Every registered scene name, sorted.
    std::vector<std::string> RegisteredNames() const;

    void LoadScene(const std::string& name, LoadMode mode = LoadMode::Single);
    void UnloadScene(const std::string& name);
    // Runs once, before the first requested scene is loaded.
    void AddStartupHook(std::function<void()> hook);

    // The scene that the last single load made, or the first loaded one.
    Scene* GetActiveScene() const;
    Scene* GetScene(const std::string& name) const;
    // Loaded scenes in load order.
    std::vector<Scene*> LoadedScenes() const;
    // Objects kept across single loads live here.
    Scene& KeptScene() { return *kept_; }
    // Moves a root object of a loaded scene into the kept scene.
    void KeepAcrossLoads(Node& node);

    bool HasPendingWork() const { return !pending_.empty() || !hooksRun_; }
    // Applies the requested loads and unloads in order. Called by the frame loop.
    void ApplyPending();

    // Called after each load and unload: (scene name, "load"/"load-additive"/"unload").
    std::function<void(const std::string&, const char*)> observer;

private:
    struct Op {
        enum Kind { Load, Unload } kind;
        std::string name;
        LoadMode mode;
    };
    void DoLoad(const std::string& name, LoadMode mode);
    void DoUnload(const std::string& name);

    void ReportUnboundViews(Scene& s);
    Application& app_;
    std::map<std::string, Builder> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::vector<Op> pending_;
    std::vector<std::function<void()>> hooks_;
    bool hooksRun_ = false;
};

}  // namespace engine
