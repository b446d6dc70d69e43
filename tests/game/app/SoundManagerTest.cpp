/*
 * Drives the sound manager inside a running headless application and checks what really comes out:
 * the voices on the audio device and the levels in the mixer. Each test builds its own SoundWorld,
 * most put the music or effect switch into the persistent store, and then sounds are requested
 * from the manager. The host has to run a frame or more between a request and a look at the
 * voices. The stored switches are shared state: the tests write them directly, and the manager
 * writes them too when music or effects are turned on or off.
 */
#include <gtest/gtest.h>

#include <set>

#include "../app/PersistentWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "common/SaveDataKey.h"

namespace zanbel {
namespace {

using testing::PersistentWorld;

// Reads results at the far end of the chain, so the tests do not depend on what the manager
// believes it is playing.
struct SoundWorld : PersistentWorld {
    engine::PersistentStore& Store() { return App().Store(); }
    // The expectation sits inside the helper so that a parameter the mixer cannot supply fails the
    // test instead of passing as a level of 0 dB.
    float Level(const char* name) {
        float db = 0;
        EXPECT_TRUE(Mixer().GetFloat(name, db));
        return db;
    }
    // The clip paths of the voices that are heard now.
    std::vector<std::string> Sounding() {
        std::vector<std::string> out;
        // Paused voices are still listed by the device, so they are skipped here. The device's
        // order is kept, which means comparisons with a fixed list check the order as well.
        for (const auto& v : Device().Voices())
            if (!v.paused) out.push_back(v.clipPath);
        return out;
    }
};

TEST(SoundManager, AStoredSwitchIsOnOnlyWhenItHoldsExactlyOne) {
    // The kind decides which typed setter stores the value. Absent matches none of them, so the
    // key is never written.
    enum Kind { Absent, Int, Float, Text };
    struct Case {
        const char* name;
        Kind kind;
        int value;
        bool on;
    } cases[] = {
        {"absent", Absent, 0, false}, {"1", Int, 1, true},       {"0", Int, 0, false},
        {"2", Int, 2, false},         {"-1", Int, -1, false},    {"1.0 as a float", Float, 1, false},
        {"\"1\" as text", Text, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundWorld w;
        // Both switches get the same value, so one row covers effects and music together.
        for (std::string_view key : {SaveDataKey::BGMFlg, SaveDataKey::SEFlg}) {
            if (c.kind == Int) w.Store().SetInt(key, c.value);
            // The store keeps types apart: 1 stored as a float or as text must count as off,
            // although the number is the same.
            if (c.kind == Float) w.Store().SetFloat(key, static_cast<float>(c.value));
            if (c.kind == Text) w.Store().SetString(key, std::to_string(c.value));
        }
        // The effect is requested before the music, and the expected list below has them in that
        // order.
        w.Sound().PlaySESound(w.Clip("Sounds/SE/Tap"));
        w.Sound().PlayBGMSound(w.Clip("Sounds/BGM/TitleBGM1"), 0.0f);
        w.Host().Frame();
        if (c.on) {
            EXPECT_EQ(w.Sounding(), (std::vector<std::string>{"Sounds/SE/Tap", "Sounds/BGM/TitleBGM1"}));
            EXPECT_FLOAT_EQ(w.Level("SE"), w.Sound().maxSEVolumes);
            EXPECT_FLOAT_EQ(w.Level("BGM"), w.Sound().maxBGMVolumes);
        } else {
            EXPECT_TRUE(w.Sounding().empty());
            EXPECT_FLOAT_EQ(w.Level("SE"), -80.0f);
        }
    }
}

TEST(SoundManager, MusicSwitchedOffPausesAndSilencesAndSwitchedOnStartsTheGivenClip) {
    SoundWorld w;
    w.Store().SetInt(SaveDataKey::BGMFlg, 1);
    w.Sound().PlayBGMSound(w.Clip("Sounds/BGM/TitleBGM1"), 0.0f);
    w.Host().Frame();
    ASSERT_TRUE(w.Sound().audioSourceBGM->IsPlaying());

    w.Sound().OffBGM(w.Clip("Sounds/BGM/TitleBGM1"));
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::BGMFlg, -1), 0);
    EXPECT_TRUE(w.Sound().audioSourceBGM->IsPaused());
    EXPECT_FLOAT_EQ(w.Level("BGM"), -80.0f);
    // Asked again while off and no longer playing: stopped.
    w.Sound().PlayBGMSound(w.Clip("Sounds/BGM/TitleBGM1"), 0.0f);
    // Neither paused nor playing means stopped: the request made while off has ended the pause
    // instead of resuming the music.
    EXPECT_FALSE(w.Sound().audioSourceBGM->IsPaused());
    EXPECT_FALSE(w.Sound().audioSourceBGM->IsPlaying());

