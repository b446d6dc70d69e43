// One headless frame of a scene with 200 nodes (images, labels, buttons,
// animators), beside a frame of an empty scene in the same run.
#include <benchmark/benchmark.h>

#include "engine/scene/Application.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

void Build(engine::Scene& s, int nodes) {
    auto& canvas = s.Root().AddChild("Canvas");
    for (int i = 0; i < nodes; ++i) {
        auto& n = canvas.AddChild("N" + std::to_string(i));
        n.rect = {float(i % 10) * 100, float(i / 10) * 90, 90, 80};
        n.AddComponent<engine::Image>(engine::Color{200, 100, 50, 255});
        if (i % 4 == 0) n.AddComponent<engine::Button>();
        if (i % 4 == 1) n.AddComponent<engine::Text>("テキスト" + std::to_string(i), 30);
        if (i % 4 == 2) n.AddComponent<engine::Animator>();
    }
}

void Frame(benchmark::State& state) {
    const int nodes = static_cast<int>(state.range(0));
    engine::Application app;
    app.Scenes().Register("S", [nodes](engine::Scene& s) { Build(s, nodes); });
    app.Scenes().LoadScene("S");
    app.Step(1.0f / 60);
    for (auto _ : state) app.Step(1.0f / 60);
    state.SetLabel(std::to_string(nodes) + " nodes");
}

BENCHMARK(Frame)->Arg(0)->Arg(200);

}  // namespace
