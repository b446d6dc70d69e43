#pragma once

namespace engine {
class Application;
}

namespace zanbel {

struct GameOptions {
    // The developer menu ("DebugPersistent"): registered and loaded only when
    // asked for (--debug-menu), so a player's game never shows it.
    bool debugMenu = false;
};

// Registers every scene of the game and the start-up hooks, and asks for the
// first scene. The frame loop of a host then runs it.
void InstallGame(engine::Application& app, GameOptions options = {});

}  // namespace zanbel
