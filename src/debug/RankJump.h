#pragma once

namespace engine {
class PersistentStore;
}

namespace zanbel {

class AchievementDataManager;

// Puts the store in the state of a player who has reached a rank and done
// everything it asks: the rank becomes the highest reached, and for each
// achievement of the rank the counter it reads is raised to the least value
// that shows it full (never lowered), its flag is set, and every progress
// value of the rank is at the full gauge, so the result-time check issues no
// completion text again.
class RankJump {
public:
    // Writes "AchievementMaxNumber" and loads the rank's files into the
    // manager. Returns the number of achievements of the rank (0 when the rank
    // has no file; the store is then left alone). Does not save the store.
    static int Apply(engine::PersistentStore& store, AchievementDataManager& manager, int rank);

    // The least counter value at or above the threshold for which the
    // gauge m / t * c reads full in float arithmetic.
    static int FullCounter(float maxGaugeValue, int threshold);
};

}  // namespace zanbel
