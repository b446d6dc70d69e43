#pragma once
#include <any>
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Application;

// A loaded scene: a name and a tree of nodes under one root.
class Scene {
public:
    Scene(Application& app, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    Node& Root() { return *root_; }
    const Node& Root() const { return *root_; }
    Application& App() const { return *app_; }
    // True once the scene's builder has finished.
    bool IsLoaded() const { return loaded_; }
    // The value the load that made this scene carried (empty when none):
    // what one screen hands to the next, read while the scene is built or
    // started. HandOverAs is null when the value is not a T.
    const std::any& HandOver() const { return handOver_; }
    template <class T>
    const T* HandOverAs() const {
        return std::any_cast<T>(&handOver_);
    }

    // A node by slash path from the root ("Canvas/Dialog"); the first name is a root child.
    Node* Find(std::string_view path) const { return root_->Find(path); }

private:
    friend class SceneManager;
    // Destroys every object of the scene, leaving its root.
    void DestroyObjects();
    Application* app_;
    std::string name_;
    std::unique_ptr<Node> root_;
    bool loaded_ = false;
    std::any handOver_;
};

}  // namespace engine
