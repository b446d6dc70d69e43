/*
 * Drives the black fade overlay and checks it against the master volume, the music and the loaded
 * scene. Most tests begin with ReadyToFade, start a fade and let WatchMaster step frames until the
 * target scene is active. What they compare is when the volume moved, in what order scenes were
 * loaded, and whether the overlay still covers the screen. The last test awaits the fades from a
 * component's own flow, without a scene change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PersistentWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "common/SaveDataKey.h"

namespace zanbel {
namespace {

using testing::PersistentWorld;

constexpr float kMax = -5.0f;  // the sound manager's maximum master volume

struct Change {
    double at;
    float volume;
};

// Steps frames until `done` holds (at most `seconds`), writing down every
// change of the master volume with the time it was seen.
template <class Done>
std::vector<Change> WatchMaster(PersistentWorld& w, Done done, double seconds = 5.0) {
    std::vector<Change> changes;
    float last = w.Master();
    const double end = w.Now() + seconds;
    // The condition is tested before each frame, so a change made in the very frame that fulfils
    // it is still written down. Running out of time ends the loop in the same way, which is why
    // callers check the scene again afterwards.
    while (!done() && w.Now() < end) {
        w.Host().Frame();
        if (w.Master() != last) {
            last = w.Master();
            changes.push_back({w.Now(), last});
        }
    }
    return changes;
}

// A world in scene "A", uncovered, at full volume, with the music on and playing.
void ReadyToFade(PersistentWorld& w) {
    w.App().Store().SetInt(SaveDataKey::BGMFlg, 1);
    w.App().Store().SetInt(SaveDataKey::SEFlg, 1);
    // Uncovers the screen and puts the master volume back to its maximum, the starting point for
    // the steps measured later.
    w.Fade().ResetFadeWindow();
    w.Sound().PlayBGMSound(w.Clip("Sounds/BGM/TitleBGM1"), 0.0f);
    w.Host().Frame();
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(w.Sound().audioSourceBGM->IsPlaying());
    ASSERT_FLOAT_EQ(w.Master(), kMax);
}

TEST(FadeManagement, FadeOutWithSceneLowersTheVolumeStepByStepThenLoadsUnderABlackScreen) {
    PersistentWorld w;
    ReadyToFade(w);
    const double start = w.Now();
    w.Fade().FadeOutWithScene("B");
    EXPECT_TRUE(w.Fade().IsCovering());

    auto changes = WatchMaster(w, [&] { return w.ActiveScene() == "B"; });
    ASSERT_EQ(w.ActiveScene(), "B");
    // 10, 22, 34 … dB below the start, one step every 0.1 s after a 0.3 s wait,
    // for as long as the 0.5 s animation runs.
    ASSERT_GE(changes.size(), 3u);
    // With kMax at -5 the expected volumes are -15, -27, -39 and so on. At least three steps fit,
    // at about 0.3, 0.4 and 0.5 s.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_FLOAT_EQ(changes[i].volume, kMax - (10.0f + 12.0f * static_cast<float>(i))) << i;
        if (i > 0) {
            EXPECT_NEAR(changes[i].at - changes[i - 1].at, 0.1, 0.02) << i;
        }
    }
    EXPECT_NEAR(changes.front().at - start, 0.3, 0.02);
    EXPECT_EQ(w.events.back(), "load B");

    // The new scene starts black with the volume still lowered and no music,
    // until it asks for the fade-in.
    const float lowered = changes.back().volume;
    w.Host().RunFor(1.0);
    EXPECT_TRUE(w.Fade().IsCovering());
    EXPECT_FLOAT_EQ(w.Master(), lowered);
    EXPECT_FALSE(w.Sound().audioSourceBGM->IsPlaying());
    auto* black = w.Fade().canvas->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(black->Alpha(), 1.0f);

    w.Fade().FadeIn();
    // At 0.3 s the fade-in is still running; 0.4 s later it has ended, and the volume has come
    // back with it.
    w.Host().RunFor(0.3);
    EXPECT_TRUE(w.Fade().IsCovering());
    EXPECT_FLOAT_EQ(w.Master(), lowered) << "the volume comes back at the end of the fade-in";
    w.Host().RunFor(0.4);
    EXPECT_FALSE(w.Fade().IsCovering());
    EXPECT_FLOAT_EQ(w.Master(), kMax);
}

TEST(FadeManagement, SceneChangingFadesWaitAtLeastThreeTenthsOfASecondWithAShortAnimation) {
    struct Case {
        const char* name;
        void (FadeManagement::*fade)(std::string);
    } cases[] = {
        {"FadeOutWithScene", &FadeManagement::FadeOutWithScene},
        {"FadeOutWithSceneContinueBgm", &FadeManagement::FadeOutWithSceneContinueBgm},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PersistentWorld w;
        ReadyToFade(w);
        // An animation of 0.1 s has long ended when the wait is over.
        engine::Animator::State quick = *w.Fade().animator->FindState(FadeManagement::FadeOutState);
        // The state is copied, changed and handed back to the animator. The last key of each track
        // moves along with the duration, so that the tracks still reach their final value within
        // the shorter animation.
        quick.duration = 0.1f;
        for (auto& track : quick.tracks) track.keys.back().time = 0.1f;
        w.Fade().animator->AddState(quick);

        const double start = w.Now();
        (w.Fade().*c.fade)("B");
        // Negative until scene "B" is first seen active. The condition itself notes the time,
        // before another frame can move the clock on.
        double loadedAt = -1;
        auto changes = WatchMaster(w, [&] {
            if (loadedAt < 0 && w.ActiveScene() == "B") loadedAt = w.Now();
            return loadedAt >= 0;
        });
        ASSERT_GE(loadedAt, 0);
        // The small allowance is for rounding in the summed frame times.
        EXPECT_GE(loadedAt - start, 0.3 - 1e-6);
        EXPECT_LT(loadedAt - start, 0.4);
        EXPECT_TRUE(changes.empty()) << "the animation ended before the first volume step";
    }
}

TEST(FadeManagement, ContinueBgmFadeLeavesTheMasterVolumeAndTheMusicAlone) {
    PersistentWorld w;
    ReadyToFade(w);
    // ReadyToFade has already started the music; dropping those calls leaves just what happens
    // from the fade on.
    w.Device().ClearCalls();
    w.Fade().FadeOutWithSceneContinueBgm("B");
    auto changes = WatchMaster(w, [&] { return w.ActiveScene() == "B"; });
    ASSERT_EQ(w.ActiveScene(), "B");
    w.Host().RunFor(0.5);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(w.Master(), kMax);
    EXPECT_TRUE(w.Sound().audioSourceBGM->IsPlaying());
    for (const auto& call : w.Device().Calls()) {
        // With position 0, rfind can match only at the very beginning, so this tests for a prefix.
        EXPECT_EQ(call.rfind("stop", 0), std::string::npos) << call;
        EXPECT_EQ(call.rfind("start", 0), std::string::npos) << call << ": the music must not restart";
    }
}

TEST(FadeManagement, FadeOutWithSceneAndAdsStopsAllSoundAndGoesBackToTitle) {
    PersistentWorld w;
    ReadyToFade(w);
    // Moves to "B" first, so that going back to the title is a real scene change; clearing the
    // events afterwards leaves just the ones the fade causes.
    w.App().Scenes().LoadScene("B");
    w.Host().Frame();
    w.Sound().PlaySESound(w.Clip("Sounds/SE/Fanfare"));
    w.events.clear();

    w.Fade().FadeOutWithSceneAndAds();
    auto changes = WatchMaster(w, [&] { return w.ActiveScene() == "Title"; });
    ASSERT_EQ(w.ActiveScene(), "Title");
    ASSERT_FALSE(changes.empty());
    // The first step is the same 10 dB as in the fade to a named scene, here from -5 to -15.
    EXPECT_FLOAT_EQ(changes.front().volume, kMax - 10.0f);
    EXPECT_EQ(w.events, (std::vector<std::string>{"unload B", "load Title"}));
    EXPECT_FALSE(w.Sound().audioSourceBGM->IsPlaying());
    EXPECT_FALSE(w.Sound().audioSourceSE->IsPlaying());
    // "Title" is a bare canvas in this world and never asks for a fade-in, so the cover stays.
    EXPECT_TRUE(w.Fade().IsCovering());
}

TEST(FadeManagement, BlackOutStaysBlackUntilResetAndTheAwaitableFadesEndWithTheirAnimation) {
    PersistentWorld w;
    w.Fade().ResetFadeWindow();
    w.Host().Frame();
    EXPECT_FALSE(w.Fade().IsCovering());

    w.Fade().BlackOutInstantly();
    EXPECT_TRUE(w.Fade().IsCovering());
    w.Host().RunFor(0.5);
    auto* black = w.Fade().canvas->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(black->Alpha(), 1.0f) << "the animator must not pose an earlier state over it";
    // Lowered by hand, so that the reset has a volume to bring back.
    w.Sound().SetMasterVolume(-40.0f);
    w.Fade().ResetFadeWindow();
    EXPECT_FALSE(w.Fade().IsCovering());
    EXPECT_FLOAT_EQ(w.Master(), kMax);

    // A screen's flow that covers the screen, does its work and uncovers it.
    struct Screen : engine::Component {
        std::vector<std::string> log;
        engine::Flow<> Run(FadeManagement& fade) {
            co_await fade.FadeOut();
            // A normalized time above 1 means that the animation has run past its end. Resuming
            // sooner, or with the screen uncovered, would log "early".
            log.push_back(fade.animator->NormalizedTime() > 1.0f && fade.IsCovering() ? "covered" : "early");
            co_await fade.FadeInIenumerator();
            log.push_back(fade.IsCovering() ? "still covered" : "uncovered");
        }
    };
    auto& screen = w.App().Scenes().GetActiveScene()->Root().AddChild("Screen").AddComponent<Screen>();
    w.Sound().SetMasterVolume(-20.0f);
    screen.StartFlow(screen.Run(w.Fade()));
    // The fade-out takes 0.5 s: at 0.4 s the flow is still waiting, at 0.7 s it has logged
    // "covered" and is in the fade-in, and by 1.5 s that has ended too.
    w.Host().RunFor(0.4);
    EXPECT_TRUE(screen.log.empty());
    EXPECT_FLOAT_EQ(w.Master(), -20.0f) << "FadeOut does not touch the sound";
    w.Host().RunFor(0.3);
    ASSERT_EQ(screen.log, (std::vector<std::string>{"covered"}));
    EXPECT_EQ(w.ActiveScene(), "A");
    w.Host().RunFor(0.8);
    EXPECT_EQ(screen.log, (std::vector<std::string>{"covered", "uncovered"}));
    EXPECT_FLOAT_EQ(w.Master(), kMax);
}

}  // namespace
}  // namespace zanbel
