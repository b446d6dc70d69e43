#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/backend/headless/HeadlessHost.h"
#include "engine/backend/headless/RecordingAudioDevice.h"
#include "engine/scene/Application.h"

using namespace engine;

namespace {

std::shared_ptr<AudioClip> Clip(const char* path, double seconds) {
    return std::make_shared<AudioClip>(path, std::filesystem::path(), seconds);
}

// One scene with one source, on the headless host with a recording device.
struct AudioWorld {
    Application app;
    HeadlessHost host{app};
    RecordingAudioDevice* device = nullptr;
    Mixer* mixer = nullptr;
    AudioSource* source = nullptr;

    AudioWorld() {
        auto d = std::make_unique<RecordingAudioDevice>(app.GetTime());
        device = d.get();
        InstallAudio(app, std::move(d));
        mixer = &app.GetService<Mixer>();
        app.Scenes().Register("S", [this](Scene& s) { source = &s.Root().AddChild("Sound").AddComponent<AudioSource>(); });
        app.Scenes().LoadScene("S");
        host.Frame();
    }
    std::vector<std::string> Calls() const { return device->Calls(); }
};

}  // namespace

TEST(AudioSource, ItsGainFollowsTheMixerEveryFrame) {
    AudioWorld w;
    w.source->SetGroup(AudioGroup::BGM);
    w.source->SetVolume(0.5f);
    w.source->SetLoop(true);
    w.source->SetClip(Clip("Sounds/BGM/Title", 10));
    w.mixer->SetFloat("Master", -6.0206f);
    w.source->Play();
    w.host.Frame();
    // The SE level is not this source's group.
    w.mixer->SetFloat("SE", -80);
    w.host.Frame();
    // A fade: the master falls one step a frame and every step is heard.
    for (float db : {-16.0f, -28.0f, -80.0f}) {
        w.mixer->SetFloat("Master", db);
        w.host.Frame();
    }
    w.mixer->SetFloat("Master", 0);
    w.source->SetMute(true);
    w.host.Frame();
    w.source->SetMute(false);
    w.mixer->SetFloat("BGM", 20);  // 10 × 0.5 would be 5; the device gets at most 1
    w.host.Frame();
    EXPECT_EQ(w.Calls(), (std::vector<std::string>{"start Sounds/BGM/Title loop gain=0.25", "gain Sounds/BGM/Title 0.08",
                                                    "gain Sounds/BGM/Title 0.02", "gain Sounds/BGM/Title 0.00",
                                                    "gain Sounds/BGM/Title 1.00"}));
    EXPECT_TRUE(w.source->IsPlaying());  // muted still plays
}

TEST(AudioSource, OneShotsOverlapOnTheirOwnVoicesAndStopStopsThemAll) {
    AudioWorld w;
    w.source->SetClip(Clip("Sounds/BGM/Loop", 4));
    w.source->SetLoop(true);
    w.source->Play();
    auto tap = Clip("Sounds/SE/Tap", 0.5);
    w.source->PlayOneShot(tap);
    w.host.RunFor(0.2);
    w.source->PlayOneShot(tap, 0.5f);
    w.source->PlayOneShot(nullptr);  // nothing, no crash
    EXPECT_EQ(w.device->Voices().size(), 3u);
    w.host.RunFor(0.4);  // the first tap has ended, the second plays on
    EXPECT_EQ(w.device->Voices().size(), 2u);
    EXPECT_TRUE(w.source->IsPlaying());
    w.host.RunFor(0.4);
    ASSERT_EQ(w.device->Voices().size(), 1u);
    EXPECT_EQ(w.device->Voices()[0].clipPath, "Sounds/BGM/Loop");  // the one-shots never stopped the main clip

    w.source->PlayOneShot(tap);
    w.source->Stop();
    EXPECT_TRUE(w.device->Voices().empty());
    EXPECT_FALSE(w.source->IsPlaying());
    EXPECT_EQ(w.Calls(), (std::vector<std::string>{"start Sounds/BGM/Loop loop gain=1.00", "start Sounds/SE/Tap once gain=1.00",
                                                    "start Sounds/SE/Tap once gain=0.50", "start Sounds/SE/Tap once gain=1.00",
                                                    "stop Sounds/BGM/Loop", "stop Sounds/SE/Tap"}));
}

TEST(AudioSource, AClipThatDoesNotLoopEndsAfterItsDurationOfGameTime) {
    struct Case {
        bool loop;
        double clipSeconds, after;
        bool playing;
        double position;
    } cases[] = {
        {false, 1.0, 0.5, true, 0.5},
        {false, 1.0, 1.1, false, 0.0},
        {true, 1.0, 2.5, true, 0.5},
        {true, 0.0, 3.0, true, 0.0},   // an unmeasured clip loops forever
        {false, 0.0, 0.1, false, 0.0}, // and played once it is over at once
    };
    for (const Case& c : cases) {
        AudioWorld w;
        w.source->SetClip(Clip("Sounds/SE/X", c.clipSeconds));
        w.source->SetLoop(c.loop);
        w.source->Play();
        w.host.RunFor(c.after);
        EXPECT_EQ(w.source->IsPlaying(), c.playing) << c.loop << " " << c.after;
        EXPECT_NEAR(w.source->PlaybackTime(), c.position, 0.02) << c.loop << " " << c.after;
    }
}

