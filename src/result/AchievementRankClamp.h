#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {
class PersistentStore;
}

namespace zanbel {

class AchievementDataManager;

// A highest rank above the ranks this install ships (a copy from a later
// version, a damaged store) is brought back to the last of them. The
// gallery's rank check and a restored backup go through the same clamp.
namespace AchievementRankClamp {

// The ranks this install ships and the value of a full gauge.
struct ShippedRanks {
    std::int32_t count;
    float fullGauge;
    // The achievement manager's defaults, for a store without a game around it.
    static ShippedRanks Default();
    // The running manager's, or the defaults without one.
    static ShippedRanks Of(const AchievementDataManager* manager);
};

// A highest rank above the shipped ones becomes the last, shown in the
// gallery, with every piece of its picture uncovered and every progress
// value full. False (nothing written) when the rank is not above them.
// `beforeChange`, when set, hears each key just before it is written.
bool Clamp(engine::PersistentStore& store, const ShippedRanks& ranks,
           const std::function<void(std::string_view key)>& beforeChange = {});

}  // namespace AchievementRankClamp
}  // namespace zanbel
