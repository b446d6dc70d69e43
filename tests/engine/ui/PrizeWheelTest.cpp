#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/backend/headless/HeadlessHost.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/PrizeWheel.h"

namespace engine {
namespace {

TEST(PrizeWheel, SectorRule) {
    const struct {
        double angle;
        int sector;
    } cases[] = {
        {0, 0},     {30, 0},    {30.5, 1},  {60, 1},   {90, 1},    {90.001, 2}, {150, 2},  {210, 3},
        {270, 4},   {270.5, 5}, {330, 5},   {330.5, 0}, {359.99, 0}, {360, 0},   {390, 0},  {390.5, 1},
        {-29.5, 0}, {-30, 5},   {-90, 4},   {-360, 0},  {-1e-12, 0}, {720 + 330.5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrizeWheel::SectorAt(c.angle), c.sector) << c.angle;
        const double n = PrizeWheel::NormalizeAngle(c.angle);
        EXPECT_GE(n, 0.0) << c.angle;
        EXPECT_LT(n, 360.0) << c.angle;
    }
    EXPECT_EQ(PrizeWheel::NormalizeAngle(std::nan("")), 0.0);
}

// A wheel with a stop button and its tap area in a scene of its own.
struct WheelWorld {
    AppConfig config() {
        AppConfig c;
        c.seed = 3;
        return c;
    }
    Application app{config()};
    HeadlessHost host{app};
    PrizeWheel* wheel = nullptr;
    Node* panel = nullptr;
    Node* stopButton = nullptr;
    std::vector<int> stops;
    std::vector<std::string> sounds;

    WheelWorld() {
        app.Scenes().Register("W", [this](Scene& s) {
            Node& root = s.Root().AddChild("Canvas");
            root.rect = {0, 0, 1080, 1920};
            Node& reel = root.AddChild("Reel");
            reel.rect = {90, 200, 900, 900};
            panel = &root.AddChild("Start");
            stopButton = &root.AddChild("Stop");
            stopButton->rect = {200, 1300, 600, 200};
            Node& tap = stopButton->AddChild("Tap");
            tap.rect = {0, 0, 600, 200};
            auto& button = tap.AddComponent<Button>();
            stopButton->SetActive(false);
            wheel = &root.AddComponent<PrizeWheel>();
            wheel->reel = &reel;
            wheel->stopButton = stopButton;
            wheel->stopTouchPanel = &button;
        });
        app.Scenes().LoadScene("W");
        host.Frame();
        wheel->InitialzeWheel(
            15.0f, 360.0f, 36.0f, [this](const PrizeWheel::ClipPtr&) { sounds.push_back("se"); },
            [this](const PrizeWheel::ClipPtr&) { sounds.push_back("loop"); }, [this] { sounds.push_back("stop-loop"); });
        wheel->OnStopped = [this](int k) { stops.push_back(k); };
    }

    // Spins, taps stop `afterSeconds` after the stop button shows, and runs to the report.
    int SpinAndStop(double afterSeconds) {
        wheel->StartSpin(panel);
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_TRUE(host.RunUntil([&] { return stopButton->ActiveInHierarchy(); }, 5.0));
        host.RunFor(afterSeconds);
        EXPECT_EQ(host.TapNode("Canvas/Stop/Tap"), HeadlessHost::TapResult::Tapped);
        const std::size_t before = stops.size();
        EXPECT_TRUE(host.RunUntil([&] { return stops.size() > before; }, 30.0));
        return stops.empty() ? -1 : stops.back();
    }
};

TEST(PrizeWheel, ASpinStopsOnTheMiddleOfTheSectorUnderThePointerAndReportsItOnce) {
    WheelWorld w;
    // Stopping is refused before the stop button shows.
    w.wheel->StartSpin(w.panel);
    w.host.RunFor(1.0);
    w.wheel->Stop();
    EXPECT_NE(w.wheel->GetState(), PrizeWheel::State::Stopping);
    EXPECT_TRUE(w.host.RunUntil([&] { return w.stopButton->ActiveInHierarchy(); }, 5.0));
    const double shownAt = w.app.GetTime().time;
    EXPECT_NEAR(shownAt, 2.5, 0.05);  // wind-up, then two seconds at full speed
    w.host.RunFor(0.3);
    ASSERT_EQ(w.host.TapNode("Canvas/Stop/Tap"), HeadlessHost::TapResult::Tapped);
    EXPECT_FALSE(w.stopButton->Child("Tap")->ActiveSelf());
    const double stopTap = w.app.GetTime().time;
    ASSERT_TRUE(w.host.RunUntil([&] { return !w.stops.empty(); }, 30.0));
    // 360 °/s slowing by 36 °/s²: ten seconds, then 0.7 s to settle and 1 s to report.
    EXPECT_NEAR(w.app.GetTime().time - stopTap, 11.7, 0.1);
    ASSERT_EQ(w.stops.size(), 1u);
    const int k = w.stops[0];
    EXPECT_EQ(k, w.wheel->WonSector());
    EXPECT_NEAR(w.wheel->Angle(), PrizeWheel::NormalizeAngle(60.0 * k), 1e-3);
    EXPECT_FLOAT_EQ(w.wheel->Speed(), 0.0f);
    w.host.RunFor(2.0);
    EXPECT_EQ(w.stops.size(), 1u);
    EXPECT_EQ(w.sounds, (std::vector<std::string>{"stop-loop"}));  // no clips set: only the loop's stop
    // A second spin waits for the win to be cleared.
    w.wheel->StartSpin(w.panel);
    EXPECT_EQ(w.wheel->GetState(), PrizeWheel::State::Won);
    w.wheel->CancelSectorWin();
    w.wheel->CancelSpin();
    EXPECT_EQ(w.wheel->GetState(), PrizeWheel::State::Ready);
    EXPECT_EQ(w.wheel->WonSector(), -1);
}

TEST(PrizeWheel, TheSameTapsLandOnTheSameSectorAndTheTimingDecides) {
    std::vector<int> landed;
    for (int run = 0; run < 2; ++run) {
        WheelWorld w;
        landed.push_back(w.SpinAndStop(0.5));
    }
    EXPECT_EQ(landed[0], landed[1]);
    // About 1800° from the tap to rest: a sixth of a second later moves the rest by 60°.
    WheelWorld w;
    EXPECT_NE(w.SpinAndStop(0.5 + 1.0 / 6.0), landed[0]);
}

}  // namespace
}  // namespace engine
