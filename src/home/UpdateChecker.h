#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "common/SingletonManager.h"
#include "engine/core/Flow.h"

namespace engine::platform {
struct RemoteSettingsAnswer;
}

namespace zanbel {

// Asks the remote settings for the newest "version" and compares it with
// the application's own. The home screen shows the update notice at most
// once per run; the flag lives here because this manager outlives the screen.
class UpdateChecker : public SingletonManager<UpdateChecker> {
public:
    enum class RemoteConfigState { noNewVerion = 0, hasNewVersion = 1, noConfigData = 2 };

    RemoteConfigState remoteConfigState = RemoteConfigState::noConfigData;
    std::function<void(RemoteConfigState)> onProcessFinished;
    bool isProcessiong = false;
    bool isViewUpdateDialog = false;
    // Seconds a fetch may take before it ends as "no config data".
    double timeLimit = 10.0;

    // Fetches and waits for the answer (or the time limit). `listener` is the
    // caller's life token: the callback is dropped when the caller is gone.
    engine::Flow<> GetRemoteConfig(std::function<void(RemoteConfigState)> onFinished,
                                   std::weak_ptr<const void> listener = {});
    void ApplyRemoteSettings(const engine::platform::RemoteSettingsAnswer& response);

    // True when `client` is lower than `server`. A text that is not two to
    // four whole numbers joined by "." compares as nothing: false.
    static bool isNeedUpdateApp(std::string_view client, std::string_view server);
    // The numbers of a version text, or none when it is not one.
    static std::optional<std::vector<long>> ParseVersion(std::string_view text);
    // The state an answer from the network gives: none when either version is
    // not a version text.
    static RemoteConfigState Compare(std::string_view client, std::string_view server);

private:
    std::weak_ptr<const void> listener_;
    bool hasListener_ = false;
};

}  // namespace zanbel
