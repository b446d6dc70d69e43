#pragma once
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace zanbel {

// Builds a screen's scene: the controller on the scene root, its view
// declared below it and bound, then the controller wires what it listens to.
// Register it by name: scenes.Register(SceneNames::Title, BuildScreen<TitleController>).
template <class Controller>
void BuildScreen(engine::Scene& scene) {
    auto& controller = scene.Root().AddComponent<Controller>();
    // A controller that keeps its view to itself builds it through BuildView.
    if constexpr (requires { controller.BuildView(scene.Root()); })
        controller.BuildView(scene.Root());
    else
        Controller::View::Build(scene.Root(), controller.view);
    controller.OnViewBuilt();
}

}  // namespace zanbel
