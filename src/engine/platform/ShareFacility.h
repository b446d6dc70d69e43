#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Application.h"

namespace engine::platform {

// Hands a text and/or a PNG to a social app. Locally each share becomes one
// folder of the outbox (outbox/share-NNNNNN/ with share.json — package, text,
// image — and image.png), built under a temporary name and renamed, so a
// share is there whole or not at all; the text also goes to the clipboard
// when a display is up. The game learns only that the hand-over happened.
// The outbox keeps the newest kKeptShares shares: after each share the
// oldest by number go; nothing else in the folder is touched.
class ShareFacility : public Service {
public:
    // Puts a text on the clipboard; false when there is none.
    using Clipboard = std::function<bool(const std::string& text)>;

    ShareFacility(Application& app, std::filesystem::path outbox, Clipboard clipboard = {});

    // True when the share was written to the outbox.
    bool Share(const std::string& package, const std::optional<std::string>& text,
               const std::optional<std::string>& imagePath);

    static constexpr std::size_t kKeptShares = 50;
    // Numbers past this are not ours (18 digits at most).
    static constexpr std::int64_t kLastShareNumber = 999'999'999'999'999'999;

    const std::filesystem::path& Outbox() const { return outbox_; }
    // The shares in the outbox (folders share-NNNNNN, six digits or more),
    // oldest first by number.
    std::vector<std::filesystem::path> Shares() const;
    // Removes every share this facility wrote (and any half-built one), then
    // the outbox itself when nothing else is in it. False when one remains.
    bool DeleteShares();
    // The number of a share folder's name, none when the game never names a folder so.
    static std::optional<std::int64_t> ShareNumber(const std::string& folderName);
    // SDL's clipboard when a display is up (a video driver other than
    // offscreen/dummy is running), else nothing.
    static bool SdlClipboard(const std::string& text);
    // Puts a text on the clipboard alone (no share); false when there is none.
    bool Copy(const std::string& text) const { return clipboard_ && clipboard_(text); }

private:
    std::vector<std::pair<std::int64_t, std::filesystem::path>> NumberedShares() const;
    void TrimOutbox() const;

    Application& app_;
    std::filesystem::path outbox_;
    Clipboard clipboard_;
};

}  // namespace engine::platform
