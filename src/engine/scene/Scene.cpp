#include "engine/scene/Scene.h"

namespace engine {

Scene::Scene(Application& app, std::string name) : app_(&app), name_(std::move(name)), root_(std::make_unique<Node>(name_)) {
    root_->scene_ = this;
}

Scene::~Scene() {
    // Stop every flow before any component goes, so none resumes on a dead object.
    root_->StopFlowsBelow();
    root_.reset();
}

}  // namespace engine
