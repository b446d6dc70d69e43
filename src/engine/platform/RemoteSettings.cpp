/*
 * Fetches remote settings through an exchangeable backend and gives the caller one answer: an
 * origin and a map of texts. RemoteSettings wraps the backend's Fetch in a platform call with a
 * time limit, and the backend answers through the Reply it is handed. One backend here reads a
 * local JSON file, the other plays out what a test has set.
 */
#include "engine/platform/RemoteSettings.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFields.h"

namespace engine::platform {

const char* OriginText(ConfigOrigin o) {
    switch (o) {
        case ConfigOrigin::Default: return "default";
        case ConfigOrigin::Cached: return "cached";
        case ConfigOrigin::Remote: return "remote";
    }
    return "?";
}

// The values come out in key order because they sit in a std::map, for example "remote a=1
// b=true", so equal answers give equal text.
std::string Describe(const RemoteSettingsAnswer& a) {
    std::string s = OriginText(a.origin);
    for (const auto& [k, v] : a.values) s += " " + k + "=" + v;
    return s;
}

RemoteSettings::RemoteSettings(Application& app, std::unique_ptr<RemoteSettingsBackend> backend)
    : calls_(PlatformCalls::Of(app)), backend_(std::move(backend)) {}

void RemoteSettings::Fetch(const LifeTokenOwner& owner, std::function<void(RemoteSettingsAnswer)> done, double limit) {
    calls_.Note("remote-settings fetch");
    // The empty answer passed for the time limit has the default origin and no values, just like a
    // failed fetch, so callers handle both alike.
    RunCall<RemoteSettingsAnswer>(
        calls_, owner, "remote-settings", limit, RemoteSettingsAnswer{}, std::move(done),
        [](const RemoteSettingsAnswer& a) { return Describe(a); },
        [&](Reply<RemoteSettingsAnswer> r) { backend_->Fetch(r); });
}

void LocalRemoteSettings::Fetch(Reply<RemoteSettingsAnswer> reply) {
    RemoteSettingsAnswer a;
    auto text = ReadWholeFile(file_);
    // A file that is missing or does not parse as an object leaves the answer at its default
    // origin.
    if (auto j = text ? ParseObject(*text) : std::nullopt) {
        a.origin = ConfigOrigin::Remote;
        // Texts as they are, numbers and booleans as their JSON text; a value
        // of any other kind is left out, so the caller's default holds.
        for (auto it = j->begin(); it != j->end(); ++it) {
            if (it->is_string()) a.values[it.key()] = it->get<std::string>();
            else if (it->is_number() || it->is_boolean()) a.values[it.key()] = JsonText(*it);
        }
    }
    reply(a);
}

void FakeRemoteSettings::Fetch(Reply<RemoteSettingsAnswer> reply) {
    ++fetches;
    if (mode == CallMode::Fail) return reply(RemoteSettingsAnswer{});
    if (mode == CallMode::Never) {
        // Keeping the reply leaves the call open, so a test can let it time out or answer it
        // later.
        held.push_back(reply);
        return;
    }
    reply(answer);
}

}  // namespace engine::platform
