// One frame of the play at its busiest (a question being revealed, the
// countdown and gauge running, the red warning flashing, three item icons),
// update and draw, beside an empty frame in the same run.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/SceneNames.h"
#include "engine/audio/AudioServices.h"
#include "engine/backend/headless/HeadlessHost.h"
#include "engine/backend/headless/RecordingAudioDevice.h"
#include "engine/scene/Application.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/FontMetrics.h"
#include "items/ItemData.h"
#include "quiz/QuizController.h"
#include "scenes/Game.h"

namespace {

// Takes every draw call and does nothing, so the frame's own work is measured.
class NullRenderer final : public engine::Renderer {
public:
    void FillRect(const engine::Rect&, engine::Color) override { ++calls; }
    void DrawTexture(const engine::Texture&, const engine::Rect&, engine::Color, float) override { ++calls; }
    void DrawTexturePart(const engine::Texture&, const engine::Rect&, const engine::Rect&, engine::Color) override {
        ++calls;
    }
    void DrawText(std::string_view, float, engine::Vec2, engine::Color, bool) override { ++calls; }
    const engine::FontMetrics& Metrics() const override { return metrics; }
    void PushClip(const engine::Rect&) override {}
    void PopClip() override {}
    engine::FixedFontMetrics metrics;
    long calls = 0;
};

engine::AppConfig Config() {
    engine::AppConfig c;
    c.assetRoot = ZANBEL_ASSET_DIR;
    c.seed = 3;
    return c;
}

void PlayFrame(benchmark::State& state) {
    engine::Application app(Config());
    engine::InstallAudio(app, std::make_unique<engine::RecordingAudioDevice>(app.GetTime()));
    engine::HeadlessHost host(app);
    zanbel::InstallGame(app);
    host.Frame();
    for (const char* type : {"DecreaseDifficultyPlus", "DecreaseChoices", "SlowTimeSpeedPlus"}) {
        auto* items = zanbel::ItemData::Instance(app);
        items->Initialize();
        items->GetItem(std::string_view(type))->SetRemainingPlayNumber(1);
    }
    app.Scenes().LoadScene(zanbel::SceneNames::Quiz);
    host.Frame();
    auto* play = app.Scenes().GetScene(zanbel::SceneNames::Quiz)->Root().GetComponent<zanbel::QuizController>();
    host.RunUntil([&] { return play->IsAnswerable(); }, 10);
    play->Model().SetRemaining(play->Model().redFlashTime() - 0.5f);
    NullRenderer renderer;
    for (auto _ : state) {
        // Hold the play in its busiest moment: the warning on, the reveal running.
        play->Model().SetRemaining(play->Model().redFlashTime() - 0.5f);
        if (!play->Screen().reveal->IsRevealing()) play->Screen().reveal->Replay();
        app.Step(1.0f / 60.0f);
        app.Draw(renderer);
    }
    state.counters["draws/frame"] = static_cast<double>(renderer.calls) / static_cast<double>(state.iterations());
    state.SetLabel("busiest play frame");
}

void EmptyFrame(benchmark::State& state) {
    engine::Application app(Config());
    app.Scenes().Register("Empty", [](engine::Scene&) {});
    app.Scenes().LoadScene("Empty");
    app.Step(1.0f / 60.0f);
    NullRenderer renderer;
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
        app.Draw(renderer);
    }
    state.SetLabel("empty frame");
}

BENCHMARK(EmptyFrame);
BENCHMARK(PlayFrame);

}  // namespace
