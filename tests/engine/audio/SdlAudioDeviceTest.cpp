/*
 * Runs the SDL device once with a driver that cannot open and once with SDL's dummy driver. In the
 * first case voices follow the Time object the test moves by hand; in the second that object
 * stands still and voices end as the dummy driver plays them in real time. The driver is chosen
 * through the environment, so each guard is set before its device is built and, being declared
 * first, is undone after the device is gone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavHeader.h"
#include "engine/backend/sdl/SdlAudioDevice.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the guard.
class EnvGuard {
public:
    // The old value is copied because setenv may invalidate the pointer getenv returned. The name
    // is kept only as a pointer, so it must outlive the guard, as a literal does.
    EnvGuard(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    // A variable that was not set before is removed again, which differs from leaving it empty.
    ~EnvGuard() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A file that cannot be read still yields a clip, with duration 0; callers that need the real
// asset pass found and check it.
AudioClip AssetClip(const char* path, bool* found = nullptr) {
    const fs::path file = fs::path(ZANBEL_ASSET_DIR) / (std::string(path) + ".wav");
    auto h = WavHeader::Read(file);
    if (found) *found = h.has_value();
    return AudioClip(path, file, h ? h->DurationSeconds() : 0.0);
}

}  // namespace

TEST(SdlAudioDevice, WithoutASoundCardItGoesSilentAndVoicesStillEndByGameTime) {
    EnvGuard driver("SDL_AUDIODRIVER", "no-such-driver");
    Time time;
    SdlAudioDevice device(time);
    ASSERT_TRUE(device.IsSilent());
    EXPECT_FALSE(device.SilentReason().empty());

    const AudioClip tap("Sounds/SE/Beep", "nowhere.wav", 0.5);
    const VoiceId once = device.Start(tap, false, 1.0f);
    const VoiceId loop = device.Start(tap, true, 1.0f);
    EXPECT_NE(once, loop);
    EXPECT_TRUE(device.IsVoicePlaying(once));
    time.time = 0.3;
    device.Pause(once);
    time.time = 5.0;
    EXPECT_FALSE(device.IsVoicePlaying(once));
    EXPECT_NEAR(device.VoicePosition(once), 0.3, 1e-9);
    // 0.3 s of the 0.5 s were played before the pause, so resuming at 5.0 puts the end at 5.2:
    // still playing now, over at 5.25.
    device.Resume(once);
    EXPECT_TRUE(device.IsVoicePlaying(once));
    time.time = 5.25;
    EXPECT_FALSE(device.IsVoicePlaying(once));
    EXPECT_TRUE(device.IsVoicePlaying(loop));
    device.Stop(loop);
    EXPECT_FALSE(device.IsVoicePlaying(loop));
    EXPECT_EQ(device.MeasureDuration("whatever.ogg"), 0.0);
}

TEST(SdlAudioDevice, AnOpenDevicePlaysPausesAndEndsVoicesOnItsChannels) {
    EnvGuard driver("SDL_AUDIODRIVER", "dummy");  // SDL's device that plays into nothing, in real time
    Time time;
    SdlAudioDevice device(time);
    if (device.IsSilent()) GTEST_SKIP() << device.SilentReason();

    bool found = false;
    const AudioClip music = AssetClip("Sounds/BGM/TitleBGM1", &found);
    ASSERT_TRUE(found);
    const AudioClip tap = AssetClip("Sounds/SE/Tap", &found);
    ASSERT_TRUE(found);
    // Decoded at the device's own rate and channels, the length is the same.
    EXPECT_NEAR(device.MeasureDuration(music.File()), music.Duration(), 0.01);

    const VoiceId bgm = device.Start(music, true, 0.5f);
    EXPECT_TRUE(device.IsVoicePlaying(bgm));
    device.Pause(bgm);
    EXPECT_FALSE(device.IsVoicePlaying(bgm));
    device.Resume(bgm);
    EXPECT_TRUE(device.IsVoicePlaying(bgm));

    // More voices than the first channels: the device makes room.
    std::vector<VoiceId> many;
    // With bgm still running this makes 41 voices at once, and none may be dropped to fit another
    // in.
    for (int i = 0; i < 40; ++i) many.push_back(device.Start(music, true, 0.1f));
    for (VoiceId v : many) EXPECT_TRUE(device.IsVoicePlaying(v));
    for (VoiceId v : many) device.Stop(v);
    for (VoiceId v : many) EXPECT_FALSE(device.IsVoicePlaying(v));

    // A short effect ends by itself.
    const VoiceId once = device.Start(tap, false, 1.0f);
    // The deadline keeps a voice that never ends from hanging the test; the check after the loop
    // then fails instead.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (device.IsVoicePlaying(once) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(device.IsVoicePlaying(once));

    // SDL_mixer is one mixer: a second device stays silent instead of sharing its channels.
    SdlAudioDevice second(time);
    EXPECT_TRUE(second.IsSilent());
    EXPECT_TRUE(device.IsVoicePlaying(bgm));
    device.Stop(bgm);
    EXPECT_FALSE(device.IsVoicePlaying(bgm));
}
