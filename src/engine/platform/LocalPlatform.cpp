/*
 * Builds the set of platform services an application runs on and hands each one to it through
 * ProvideService. The options decide between two arrangements: with a server URL, the game service
 * and remote settings talk to the server, and an account and play statistics join them; without
 * one, both work on the cloud folder. The services provided after that branch are the same either
 * way.
 */
#include "engine/platform/LocalPlatform.h"

#include "engine/platform/PlayStats.h"
#include "engine/platform/RemoteGameService.h"
#include "engine/platform/ServerAccount.h"

#include "engine/platform/LocalGameService.h"

namespace engine::platform {

std::filesystem::path CloudDirFor(const std::filesystem::path& dataDir, const std::filesystem::path& cloudDir) {
    return cloudDir.empty() ? dataDir / "cloud" : cloudDir;
}

void InstallLocalPlatform(Application& app, const LocalPlatformOptions& o) {
    const auto cloud = CloudDirFor(o.dataDir, o.cloudDir);
    // The hub goes in first, so that it is already installed when the services below are built.
    PlatformCalls::Of(app);
    auto& reach = app.ProvideService(std::make_unique<Reachability>());
    if (o.offline) reach.Force(false);
    if (!o.serverUrl.empty()) {
        auto& server = app.ProvideService(std::make_unique<ServerConnection>(
            app, ServerOptions{o.serverUrl, o.serverCa, o.dataDir / ServerConnection::kTokenFileName, o.serverBoards}));
        auto remote = std::make_unique<RemoteGameService>(app, server);
        // The reference is taken before the move: the object keeps its address when GameService
        // takes ownership, and ServerAccount is given the concrete type.
        RemoteGameService& game = *remote;
        app.ProvideService(std::make_unique<GameService>(app, std::move(remote)));
        app.ProvideService(std::make_unique<ServerAccount>(app, server, game));
        app.ProvideService(std::make_unique<RemoteSettings>(app, std::make_unique<ServerRemoteSettings>(server)));
        app.ProvideService(std::make_unique<PlayStats>(app, server, o.dataDir / PlayStats::kFileName));
    } else {
        app.ProvideService(std::make_unique<GameService>(app, std::make_unique<LocalGameService>(app, cloud)));
        app.ProvideService(std::make_unique<RemoteSettings>(
            app, std::make_unique<LocalRemoteSettings>(cloud / LocalRemoteSettings::kFileName)));
    }
    app.ProvideService(std::make_unique<AddressOpener>(app, o.launcher));
    app.ProvideService(std::make_unique<WebView>(app, WebView::ThroughOpener(app)));
    app.ProvideService(std::make_unique<ShareFacility>(app, o.dataDir / "outbox",
                                                       o.clipboard ? o.clipboard : ShareFacility::SdlClipboard));
    app.ProvideService(std::make_unique<ScreenCapture>(app, o.capturer));
    app.ProvideService(std::make_unique<Analytics>());
    app.ProvideService(std::make_unique<Adverts>(app));
}

}  // namespace engine::platform
