#include "engine/scene/Scene.h"

namespace engine {

Scene::Scene(Application& app, std::string name) : app_(&app), name_(std::move(name)), root_(std::make_unique<Node>(name_)) {
    root_->scene_ = this;
}

Scene::~Scene() {
    DestroyObjects();
    root_.reset();
}

void Scene::DestroyObjects() {
    // Stop every flow before any component goes, so none resumes on a dead object.
    root_->StopFlowsBelow();
    // The root stays in place meanwhile: what goes may still walk this scene.
    root_->DestroyChildren();
}

}  // namespace engine
