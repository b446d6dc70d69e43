// The local game service's cloud folder, which another install may have
// written: any profile, slot metadata, slot data and remote settings are read
// without an exception; the profile is never rewritten once it exists; the
// slot's read, commit and delete touch only the slot's own files inside the
// saves folder, and a commit reads back exactly.
//
// Input: profile.json, a form feed, saves/Slot.json, a form feed, the bytes of
// saves/Slot.1.data, a form feed, remote-settings.json. An empty profile
// section leaves the file out (a first sign-in makes it).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/GameService.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/scene/Application.h"

namespace {

namespace fs = std::filesystem;
using namespace engine::platform;

// Writes go to memory-backed storage when the machine has it: every commit
// syncs, and a synced write to a disk costs more than the input.
fs::path ScratchRoot() {
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "zanbel-cloud-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

struct Scratch {
    fs::path root = ScratchRoot();
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

void Write(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every regular file below the folder with its bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) out[fs::relative(it->path(), dir, ec).string()] = Read(it->path()).value_or("");
    return out;
}

std::vector<std::string_view> Sections(std::string_view input, std::size_t count) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < count) {
        const std::size_t cut = input.find('\f');
        if (cut == std::string_view::npos) break;
        out.push_back(input.substr(0, cut));
        input.remove_prefix(cut + 1);
    }
    out.push_back(input);
    out.resize(count);
    return out;
}

class Harness {
public:
    Harness() : calls_(PlatformCalls::Of(app_)) { app_.Step(1.0f / 60.0f); }

    // Makes the call on the backend and steps until it is answered.
    template <class T, class Call>
    std::optional<T> Ask(const char* what, Call call) {
        std::optional<T> got;
        auto reply = calls_.Begin<T>(owner_, what, 0, T{}, [&got](T v) { got = std::move(v); });
        try {
            call(reply);
        } catch (const std::exception& e) {
            zanbel::fuzz::UndocumentedException(what, e.what());
        } catch (...) {
            zanbel::fuzz::UndocumentedException(what, "not a std::exception");
        }
        for (int i = 0; i < 3 && !got; ++i) app_.Step(1.0f / 60.0f);
        FUZZ_CHECK(got.has_value());
        return got;
    }
    engine::Application& App() { return app_; }

private:
    engine::Application app_;
    PlatformCalls& calls_;
    engine::LifeTokenOwner owner_;
};

void CheckSlot(Harness& h, LocalGameService& service, const fs::path& root, const fs::path& cloud) {
    const fs::path saves = cloud / "saves";
    const std::string slot = "Slot";
    const auto open = h.Ask<OpenAnswer>("open-save", [&](auto r) { service.OpenSave(slot, ConflictPolicy::UseOriginal, r); });
    FUZZ_CHECK(open->status == RequestStatus::Success);
    FUZZ_CHECK(open->meta.length >= 0);
    const auto read = h.Ask<ReadAnswer>("read-save", [&](auto r) { service.ReadSave(open->meta, r); });
    if (read->status == RequestStatus::Success && !read->bytes.empty()) {
        // The bytes came from the slot's own data file.
        bool found = false;
        for (const auto& [name, bytes] : Files(saves))
            found = found || (LocalGameService::IsDataFileOf(slot, name) && bytes == read->bytes);
        FUZZ_CHECK(found);
    }

    // A commit leaves the metadata and one data file of the slot, and reads back exactly.
    static constexpr char kBytes[] = "backup|\0|テキスト\xff";
    const std::string bytes(kBytes, sizeof kBytes - 1);
    FUZZ_CHECK(service.CommitSlot(slot, "desc \xc3 \xff", bytes));
    SavedGameMeta meta;
    const auto back = service.ReadSlot(slot, &meta);
    FUZZ_CHECK(back && *back == bytes);
    FUZZ_CHECK(meta.exists && meta.length == static_cast<std::int64_t>(bytes.size()));
    int dataFiles = 0;
    for (const auto& [name, b] : Files(saves)) dataFiles += LocalGameService::IsDataFileOf(slot, name);
    FUZZ_CHECK(dataFiles == 1);

    // The delete removes the slot and nothing else anywhere.
    const auto before = Files(root);
    const auto deleted = h.Ask<RequestStatus>("delete-save", [&](auto r) { service.DeleteSave(meta, r); });
    FUZZ_CHECK(*deleted == RequestStatus::Success);
    auto after = Files(root);
    for (const auto& [name, b] : before) {
        const fs::path p = fs::path("cloud") / "saves";
        const bool ofSlot = fs::path(name).parent_path() == p &&
                            (fs::path(name).filename() == "Slot.json" ||
                             LocalGameService::IsDataFileOf(slot, fs::path(name).filename().string()));
        if (ofSlot) continue;
        FUZZ_CHECK(after.count(name) && after[name] == b);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness h;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto parts = Sections(input, 4);

    Scratch scratch;
    const fs::path cloud = scratch.root / "cloud";
    Write(scratch.root / "outside.txt", "keep");
    if (!parts[0].empty()) Write(cloud / "profile.json", parts[0]);
    Write(cloud / "saves" / "Slot.json", parts[1]);
    Write(cloud / "saves" / "Slot.1.data", parts[2]);
    Write(cloud / LocalRemoteSettings::kFileName, parts[3]);

    {
        LocalRemoteSettings settings(cloud / LocalRemoteSettings::kFileName);
        const auto a = h.Ask<RemoteSettingsAnswer>("remote-settings", [&](auto r) { settings.Fetch(r); });
        if (a->origin != ConfigOrigin::Remote) FUZZ_CHECK(a->values.empty());
    }

    LocalGameService service(h.App(), cloud);
    const auto profileBefore = Read(cloud / "profile.json");
    const auto signedIn = h.Ask<bool>("sign-in", [&](auto r) { service.SignIn(r); });
    const auto profileAfter = Read(cloud / "profile.json");
    if (profileBefore) FUZZ_CHECK(profileAfter == profileBefore);  // an existing profile is never rewritten
    else FUZZ_CHECK(*signedIn && profileAfter);                     // a first sign-in makes one
    FUZZ_CHECK(*signedIn == !service.LocalUserId().empty());
    if (*signedIn) CheckSlot(h, service, scratch.root, cloud);
    FUZZ_CHECK(Read(scratch.root / "outside.txt") == std::optional<std::string>("keep"));
    return 0;
}
