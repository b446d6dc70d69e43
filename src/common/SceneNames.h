#pragma once

namespace zanbel {

// Every scene's name, for the registration, the fades and the scripts.
namespace SceneNames {
inline constexpr const char* Persistent = "Persistent";
inline constexpr const char* DebugPersistent = "DebugPersistent";
inline constexpr const char* Title = "Title";
inline constexpr const char* Quiz = "Quiz";
inline constexpr const char* Result = "Result";
inline constexpr const char* Illustration = "Illustration";
inline constexpr const char* Roulette = "Roulette";
}  // namespace SceneNames

}  // namespace zanbel