    // A different clip from the one played before, so that the check below shows the given clip
    // starting and not the old one resuming.
    w.Sound().OnBGM(w.Clip("Sounds/BGM/TitleBGM2"));
    w.Host().Frame();
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::BGMFlg, -1), 1);
    EXPECT_EQ(w.Sounding(), (std::vector<std::string>{"Sounds/BGM/TitleBGM2"}));
    EXPECT_FLOAT_EQ(w.Level("BGM"), w.Sound().maxBGMVolumes);
}

TEST(SoundManager, MusicAskedForAgainInTheSameSceneRestartsTheCurrentClip) {
    SoundWorld w;
    w.Store().SetInt(SaveDataKey::BGMFlg, 1);
    w.Sound().PlayBGMSound(w.Clip("Sounds/BGM/TitleBGM1"), 0.0f);
    // One second moves the playback position well past the 0.1 limit used below, so a small
    // position afterwards can only come from a restart.
    w.Host().RunFor(1.0);
    // Another clip is asked for, but the scene is still the one the music started in, so the
    // request restarts TitleBGM1.
    w.Sound().PlayBGMSound(w.Clip("Sounds/BGM/ResultBGM"), 0.0f);
    w.Host().Frame();
    EXPECT_EQ(w.Sounding(), (std::vector<std::string>{"Sounds/BGM/TitleBGM1"}));
    EXPECT_LT(w.Sound().audioSourceBGM->PlaybackTime(), 0.1) << "restarted from the beginning";

    // A delay applies to the restart as well.
    w.Sound().PlayBGMSound(w.Clip("Sounds/BGM/ResultBGM"), 0.5f);
    // 0.3 s is inside the delay of 0.5 s, so nothing may sound yet. The next 0.3 s brings the
    // total to 0.6 s, past the delay.
    w.Host().RunFor(0.3);
    EXPECT_TRUE(w.Sounding().empty());
    w.Host().RunFor(0.3);
    EXPECT_EQ(w.Sounding(), (std::vector<std::string>{"Sounds/BGM/TitleBGM1"}));

    // In another scene the music switches, even while the old one plays on.
    w.App().Scenes().LoadScene("B");
    w.Host().Frame();
    // The old music must have survived the scene load, or the switch below would not be tested
    // against a playing source.
    ASSERT_TRUE(w.Sound().audioSourceBGM->IsPlaying());
    w.Sound().PlayBGMSound(w.Clip("Sounds/BGM/ResultBGM"), 0.0f);
    w.Host().Frame();
    EXPECT_EQ(w.Sounding(), (std::vector<std::string>{"Sounds/BGM/ResultBGM"}));
    EXPECT_EQ(w.Sound().sceneName, "B");
}

