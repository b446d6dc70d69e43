#pragma once

namespace engine {
class PersistentStore;
}

namespace zanbel {

// First-start values of the achievement keys. The home screen runs all three
// at every start (and after a restore); each key is written only when it is
// absent, so existing progress is never touched. Nothing here saves the store.
class AchievementSaveDataInitialize {
public:
    explicit AchievementSaveDataInitialize(engine::PersistentStore& store, float maxGaugeValue = 583.0f)
        : store_(store), maxGaugeValue_(maxGaugeValue) {}

    // The counters, flags and texts, in key-table order. A player who never
    // played ("AchievementDate" is "") then has "DayPlayCount" 0.
    void SaveDataInitialize();
    // "No1" full at rank 1 (0 otherwise), "No2" ... "No18" 0.
    void AchievementValueInitialize();
    // "No1_illust" ... "No18_illust" "false".
    void AchievementIllustrationValueInitialize();

private:
    engine::PersistentStore& store_;
    float maxGaugeValue_;
};

}  // namespace zanbel
