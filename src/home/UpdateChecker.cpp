#include "home/UpdateChecker.h"

#include "engine/core/Answer.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/scene/Application.h"

namespace zanbel {

std::optional<std::vector<long>> UpdateChecker::ParseVersion(std::string_view text) {
    std::vector<long> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view piece = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // An empty piece rejects "", "1..2" and "1.2." alike. Nine digits at most keep the value
        // below 999999999 + 1, which fits even a 32-bit long, so the sum below cannot overflow.
        if (piece.empty() || piece.size() > 9) return std::nullopt;
        long value = 0;
        for (char c : piece) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

UpdateChecker::RemoteConfigState UpdateChecker::Compare(std::string_view client, std::string_view server) {
    // Parts are compared as numbers and not as text: client 1.9 against server 1.10 is equal at
    // the first part, then 9 < 10 gives hasNewVersion.
    const auto a = ParseVersion(client), b = ParseVersion(server);
    if (!a || !b) return RemoteConfigState::noConfigData;
    // The first difference decides; a missing part is lower than any present
    // one, so 1.2 < 1.2.0.
    for (std::size_t i = 0; i < 4; ++i) {
        const bool hasA = i < a->size(), hasB = i < b->size();
        if (!hasA && !hasB) break;
        if (hasA != hasB) return hasB ? RemoteConfigState::hasNewVersion : RemoteConfigState::noNewVerion;
        if ((*a)[i] != (*b)[i])
            return (*a)[i] < (*b)[i] ? RemoteConfigState::hasNewVersion : RemoteConfigState::noNewVerion;
    }
    return RemoteConfigState::noNewVerion;
}

bool UpdateChecker::isNeedUpdateApp(std::string_view client, std::string_view server) {
    return Compare(client, server) == RemoteConfigState::hasNewVersion;
}

engine::Flow<> UpdateChecker::GetRemoteConfig(std::function<void(RemoteConfigState)> onFinished,
                                              std::weak_ptr<const void> listener) {
    onProcessFinished = std::move(onFinished);
    listener_ = std::move(listener);
    hasListener_ = !listener_.expired();
    isProcessiong = true;
    auto* service = App().TryService<engine::platform::RemoteSettings>();
    const auto* reach = App().TryService<engine::platform::Reachability>();
    // Without a connection there are no remote settings: the answer is the
    // defaults', as for a fetch that failed, and the check ends at once.
    if (!service || !reach || !reach->IsReachable()) {
        ApplyRemoteSettings(engine::platform::RemoteSettingsAnswer{});
        co_return;
    }
    // The answer is applied as it arrives; the check ends in the first frame
    // after its own answer came.
    auto fetched = engine::Answer<bool>([this, service](engine::AnswerCallback<bool> done) {
        service->Fetch(
            *this,
            [this, done = std::move(done)](engine::platform::RemoteSettingsAnswer a) {
                ApplyRemoteSettings(a);
                done(true);
            },
            timeLimit);
    });
    co_await fetched;
}

void UpdateChecker::ApplyRemoteSettings(const engine::platform::RemoteSettingsAnswer& response) {
    // Only values that really came from the remote side count; from any other origin even a
    // "version" entry is ignored.
    if (response.origin != engine::platform::ConfigOrigin::Remote) {
        remoteConfigState = RemoteConfigState::noConfigData;
    } else {
        const auto it = response.values.find("version");
        remoteConfigState = it == response.values.end() ? RemoteConfigState::noConfigData
                                                         : Compare(App().VersionText(), it->second);
    }
    // Moved out and cleared first, so one answer calls back at most once and nothing the callback
    // captured is kept afterwards.
    auto done = std::move(onProcessFinished);
    onProcessFinished = nullptr;
    // An answer that arrives after the screen that asked is gone reaches nobody.
    if (done && !(hasListener_ && listener_.expired())) done(remoteConfigState);
    // Cleared last, so whoever awaits GetRemoteConfig goes on only after the callback has run.
    isProcessiong = false;
}

}  // namespace zanbel
