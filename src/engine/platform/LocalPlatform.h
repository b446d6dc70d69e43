#pragma once
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/AddressOpener.h"
#include "engine/platform/GameService.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/ShareFacility.h"
#include "engine/platform/WebView.h"

namespace engine::platform {

struct LocalPlatformOptions {
    std::filesystem::path dataDir;   // the player's data folder
    std::filesystem::path cloudDir;  // empty: dataDir/cloud
    bool offline = false;            // --offline: reachability is false
    ScreenCapture::Capturer capturer;
    ShareFacility::Clipboard clipboard;
    AddressOpener::Launcher launcher;  // none: posix_spawnp
    // The game server: when its URL is set, the game service and the remote
    // settings are the server's; otherwise both stay local.
    std::string serverUrl;
    std::string serverCa;
    std::map<std::string, std::string> serverBoards;  // leaderboard id → the server's board
};

// Provides the local implementation of every platform service on the
// application: reachability, the game service and remote settings on the
// cloud folder (or on the game server when one is given), the address opener, the web view, the share outbox in the
// data folder, the screen capture, analytics and adverts.
void InstallLocalPlatform(Application& app, const LocalPlatformOptions& options);

// The cloud folder for a data folder and an optional --cloud-dir.
std::filesystem::path CloudDirFor(const std::filesystem::path& dataDir, const std::filesystem::path& cloudDir);

}  // namespace engine::platform
