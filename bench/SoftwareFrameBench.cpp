// Frames drawn the way the capture draws them: SDL's software renderer on a
// 1080 × 1920 surface, with the game's own font. Each case reports the median
// and p99 frame time beside an empty frame E of the same renderer in the
// same run (the empty frames are interleaved with the measured ones, so a
// busy machine slows both alike), and as multiples of E.
//
//   RecordedPlay:   the title, the tap on start and the fade into the play
//                   (the scene change), the question reveal with the gauge
//                   running and the red warning on, three item icons, five
//                   right answers and the window that opens after them.
//   HomeWindowOpen: the home screen with its record window open and nothing
//                   changing.
//
// Counters: E_ms, median_ms, p99_ms, median_E, p99_E, over_budget_pct (frames
// over 16.7 ms), change_max_E (the slowest frame of the scene change),
// window_max_E (the slowest frame while the window opens), drawn_pct and
// draws_pct (share of frames that were drawn at all), drawn_median_E and
// drawn_p99_E (over the frames that were drawn), partial_max_diff (the
// largest channel difference between the output after frames drawn again in
// part and the same frame drawn whole: 0 to 2 is rounding).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/SceneNames.h"
#include "engine/audio/AudioServices.h"
#include "engine/backend/headless/HeadlessHost.h"
#include "engine/backend/headless/RecordingAudioDevice.h"
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/SdlPresenter.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "items/ItemData.h"
#include "quiz/QuizController.h"
#include "scenes/Game.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr double kBudgetMs = 1000.0 / 60.0;

engine::FontLibrary& Fonts() {
    static engine::FontLibrary fonts;
    return fonts;
}