TEST(SoundManager, EffectsLoopsAndTheOptionWindowFollowTheEffectSwitch) {
    SoundWorld w;
    w.Store().SetInt(SaveDataKey::SEFlg, 1);
    // A null clip must be harmless and add no voice: the list below holds just the loop and the
    // two taps.
    w.Sound().PlaySELoopSound(nullptr);
    w.Sound().PlaySELoopSound(w.Clip("Sounds/SE/RouletteSpin"));
    w.Sound().PlaySESound(w.Clip("Sounds/SE/Tap"));
    w.Sound().PlaySESound(w.Clip("Sounds/SE/Tap"));
    w.Host().Frame();
    EXPECT_EQ(w.Sounding(), (std::vector<std::string>{"Sounds/SE/RouletteSpin", "Sounds/SE/Tap", "Sounds/SE/Tap"}))
        << "one-shots overlap";
    EXPECT_TRUE(w.Sound().audioSourceSELoop->Loop());
    w.Sound().StopSELoopSound();
    // Only the loop is stopped by the call. The second of running time lets the two taps play to
    // their end.
    w.Host().RunFor(1.0);
    EXPECT_TRUE(w.Sounding().empty());

    engine::Node& window = w.App().Scenes().GetActiveScene()->Root().AddChild("OptionWindow");
    window.SetActive(false);
    w.Sound().OnSE(&window, w.Clip("Sounds/SE/Tap"));
    w.Host().Frame();
    EXPECT_TRUE(w.Sounding().empty()) << "no tap while the option window is hidden";
    window.SetActive(true);
    w.Sound().OnSE(&window, w.Clip("Sounds/SE/Tap"));
    w.Host().Frame();
    EXPECT_EQ(w.Sounding(), (std::vector<std::string>{"Sounds/SE/Tap"}));
    // The tap clip is passed here too, with the window visible, yet nothing may sound because the
    // switch is now off.
    w.Sound().OffSE(&window, w.Clip("Sounds/SE/Tap"));
    w.Host().Frame();
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::SEFlg, -1), 0);
    EXPECT_TRUE(w.Sounding().empty()) << "switching off silences the effect player";
    EXPECT_FLOAT_EQ(w.Level("SE"), -80.0f);
}

TEST(SoundManager, TheMusicIsUnmutedOnlyWhileItsSwitchIsOn) {
    SoundWorld w;
    // Unmuting looks at the stored switch at the moment of the call, so writing the store directly
    // is enough to change its outcome.
    w.Store().SetInt(SaveDataKey::BGMFlg, 0);
    w.Sound().MuteBGM();
    w.Sound().UnmuteBGM();
    EXPECT_TRUE(w.Sound().audioSourceBGM->Mute());
    w.Store().SetInt(SaveDataKey::BGMFlg, 1);
    w.Sound().UnmuteBGM();
    EXPECT_FALSE(w.Sound().audioSourceBGM->Mute());
}

TEST(SoundManager, TwoPlaysInARowNeverDrawTheSameMusic) {
    SoundWorld w;
    std::set<std::string> firstDraws;
    for (int i = 0; i < 200; ++i) {
        // Forgetting the last name lifts the ban on repeats, so each of these draws chooses among
        // all ten. With even odds, 200 draws miss one of them less than once in ten million runs.
        w.Sound().lastBGMName.clear();
        firstDraws.insert(w.Sound().LoadRandomBGM().name);
    }
    EXPECT_EQ(firstDraws.size(), 10u) << "the first play can draw any of the ten";

    std::string last;
    for (int play = 0; play < 300; ++play) {
        SoundManager::ChosenBGM music = w.Sound().LoadRandomBGM();
        ASSERT_NE(music.name, last) << "play " << play;
        // Asserted because the next line dereferences the clip.
        ASSERT_NE(music.clip, nullptr) << music.name;
        EXPECT_EQ(music.clip->Path(), "Sounds/BGM/" + music.name);
        EXPECT_FLOAT_EQ(music.delay, music.name == "NSR-459-21"          ? 0.0f
                                     : music.name == "audiostock_806367" ? 0.8f
                                                                         : 0.5f);
        // The caller reports what it chose. This name is the one the next draw has to avoid.
        w.Sound().SetLastBGMName(music.name);
        last = music.name;
    }
}

}  // namespace
}  // namespace zanbel
