/*
 * Fetches settings through a replaceable backend and hands them on as text values with their
 * origin. The front end starts the call on the hub, which may force its outcome; otherwise the
 * backend gets the reply, here either one that reads a JSON file or one scripted by tests.
 */
#include "engine/platform/RemoteSettings.h"

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"

namespace engine::platform {

const char* OriginText(ConfigOrigin o) {
    switch (o) {
        case ConfigOrigin::Default: return "default";
        case ConfigOrigin::Cached: return "cached";
        case ConfigOrigin::Remote: return "remote";
    }
    return "?";
}

std::string Describe(const RemoteSettingsAnswer& a) {
    std::string s = OriginText(a.origin);
    // The map walks its keys in order, so equal settings give the same line, such as "remote a=1
    // b=2".
    for (const auto& [k, v] : a.values) s += " " + k + "=" + v;
    return s;
}

RemoteSettings::RemoteSettings(Application& app, std::unique_ptr<RemoteSettingsBackend> backend)
    : calls_(PlatformCalls::Of(app)), backend_(std::move(backend)) {}

void RemoteSettings::Fetch(const LifeTokenOwner& owner, std::function<void(RemoteSettingsAnswer)> done, double limit) {
    calls_.Note("remote-settings fetch");
    RunCall<RemoteSettingsAnswer>(
        calls_, owner, "remote-settings", limit, RemoteSettingsAnswer{}, std::move(done),
        [](const RemoteSettingsAnswer& a) { return Describe(a); },
        [&](Reply<RemoteSettingsAnswer> r) { backend_->Fetch(r); });
}

void LocalRemoteSettings::Fetch(Reply<RemoteSettingsAnswer> reply) {
    RemoteSettingsAnswer a;
    auto text = ReadWholeFile(file_);
    if (text) {
        // With exceptions off, malformed text yields a discarded value and the answer keeps its
        // default origin.
        auto j = nlohmann::json::parse(*text, nullptr, false);
        if (!j.is_discarded() && j.is_object()) {
            a.origin = ConfigOrigin::Remote;
            for (auto it = j.begin(); it != j.end(); ++it)
                a.values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
        }
    }
    reply(a);
}

void FakeRemoteSettings::Fetch(Reply<RemoteSettingsAnswer> reply) {
    ++fetches;
    if (mode == CallMode::Fail) return reply(RemoteSettingsAnswer{});
    if (mode == CallMode::Never) {
        // Kept unanswered, so a test can reply later.
        held.push_back(reply);
        return;
    }
    reply(answer);
}

}  // namespace engine::platform
