#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformCalls.h"

namespace engine::platform {

// Where a fetched configuration came from: the service's defaults, its
// cache, or the network.
enum class ConfigOrigin { Default, Cached, Remote };
const char* OriginText(ConfigOrigin o);

struct RemoteSettingsAnswer {
    ConfigOrigin origin = ConfigOrigin::Default;
    std::map<std::string, std::string> values;
};
std::string Describe(const RemoteSettingsAnswer& a);

class RemoteSettingsBackend {
public:
    virtual ~RemoteSettingsBackend() = default;
    virtual void Fetch(Reply<RemoteSettingsAnswer> reply) = 0;
};

// The remote configuration service. A fetch answers once, on a later frame;
// at its time limit (or on a failure) the answer is the defaults' origin.
class RemoteSettings : public Service {
public:
    RemoteSettings(Application& app, std::unique_ptr<RemoteSettingsBackend> backend);
    void Fetch(const LifeTokenOwner& owner, std::function<void(RemoteSettingsAnswer)> done,
               double limit = kDefaultTimeLimit);
    RemoteSettingsBackend& Backend() { return *backend_; }

private:
    PlatformCalls& calls_;
    std::unique_ptr<RemoteSettingsBackend> backend_;
};

// Locally: remote-settings.json in the cloud folder, an object whose values
// are texts (numbers and booleans are given as their JSON text; other values
// are left out). Origin "remote" when present and readable, "default" otherwise.
class LocalRemoteSettings : public RemoteSettingsBackend {
public:
    explicit LocalRemoteSettings(std::filesystem::path file) : file_(std::move(file)) {}
    static constexpr const char* kFileName = "remote-settings.json";
    void Fetch(Reply<RemoteSettingsAnswer> reply) override;

private:
    std::filesystem::path file_;
};

// Answers whatever the test sets; records the fetches.
class FakeRemoteSettings : public RemoteSettingsBackend {
public:
    RemoteSettingsAnswer answer;
    CallMode mode = CallMode::Ok;
    int fetches = 0;
    std::vector<Reply<RemoteSettingsAnswer>> held;
    void Fetch(Reply<RemoteSettingsAnswer> reply) override;
};

}  // namespace engine::platform