// A software renderer on its own surface, as the capture makes one.
struct Surface {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<engine::SdlPresenter> presenter = std::make_unique<engine::SdlPresenter>(sdl, Fonts(), surface);
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface() {
        presenter.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

engine::AppConfig Config() {
    engine::AppConfig c;
    c.assetRoot = ZANBEL_ASSET_DIR;
    c.seed = 3;
    return c;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The largest channel difference between the output as presented (after
// many frames drawn again in part) and the same frame drawn whole.
double PartialRedrawError(const engine::Application& app, SDL_Surface* presented) {
    Surface whole;
    whole.presenter->Present(app, kWidth, kHeight);
    const auto* a = static_cast<const Uint8*>(presented->pixels);
    const auto* b = static_cast<const Uint8*>(whole.surface->pixels);
    int worst = 0;
    for (int i = 0; i < presented->pitch * kHeight; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// An empty scene presented by its own presenter on its own surface: every
// frame really drawn (cleared and presented), nothing on it.
class EmptyFrame {
public:
    EmptyFrame() {
        app_.Scenes().Register("Empty", [](engine::Scene&) {});
        app_.Scenes().LoadScene("Empty");
        app_.present = [this](engine::Application& a) {
            surface_.presenter->Invalidate();
            surface_.presenter->Present(a, kWidth, kHeight);
        };
        app_.Step(1.0f / 60.0f);
    }
    double Time() {
        const auto t0 = Clock::now();
        app_.Step(1.0f / 60.0f);
        return Ms(Clock::now() - t0);
    }

private:
    engine::Application app_{Config()};
    Surface surface_;
};

// Times every frame of a game driven on the headless host, with the
// software renderer presenting each frame, and an empty frame after each.
class Recorder {
public:
    explicit Recorder(engine::Application& app) : app_(app), host_(app) {
        app_.present = [this](engine::Application& a) {
            lastDrawn_ = surface_.presenter->Present(a, kWidth, kHeight);
            if (lastDrawn_) ++drawn_;
        };
    }
    // The measured frames that were drawn at all.
    std::vector<double> drawnFrames;
    engine::HeadlessHost& Host() { return host_; }
    // Measures the frames that `drive` steps (through the host).
    std::vector<double> Measure(const std::function<void()>& drive) {
        std::vector<double> frames;
        std::vector<double>* outer = measuring_;
        measuring_ = &frames;
        drive();
        measuring_ = outer;
        return frames;
    }
    // One host frame, timed when measuring.
    void Frame() {
        const auto t0 = Clock::now();
        lastDrawn_ = false;
        host_.Frame();
        const double ms = Ms(Clock::now() - t0);
        if (measuring_) {
            measuring_->push_back(ms);
            if (lastDrawn_) drawnFrames.push_back(ms);
            empties_.push_back(empty_.Time());
        }
        ++frames_;
    }
    void RunFor(double seconds) {
        const double end = app_.GetTime().time + seconds;
        while (app_.GetTime().time + 1e-6 < end && !app_.QuitRequested()) Frame();
    }
    bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
        const double end = app_.GetTime().time + maxSeconds;
        while (!done()) {
            if (app_.GetTime().time >= end) return false;
            Frame();
        }
        return true;
    }
    SDL_Surface* Output() const { return surface_.surface; }
    double EmptyMedian() const { return Percentile(empties_, 0.5); }
    long Drawn() const { return drawn_; }
    long Frames() const { return frames_; }
    void ResetCounts() { drawn_ = frames_ = 0; }

private:
    engine::Application& app_;
    engine::HeadlessHost host_;
    Surface surface_;
    EmptyFrame empty_;
    std::vector<double>* measuring_ = nullptr;
    std::vector<double> empties_;
    long drawn_ = 0, frames_ = 0;
    bool lastDrawn_ = false;
};

struct Game {
    engine::Application app{Config()};
    Game() {
        app.SetTextMetrics(Fonts(), Fonts().Bold());
        engine::InstallAudio(app, std::make_unique<engine::RecordingAudioDevice>(app.GetTime()));
        zanbel::InstallGame(app);
    }
};

zanbel::QuizController* Play(engine::Application& app) {
    engine::Scene* s = app.Scenes().GetScene(zanbel::SceneNames::Quiz);
    return s ? s->Root().GetComponent<zanbel::QuizController>() : nullptr;
}

void Report(benchmark::State& state, const std::vector<double>& frames, double e) {
    const double median = Percentile(frames, 0.5), p99 = Percentile(frames, 0.99);
    const auto over = std::count_if(frames.begin(), frames.end(), [](double f) { return f > kBudgetMs; });
    state.counters["E_ms"] = e;
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["median_E"] = median / e;
    state.counters["p99_E"] = p99 / e;
    state.counters["over_budget_pct"] = 100.0 * static_cast<double>(over) / static_cast<double>(frames.size());
    state.counters["frames"] = static_cast<double>(frames.size());
}

void RecordedPlay(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        engine::Application& app = game.app;
        Recorder rec(app);
        rec.Frame();
        for (const char* type : {"DecreaseDifficultyPlus", "DecreaseChoices", "SlowTimeSpeedPlus"}) {
            auto* items = zanbel::ItemData::Instance(app);
            items->Initialize();
            items->GetItem(std::string_view(type))->SetRemainingPlayNumber(1);
        }
        rec.RunFor(1.5);
        // The scene change: the tap on start, the fade out, the play's build, the fade in.
        std::vector<double> change = rec.Measure([&] {
            rec.Host().TapNode("Canvas/Content/StartButton");
            rec.RunUntil([&] { return Play(app) != nullptr; }, 5);
            rec.RunFor(1.0);
        });
        zanbel::QuizController* play = Play(app);
        rec.drawnFrames.clear();
        std::vector<double> window;
        std::vector<double> frames = rec.Measure([&] {
            bool warned = false;
            for (int answer = 0; answer < 5 && play; ++answer) {
                rec.RunUntil(
                    [&] {
                        // The red warning on, the gauge still running down slowly.
                        if (!warned && play->IsAnswerable()) {
                            play->Model().SetRemaining(play->Model().redFlashTime() - 0.5f);
                            warned = true;
                        }
                        if (warned) play->Model().SetRemaining(play->Model().remaningGameTime() + 0.9f / 60.0f);
                        return play->IsAnswerable();
                    },
                    10);
                for (engine::Node* n : play->AnswerTaps(true)) rec.Host().TapNode(n->Path());
            }
            auto shown = [&] {
                return rec.Host().IsShown("Canvas/ChanceWindow") || rec.Host().IsShown("Canvas/ResultWindow");
            };
            rec.RunUntil(shown, 20);
            window = rec.Measure([&] { rec.RunFor(0.5); });
            rec.RunFor(1.0);
        });
        frames.insert(frames.end(), window.begin(), window.end());
        state.counters["partial_max_diff"] = PartialRedrawError(app, rec.Output());
        const double e = rec.EmptyMedian();
        Report(state, frames, e);
        state.counters["drawn_median_E"] = Percentile(rec.drawnFrames, 0.5) / e;
        state.counters["drawn_p99_E"] = Percentile(rec.drawnFrames, 0.99) / e;
        state.counters["drawn_pct"] = 100.0 * static_cast<double>(rec.drawnFrames.size()) / static_cast<double>(frames.size());
        state.counters["change_max_E"] = *std::max_element(change.begin(), change.end()) / e;
        state.counters["change_max_ms"] = *std::max_element(change.begin(), change.end());
        state.counters["window_max_E"] = window.empty() ? 0 : *std::max_element(window.begin(), window.end()) / e;
        state.counters["window_median_E"] = Percentile(window, 0.5) / e;
    }
    state.SetLabel("1080x1920 software renderer");
}

void HomeWindowOpen(benchmark::State& state) {
    for (auto _ : state) {
        Game game;
        Recorder rec(game.app);
        rec.Frame();
        rec.RunFor(1.5);
        rec.Host().TapNode("Canvas/Content/RecordPanel");
        rec.RunFor(1.0);
        rec.ResetCounts();
        std::vector<double> frames = rec.Measure([&] { rec.RunFor(2.0); });
        Report(state, frames, rec.EmptyMedian());
        state.counters["partial_max_diff"] = PartialRedrawError(game.app, rec.Output());
        state.counters["draws_pct"] = 100.0 * static_cast<double>(rec.Drawn()) / static_cast<double>(rec.Frames());
    }
    state.SetLabel("1080x1920 software renderer");
}

BENCHMARK(RecordedPlay)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(HomeWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
