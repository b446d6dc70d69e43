/*
 * Tests that the managers shared by the scenes exist exactly once and outlive scene changes. The
 * tests drive a headless world by tapping nodes by path and running simulated time, then count
 * live components across the roots and read the world's log of scene loads. They cover a round
 * trip from title to play and back, a repeated request while the scene is still loaded, and the
 * two overlays, one for fading and one for connecting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PersistentWorld.h"
#include "app/ConnectingManagement.h"
#include "engine/scene/Node.h"
#include "items/ItemData.h"
#include "quiz/QuizData.h"
#include "quiz/ResultQuizData.h"
#include "app/SoundData.h"
#include "result/AchievementDataManager.h"
#include "app/NumberImages.h"
#include "result/TitleName.h"

namespace zanbel {
namespace {

using testing::PersistentWorld;

// Counts by walking the node trees rather than asking Instance, which returns a single object and
// so could not reveal a duplicate. The dynamic_cast also counts types derived from T.
template <class T>
int LiveCount(engine::Application& app) {
    int n = 0;
    app.ForEachRoot([&](engine::Node& root) {
        root.Walk([&](engine::Node& node) {
            // A component marked destroyed can still be in its node's list, so it is skipped here.
            for (const auto& c : node.Components())
                if (!c->Destroyed() && dynamic_cast<T*>(c.get())) ++n;
        });
    });
    return n;
}

// Three conditions together: one live T, reachable through Instance, and owned by the kept scene,
// so that replacing the active scene leaves it in place. A failed ASSERT_NE leaves only this
// helper, and the caller goes on to the other managers.
template <class T>
void ExpectOne(engine::Application& app, const char* name) {
    EXPECT_EQ(LiveCount<T>(app), 1) << name;
    T* instance = T::Instance(app);
    ASSERT_NE(instance, nullptr) << name;
    EXPECT_EQ(instance->GetNode().GetScene(), &app.Scenes().KeptScene()) << name << " lives in the kept objects";
}

void ExpectOneOfEachManager(engine::Application& app) {
    ExpectOne<FadeManagement>(app, "FadeManagement");
    ExpectOne<SoundManager>(app, "SoundManager");
    ExpectOne<SoundData>(app, "SoundData");
    ExpectOne<NumberImages>(app, "NumberImages");
    ExpectOne<ConnectingManagement>(app, "ConnectingManagement");
    ExpectOne<QuizData>(app, "QuizData");
    ExpectOne<ResultQuizData>(app, "ResultQuizData");
    ExpectOne<TitleName>(app, "TitleName");
    ExpectOne<AchievementDataManager>(app, "AchievementDataManager");
    ExpectOne<ItemData>(app, "ItemData");
    // The loader component is only counted; where it lives is not checked.
    EXPECT_EQ(LiveCount<Persistent>(app), 1);
}

TEST(PersistentScene, TheGameKeepsOneOfEachManagerFromTitleToPlayAndBack) {
    PersistentWorld w(PersistentWorld::Start::Game);
    ASSERT_EQ(w.ActiveScene(), "Title");
    ExpectOneOfEachManager(w.App());
    // The start: "Persistent" first, then the title replaces everything but the kept objects.
    EXPECT_EQ(w.events, (std::vector<std::string>{"load-additive Persistent", "unload Persistent", "load Title"}));
    // The home screen takes taps once it is set up and its touch lock has passed.
    w.Host().RunFor(1.0);

    ASSERT_EQ(w.Host().TapNode("Canvas/Content/StartButton"), engine::HeadlessHost::TapResult::Tapped);
    ASSERT_TRUE(w.Host().RunUntil([&] { return w.ActiveScene() == "Quiz"; }, 3.0));
    // Retire from the first question.
    w.Host().RunFor(3.0);
    ASSERT_EQ(w.Host().TapNode("Canvas/Main/Play/Tools/Retire"), engine::HeadlessHost::TapResult::Tapped);
    // Confirm is tapped with no frames run in between by the test, so the window has to take taps
    // as soon as the Retire tap returns.
    ASSERT_EQ(w.Host().TapNode("Canvas/RetireWindow/Panel/Content/Buttons/Confirm"),
              engine::HeadlessHost::TapResult::Tapped);
    ASSERT_TRUE(w.Host().RunUntil([&] { return w.ActiveScene() == "Title"; }, 3.0));
    w.Host().RunFor(0.5);
    ExpectOneOfEachManager(w.App());
    // The log covers the whole round trip, so a second load on the way back to the title would
    // raise this count to 2.
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "load-additive Persistent"), 1);

    // Asking again at any later time loads nothing.
    Persistent::LoadPersistentSceneAdditive(w.App());
    // Runs a frame before counting, so that a load which only takes effect on the next frame would
    // show up.
    w.Host().Frame();
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "load-additive Persistent"), 1);
    ExpectOneOfEachManager(w.App());
}

TEST(PersistentScene, IsNotLoadedAgainWhileItsSceneIsStillLoaded) {
    // Started additively next to another scene: no single-mode load has
    // happened yet, so the scene itself is still among the loaded ones.
    PersistentWorld w(PersistentWorld::Start::Nothing);
    w.App().Scenes().LoadScene("A", engine::SceneManager::LoadMode::Additive);
    w.Host().Frame();
    // Precondition of this test: loading A must have brought Persistent in as well, and it must
    // still be loaded when the second request is made.
    ASSERT_NE(w.App().Scenes().GetScene("Persistent"), nullptr);
    Persistent::LoadPersistentSceneAdditive(w.App());
    w.Host().Frame();
    EXPECT_EQ(std::count(w.events.begin(), w.events.end(), "load-additive Persistent"), 1);
    EXPECT_EQ(LiveCount<FadeManagement>(w.App()), 1);
}

TEST(PersistentScene, TheFadeOverlayIsDrawnAndHitAboveEveryScreen) {
    PersistentWorld w(PersistentWorld::Start::Game);
    // The title uncovered itself: its start panel takes the tap.
    w.Host().RunFor(1.0);
    EXPECT_EQ(w.Host().TapNode("Canvas/Content/StartButton"), engine::HeadlessHost::TapResult::Tapped);
    // While the fade covers the screen, a second tap hits the overlay.
    w.Host().RunFor(0.1);
    EXPECT_EQ(w.Host().TapNode("Canvas/Content/StartButton"), engine::HeadlessHost::TapResult::Blocked);
    engine::Node* hit = w.App().HitTest({540, 960});
    ASSERT_NE(hit, nullptr);
    // Blocked only says that something else took the tap; this pins it to the fade's own canvas.
    EXPECT_EQ(hit, FadeManagement::Instance(w.App())->canvas);
}

TEST(PersistentScene, TheConnectingOverlayStartsHiddenAndStaysShownWhenShownTwice) {
    PersistentWorld w;
    auto& connecting = *ConnectingManagement::Instance(w.App());
    EXPECT_FALSE(connecting.IsShowingConnectingWindow());
    connecting.ShowConnectingWindow();
    connecting.ShowConnectingWindow();
    w.Host().Frame();
    EXPECT_TRUE(connecting.IsShowingConnectingWindow());
    // One end undoes both shows: the calls are not counted, and the window is hidden at once,
    // without a frame.
    connecting.EndConnectingWindow();
    EXPECT_FALSE(connecting.IsShowingConnectingWindow());
}

}  // namespace
}  // namespace zanbel
