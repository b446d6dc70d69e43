/*
 * Sets levels in decibels by name and reads them back as stored decibels and as linear group
 * gains. The first test gives each table row a fresh Mixer, so no row inherits a level; the second
 * keeps one Mixer, because its later checks rely on the Master and SE levels set at its start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/Mixer.h"

using engine::AudioGroup;
using engine::Mixer;

TEST(Mixer, DecibelsBecomeGainsWithSilenceAtTheFloorAndLevelsClamped) {
    struct Case {
        float set;
        float stored;
        float gain;
    } cases[] = {
        {-80.0f, -80.0f, 0.0f},    // the floor is silence, not 10^-4
        {-120.0f, -80.0f, 0.0f},   // below the floor clamps to it
        {-79.9f, -79.9f, 1.01158e-4f},
        {-20.0f, -20.0f, 0.1f},
        {-6.0206f, -6.0206f, 0.5f},
        {0.0f, 0.0f, 1.0f},
        {20.0f, 20.0f, 10.0f},
        {35.0f, 20.0f, 10.0f},     // above the ceiling clamps to it
    };
    for (const Case& c : cases) {
        Mixer m;
        ASSERT_TRUE(m.SetFloat("BGM", c.set));
        // No level can be 123, so a GetFloat that returned true without writing would show.
        float read = 123;
        ASSERT_TRUE(m.GetFloat("BGM", read));
        EXPECT_FLOAT_EQ(read, c.stored) << c.set;
        EXPECT_NEAR(m.GroupGain(AudioGroup::BGM), c.gain, c.gain * 1e-4f) << c.set;
        if (c.gain == 0.0f) {
            EXPECT_EQ(m.GroupGain(AudioGroup::BGM), 0.0f) << c.set;
        }
    }
}

TEST(Mixer, GroupsMultiplyWithMasterAndUnknownOrBrokenValuesChangeNothing) {
    Mixer m;
    ASSERT_TRUE(m.SetFloat("Master", -20.0f));
    ASSERT_TRUE(m.SetFloat("SE", -6.0206f));
    // -20 dB is 0.1 and -6.0206 dB is 0.5, so SE gets 0.05 while the untouched BGM gets 0.1.
    EXPECT_NEAR(m.GroupGain(AudioGroup::SE), 0.05f, 1e-5f);
    EXPECT_NEAR(m.GroupGain(AudioGroup::BGM), 0.1f, 1e-6f);

    float v = 7;
    EXPECT_FALSE(m.SetFloat("Music", -10.0f));
    EXPECT_FALSE(m.GetFloat("Music", v));
    EXPECT_FLOAT_EQ(v, 7.0f);
    // NaN compares false with both limits, so clamping alone may not catch it; Master must keep
    // its -20.
    EXPECT_FALSE(m.SetFloat("Master", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_TRUE(m.GetFloat("Master", v));
    EXPECT_FLOAT_EQ(v, -20.0f);
    // A fade stepping the master down past the floor stays silent, not negative gain.
    ASSERT_TRUE(m.SetFloat("Master", -20.0f - 70.0f));
    EXPECT_EQ(m.GroupGain(AudioGroup::SE), 0.0f);
}
