/*
 * Checks an external address and hands it to a launcher, by default one that spawns a child
 * process and keeps its pid until a frame hook collects it. Opening notes the request, filters it
 * and then launches. Separate helpers build addresses: one percent-encodes text for a search,
 * another reads the settings and turns a credits asset path into a file address that passes the
 * same filter.
 */
#include "engine/platform/AddressOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/ui/Utf8.h"

extern char** environ;

namespace engine::platform {

AddressOpener::AddressOpener(Application& app, Launcher launcher) : app_(app), launcher_(std::move(launcher)) {
    if (!launcher_) launcher_ = [this](const std::vector<std::string>& argv) { return Spawn(argv); };
    PlatformCalls::Of(app).AddFrameHook([this] { ReapChildren(); });
}

AddressOpener::~AddressOpener() {
    // Give each child a moment; xdg-open hands over and exits quickly.
    for (int pid : children_) ::waitpid(pid, nullptr, WNOHANG);
}

bool AddressOpener::IsOpenable(std::string_view url) {
    auto starts = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        return true;
    };
    if (!starts("http://") && !starts("https://") && !starts("file://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, because a UTF-8 byte such as 0xC3 would be negative in a signed char and count
        // as a control character.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool AddressOpener::Open(const std::string& url) {
    // Noted before the check, so refused addresses are recorded too.
    PlatformCalls::Of(app_).Note("open-url " + url);
    if (!IsOpenable(url)) return false;
    return launcher_(Argv(url));
}

bool AddressOpener::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // The pointers borrow argv's strings, which outlive the call, and the list must end in a null
    // pointer.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    children_.push_back(pid);
    return true;
}

void AddressOpener::ReapChildren() {
    // waitpid gives 0 while the child still runs; its pid once it has ended, or -1 when it cannot
    // be waited for, drops the entry.
    std::erase_if(children_, [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

std::string PercentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    auto byte = [&](unsigned char b) {
        if (std::isalnum(b) || b == '-' || b == '.' || b == '_' || b == '~') {
            out.push_back(static_cast<char>(b));
        } else {
            out.push_back('%');
            out.push_back(hex[b >> 4]);
            out.push_back(hex[b & 15]);
        }
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const char32_t cp = Utf8::Next(text, pos);
        const std::string_view seq = text.substr(start, pos - start);
        // A malformed byte decodes as U+FFFD taking one byte; a real U+FFFD takes three.
        if (cp == 0xFFFD && seq.size() != 3) {
            // A stray 0xFF byte comes out as %EF%BF%BD.
            for (unsigned char b : std::string_view("\xEF\xBF\xBD")) byte(b);
        } else {
            for (unsigned char b : seq) byte(b);
        }
    }
    return out;
}

std::string SearchAddress(std::string_view base, std::string_view text) {
    return std::string(base) + PercentEncode(text);
}

std::optional<Addresses> LoadAddresses(const Resources& resources, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Addresses> {
        if (error) *error = std::string(Addresses::kPath) + ": " + why;
        return std::nullopt;
    };
    auto text = resources.LoadText(Addresses::kPath);
    if (!text) return fail("missing");
    // With exceptions turned off, bad JSON gives a discarded value, tested next.
    auto j = nlohmann::json::parse(text->Text(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    Addresses a;
    auto field = [&](const char* key, std::string& out) {
        if (!j.contains(key) || !j[key].is_string()) return false;
        out = j[key].get<std::string>();
        return true;
    };
    if (!field("webSearch", a.webSearch) || !field("storePage", a.storePage) || !field("credits", a.credits))
        return fail("needs the texts webSearch, storePage and credits");
    // A full address stays as it is; anything else is taken as an asset path and must resolve.
    if (!AddressOpener::IsOpenable(a.credits)) {
        auto file = resources.Resolve(a.credits);
        if (!file) return fail("credits page " + a.credits + " is not in the assets");
        // Each path segment encoded, so a folder with blanks still gives an address.
        std::string path = std::filesystem::absolute(*file).lexically_normal().string(), url = "file://";
        std::size_t from = 0;
        while (from <= path.size()) {
            std::size_t slash = path.find('/', from);
            if (slash == std::string::npos) slash = path.size();
            url += PercentEncode(std::string_view(path).substr(from, slash - from));
            if (slash < path.size()) url += '/';
            from = slash + 1;
        }
        a.credits = url;
    }
    return a;
}

}  // namespace engine::platform
