// The gallery scene in the whole game on the headless host, on the shipped
// rank files: rank 2 has 15 achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../app/PersistentWorld.h"
#include "common/SceneNames.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "result/AchievementDataManager.h"
#include "result/IllustrationController.h"

namespace zanbel::testing {
namespace {

// Brings the whole game to the gallery scene. Enter() fills the store, hands the rank to the
// achievement manager and only then loads the scene; the other helpers read what the gallery
// shows. Panels are indexed from 0 and achievements numbered from 1, so panel[1] belongs to
// achievement 2.
struct GalleryWorld {
    PersistentWorld w{PersistentWorld::Start::Game};

    // Rank `now` of `max`; the runs fill achievement 2 of rank 2 (18 needed),
    // achievement 3 (5 picture questions) stays short.
    IllustrationController& Enter(int now, int max) {
        // Reached from the home screen once it has set the stored data up.
        w.Host().RunFor(1.0);
        auto& store = w.App().Store();
        store.SetInt("AchievementMaxNumber", max);
        store.SetInt("ContinuousCorrectAnswerCount", 18);
        store.SetInt("ImageQuizCorrect", 1);
        store.SetString("No1_illust", "true");
        // `now` is the rank to look at and goes to the manager, while `max` is the highest rank
        // reached and goes to the store.
        AchievementDataManager::Instance(w.App())->SetAchievementData(now);
        // Saves the set-up's own changes, so that a later PendingChanges() tells about the
        // gallery's writes.
        store.Save();
        w.App().Scenes().LoadScene(SceneNames::Illustration);
        w.Host().Frame();
        return Controller();
    }
    IllustrationController& Controller() {
        return *w.App().Scenes().GetScene(SceneNames::Illustration)->Root().GetComponent<IllustrationController>();
    }
    float PanelAlpha(IllustrationController& c, std::size_t k) {
        engine::Node* p = c.panel[k];
        // A missing or inactive panel counts as fully transparent, so a test need not know how a
        // panel was removed.
        if (!p || !p->ActiveInHierarchy()) return 0.0f;
        // The node and its face can both be faded; what is seen is the product.
        return p->alpha * p->Find("Face")->GetComponent<engine::Image>()->Alpha();
    }
    int TitleLoads() { return static_cast<int>(std::count(w.events.begin(), w.events.end(), "load Title")); }
};

TEST(Gallery, ALowerRankShowsTheWholePictureWithoutAnimation) {
    GalleryWorld g;
    auto& c = g.Enter(1, 2);
    ASSERT_EQ(c.panel.size(), 15u);
    g.w.Host().RunFor(2.0);
    for (std::size_t k = 0; k < c.panel.size(); ++k) EXPECT_EQ(g.PanelAlpha(c, k), 0.0f) << k;
    // The counter of 18 would fill achievement 2 at rank 2, so a stored "true" here would come
    // from the wrong rank.
    EXPECT_EQ(g.w.App().Store().GetString("No2_illust"), "false") << "a lower rank stores nothing";
    EXPECT_TRUE(c.view.picture->sprite) << "illust/1";
}

TEST(Gallery, AtTheHighestRankFullAchievementsLiftTheirPanelsAfterASecondAndAreStoredAtOnce) {
    GalleryWorld g;
    auto& c = g.Enter(2, 2);
    ASSERT_EQ(c.panel.size(), 15u);
    EXPECT_EQ(g.PanelAlpha(c, 0), 0.0f) << "removed on an earlier visit";
    EXPECT_EQ(g.PanelAlpha(c, 1), 1.0f);
    // 0.9 seconds and then 0.2 more put the checks on either side of the one-second delay.
    g.w.Host().RunFor(0.9);
    EXPECT_EQ(g.PanelAlpha(c, 1), 1.0f) << "not before the second";
    EXPECT_EQ(g.w.App().Store().GetString("No2_illust"), "false");
    g.w.Host().RunFor(0.2);
    auto* animator = c.panel[1]->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->IsPlaying("illustrationPanel"));
    EXPECT_EQ(g.w.App().Store().GetString("No2_illust"), "true");
    EXPECT_EQ(g.w.App().Store().PendingChanges(), 0u) << "stored at once";
    EXPECT_EQ(g.w.App().Store().GetString("No3_illust"), "false");
    g.w.Host().RunFor(1.0);
    EXPECT_EQ(g.PanelAlpha(c, 1), 0.0f);
    EXPECT_EQ(g.PanelAlpha(c, 2), 1.0f) << "achievement 3 is not full";
    // A panel already marked in the store stays away without playing its animation again.
    EXPECT_FALSE(c.panel[0]->GetComponent<engine::Animator>()->IsPlaying("illustrationPanel"));
}

TEST(Gallery, TheWayBackWaitsForTheSwipeAndIsTakenOnce) {
    GalleryWorld g;
    auto& c = g.Enter(2, 2);
    g.w.Host().RunFor(1.0);
    const int before = g.TitleLoads();
    auto& host = g.w.Host();
    ASSERT_EQ(host.PressNode("Canvas/Content/Frame/Picture"), engine::HeadlessHost::TapResult::Tapped);
    // The pointer stays down after the drag, so the swipe is still open and swipechecker is 0
    // until the release below.
    host.DragPointer(-300, 0);
    EXPECT_EQ(c.swipechecker, 0);
    // Both ways back are tried, the device's button and the method itself; neither may be
    // remembered and carried out after the release.
    host.PressBack();
    c.BackTitle();
    host.RunFor(1.5);
    EXPECT_EQ(g.w.ActiveScene(), SceneNames::Illustration) << "no way back during a swipe";
    host.ReleasePointer();
    EXPECT_EQ(c.swipechecker, 1);
    // Two requests in a row must load the title once.
    host.TapNode("Canvas/Content/Back");
    host.PressBack();
    host.RunUntil([&] { return g.w.ActiveScene() == SceneNames::Title; }, 5.0);
    // Leaves time for a second load to show up in the events before they are counted.
    host.RunFor(1.0);
    EXPECT_EQ(g.TitleLoads(), before + 1);
}

}  // namespace
}  // namespace zanbel::testing
