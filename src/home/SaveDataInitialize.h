#pragma once
#include <cstdint>
#include <string_view>

namespace engine {
class Application;
class PersistentStore;
}  // namespace engine

namespace zanbel {

// First-start values of the general store keys.
class SaveDataInitialize {
public:
    // Items of each basic kind (types 0, 1 and 2) a new player holds.
    static constexpr std::int32_t defaultItemCount = 3;

    // Writes the first-start value of every general key that is missing and
    // touches nothing else, so it can run at every start and after a restore.
    // "Version" gets versionText. Does not save the store.
    static void SaveDataInitialized(engine::PersistentStore& store, std::string_view versionText);
    // The same on an application's store, with its version text.
    static void SaveDataInitialized(engine::Application& app);
};

}  // namespace zanbel