TEST(AudioSource, PauseHoldsThePlaceAndDelaysTheEnd) {
    AudioWorld w;
    w.source->SetClip(Clip("Sounds/SE/Long", 1.0));
    w.source->Play();
    w.host.RunFor(0.4);
    w.source->Pause();
    EXPECT_TRUE(w.source->IsPaused());
    EXPECT_FALSE(w.source->IsPlaying());
    w.host.RunFor(2.0);
    EXPECT_NEAR(w.source->PlaybackTime(), 0.4, 0.02);
    w.source->UnPause();
    EXPECT_TRUE(w.source->IsPlaying());
    w.host.RunFor(0.5);
    EXPECT_TRUE(w.source->IsPlaying());  // 0.9 s heard
    w.host.RunFor(0.2);
    EXPECT_FALSE(w.source->IsPlaying());
    // Play after a pause starts again from the beginning.
    w.source->Play();
    w.host.RunFor(0.3);
    w.source->Pause();
    w.source->Play();
    EXPECT_NEAR(w.source->PlaybackTime(), 0.0, 1e-9);
    EXPECT_FALSE(w.source->IsPaused());
    // Pausing a source that plays nothing leaves it unpaused.
    w.source->Stop();
    w.source->Pause();
    EXPECT_FALSE(w.source->IsPaused());
}

TEST(AudioSource, ADelayedStartPlaysOnlyOnceItsDelayHasPassed) {
    AudioWorld w;
    w.source->SetClip(Clip("Sounds/BGM/Play", 10));
    w.source->PlayDelayed(0.5);
    w.host.RunFor(0.45);
    EXPECT_FALSE(w.source->IsPlaying());
    EXPECT_TRUE(w.source->IsScheduled());
    EXPECT_TRUE(w.Calls().empty());
    // Paused while waiting: the delay waits too.
    w.source->Pause();
    w.host.RunFor(1.0);
    EXPECT_FALSE(w.source->IsPlaying());
    w.source->UnPause();
    EXPECT_FALSE(w.source->IsPlaying());  // about 0.05 s of the delay is still to run
    w.host.RunFor(0.1);
    EXPECT_TRUE(w.source->IsPlaying());
    EXPECT_FALSE(w.source->IsScheduled());
    EXPECT_EQ(w.Calls(), std::vector<std::string>{"start Sounds/BGM/Play once gain=1.00"});

    // Stop and a new clip both cancel a waiting start.
    w.source->PlayDelayed(0.5);
    EXPECT_FALSE(w.source->IsPlaying());  // the running voice was stopped for the new start
    w.source->Stop();
    w.source->PlayDelayed(0.5);
    w.source->SetClip(Clip("Sounds/BGM/Other", 10));
    w.host.RunFor(1.0);
    EXPECT_FALSE(w.source->IsPlaying());
    // No delay is an immediate start.
    w.source->PlayDelayed(0);
    EXPECT_TRUE(w.source->IsPlaying());
}

TEST(AudioSource, NoClipNoDeviceAndDestructionAreAllSafe) {
    AudioWorld w;
    w.source->Play();
    w.source->PlayDelayed(0.2);
    w.host.RunFor(0.5);
    EXPECT_FALSE(w.source->IsPlaying());
    EXPECT_TRUE(w.Calls().empty());

    // Destroying the node stops what its source played.
    w.source->SetClip(Clip("Sounds/BGM/Loop", 3));
    w.source->SetLoop(true);
    w.source->Play();
    w.source->PlayOneShot(Clip("Sounds/SE/Tap", 2));
    w.source->GetNode().Destroy();
    w.host.Frame();
    EXPECT_TRUE(w.device->Voices().empty());

    // Without an audio device a source plays nothing and says so.
    Application bare;
    HeadlessHost host(bare);
    AudioSource* s = nullptr;
    bare.Scenes().Register("S", [&](Scene& sc) { s = &sc.Root().AddChild("N").AddComponent<AudioSource>(); });
    bare.Scenes().LoadScene("S");
    host.Frame();
    s->SetClip(Clip("Sounds/BGM/Loop", 3));
    s->Play();
    s->PlayOneShot(Clip("Sounds/SE/Tap", 1));
    host.Frame();
    EXPECT_FALSE(s->IsPlaying());
}

TEST(AudioSource, PlayOnAwakeStartsWhenTheComponentStarts) {
    AudioWorld w;
    auto clip = Clip("Sounds/BGM/Auto", 5);
    auto& n = w.app.Scenes().GetActiveScene()->Root().AddChild("Auto");
    auto& s = n.AddComponent<AudioSource>();
    s.SetClip(clip);
    s.SetPlayOnAwake(true);
    EXPECT_FALSE(s.IsPlaying());
    w.host.Frame();
    EXPECT_TRUE(s.IsPlaying());
}
