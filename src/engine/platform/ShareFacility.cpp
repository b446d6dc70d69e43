/*
 * Writes shares as numbered folders in the outbox, and lists, trims and deletes them there. The
 * folder names are the only record: no counter is kept in memory, so numbering carries on from
 * whatever the outbox holds. NumberedShares reads that state afresh from disk, and sharing,
 * listing, trimming and deleting all start from its sorted result. A new share passes through a
 * ".tmp-" folder, and trimming and the clipboard come only after its rename has succeeded.
 */
#include "engine/platform/ShareFacility.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFields.h"
#include "engine/platform/PlatformCalls.h"

namespace engine::platform {
namespace fs = std::filesystem;

ShareFacility::ShareFacility(Application& app, fs::path outbox, Clipboard clipboard)
    : app_(app), outbox_(std::move(outbox)), clipboard_(std::move(clipboard)) {}

bool ShareFacility::SdlClipboard(const std::string& text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) == "offscreen" || std::string(driver) == "dummy") return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

// Accepts six to 18 digits after the prefix: "share-000042" gives 42, while "share-42" gives none.
std::optional<std::int64_t> ShareFacility::ShareNumber(const std::string& folderName) {
    if (folderName.rfind("share-", 0) != 0) return std::nullopt;
    const std::string_view digits = std::string_view(folderName).substr(6);
    if (digits.size() < 6 || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::int64_t n = 0;
    for (char c : digits) n = n * 10 + (c - '0');  // at most 18 digits: no overflow
    return n;
}

std::vector<std::pair<std::int64_t, fs::path>> ShareFacility::NumberedShares() const {
    std::vector<std::pair<std::int64_t, fs::path>> out;
    std::error_code ec;
    for (fs::directory_iterator it(outbox_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_directory(kind) || it->is_symlink(kind)) continue;
        if (auto n = ShareNumber(it->path().filename().string())) out.emplace_back(*n, it->path());
    }
    // Sorts by number because names would mislead: "share-1000000" comes before "share-999999" as
    // text.
    std::sort(out.begin(), out.end());
    return out;
}

bool ShareFacility::DeleteShares() {
    std::error_code ec;
    std::vector<fs::path> ours;
    // Paths are gathered first and removed afterwards, so no folder is deleted while the outbox is
    // being iterated.
    for (auto& [n, path] : NumberedShares()) ours.push_back(std::move(path));
    for (fs::directory_iterator it(outbox_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(".tmp-", 0) == 0) ours.push_back(it->path());
    }
    bool ok = true;
    for (const fs::path& p : ours) {
        fs::remove_all(p, ec);
        // One failed removal makes the result false, but the remaining folders are still tried.
        ok = ok && !ec;
    }
    if (fs::is_empty(outbox_, ec)) fs::remove(outbox_, ec);
    if (ok) SyncFolder(outbox_.parent_path());
    return ok;
}

std::vector<fs::path> ShareFacility::Shares() const {
    std::vector<fs::path> out;
    for (auto& [n, path] : NumberedShares()) out.push_back(std::move(path));
    return out;
}

void ShareFacility::TrimOutbox() const {
    auto shares = NumberedShares();
    std::error_code ec;
    // Adding on the left avoids an unsigned underflow when there are fewer shares than the limit.
    // With 52 shares, only indexes 0 and 1 go.
    for (std::size_t i = 0; i + kKeptShares < shares.size(); ++i) fs::remove_all(shares[i].second, ec);
}

bool ShareFacility::Share(const std::string& package, const std::optional<std::string>& text,
                          const std::optional<std::string>& imagePath) {
    PlatformCalls::Of(app_).Note("share " + package);
    std::error_code ec;
    fs::create_directories(outbox_, ec);
    if (!fs::is_directory(outbox_, ec)) return false;
    const auto shares = NumberedShares();
    // Counts on from the highest number, not from how many there are: after 3 and 7 comes 8, so
    // trimming old shares never causes a clash.
    const std::int64_t next = shares.empty() ? 1 : shares.back().first + 1;
    if (next > kLastShareNumber) return false;
    const fs::path tmp = outbox_ / (".tmp-" + std::to_string(getpid()) + "-" + std::to_string(next));
    fs::remove_all(tmp, ec);
    if (!fs::create_directory(tmp, ec)) return false;
    nlohmann::ordered_json j;
    j["package"] = package;
    j["type"] = imagePath ? "image/png" : "text/plain";
    // A missing text is written as null, which keeps it distinct from an empty one.
    j["text"] = text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
    j["image"] = imagePath ? nlohmann::ordered_json("image.png") : nlohmann::ordered_json(nullptr);
    j["time"] = app_.GetClock().Now().StampText();
    bool ok = true;
    if (imagePath) {
        auto png = ReadWholeFile(*imagePath);
        // An unreadable image fails the whole share, even when there is a text.
        ok = png && WriteFileAtomically(tmp / "image.png", *png);
    }
    ok = ok && WriteFileAtomically(tmp / "share.json", JsonText(j, 2) + "\n");
    char name[32];
    std::snprintf(name, sizeof name, "share-%06lld", static_cast<long long>(next));
    ok = ok && ::rename(tmp.c_str(), (outbox_ / name).c_str()) == 0;
    if (!ok) {
        fs::remove_all(tmp, ec);
        return false;
    }
    TrimOutbox();
    SyncFolder(outbox_);
    // The clipboard's answer is ignored, since the share is already in the outbox.
    if (text && clipboard_) clipboard_(*text);
    return true;
}

}  // namespace engine::platform
