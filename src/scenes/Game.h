#pragma once

namespace engine {
class Application;
}

namespace zanbel {

// Registers every scene of the game and the start-up hook, and asks for the
// first scene. The frame loop of a host then runs it.
void InstallGame(engine::Application& app);

}  // namespace zanbel
