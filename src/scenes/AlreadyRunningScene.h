#pragma once
#include <string>

namespace engine {
class Application;
}

namespace zanbel {

// The one screen of a copy of the game started on a data folder that another
// copy is already using: it says so and offers to close. Registered and
// loaded in place of the game; the run then ends with status 2.
inline constexpr const char* AlreadyRunningSceneName = "AlreadyRunning";
// The message, in words; folder is shown as given, made printable.
std::string AlreadyRunningMessage(const std::string& folder);
void InstallAlreadyRunning(engine::Application& app, const std::string& folder);

}  // namespace zanbel
