#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Application.h"

namespace engine {
class Resources;
}

namespace engine::platform {

// Opens an external address in the system browser: `xdg-open URL` started
// with posix_spawnp (argv exactly [xdg-open, url], never a shell). Only
// http, https and file addresses without blanks or control characters are
// opened. Tests and scripted runs replace the launcher.
class AddressOpener : public Service {
public:
    // Starts a program with exactly these arguments; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit AddressOpener(Application& app, Launcher launcher = {});
    ~AddressOpener() override;

    // True when the address was handed to the browser.
    bool Open(const std::string& url);

    static bool IsOpenable(std::string_view url);
    static std::vector<std::string> Argv(const std::string& url) { return {"xdg-open", url}; }
    // posix_spawnp of argv[0] with the process's environment; the child is
    // reaped by ReapChildren (each frame, and at destruction).
    bool Spawn(const std::vector<std::string>& argv);
    void ReapChildren();

private:
    Application& app_;
    Launcher launcher_;
    std::vector<int> children_;
};

// Percent-encodes UTF-8 text for a query value: only A-Za-z0-9-._~ stay as
// they are, every other byte is %XX (upper-case hex); malformed UTF-8 is
// encoded as U+FFFD, so the address always decodes to valid UTF-8.
std::string PercentEncode(std::string_view text);
// The web search for a text: base (ending "?q=") followed by the encoded text.
std::string SearchAddress(std::string_view base, std::string_view text);

// The addresses the design calls settings, read from settings/addresses.json
// of the assets: the web search base (".../search?q="), the store page and
// the credits page (an asset path such as "credits/index.html", given as a
// file:// address of the assets, or an absolute address).
struct Addresses {
    static constexpr const char* kPath = "settings/addresses.json";
    std::string webSearch, storePage, credits;
};
std::optional<Addresses> LoadAddresses(const Resources& resources, std::string* error = nullptr);

}  // namespace engine::platform
