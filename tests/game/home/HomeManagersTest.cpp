// The home screen's controllers name their managers once: each one the
// persistent scene lacks is a fault naming the class, never a silent skip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/PersistentWorld.h"
#include "home/HomeManagers.h"

namespace zanbel::testing {
namespace {

TEST(HomeManagers, EachMissingManagerIsAFaultNamingWhoNeededIt) {
    PersistentWorld bare(PersistentWorld::Start::Nothing);
    bare.ExpectFault("TitleController needs the ");
    const HomeManagers missing = HomeManagers::Of(bare.App(), "TitleController");
    EXPECT_FALSE(missing.sound.Get());
    const std::vector<std::string>& faults = bare.App().Faults();
    ASSERT_EQ(faults.size(), 11u);
    for (const std::string& f : faults) EXPECT_EQ(f.rfind("TitleController needs the ", 0), 0u) << f;
    EXPECT_NE(faults.front().find("SoundManager"), std::string::npos);

    PersistentWorld game(PersistentWorld::Start::Game);
    const HomeManagers found = HomeManagers::Of(game.App(), "TitleController");
    EXPECT_TRUE(found.sound.Get() && found.cloud.Get() && found.debug.Get() && found.updates.Get());
    EXPECT_EQ(game.App().Faults(), std::vector<std::string>{});
}

}  // namespace
}  // namespace zanbel::testing
