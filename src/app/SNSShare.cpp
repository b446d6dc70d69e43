/*
 * Runs text shares to their end inside the tap, while picture shares start a flow that awaits a
 * screenshot before the hand-over. The drop-down overloads wrap their argument as a Caption and go
 * on to the Caption overloads. sharing_ is set only while the capture runs, and each share returns
 * early on it. Services are looked up at each use, and a missing one fails or skips its step.
 */
#include "app/SNSShare.h"

#include <optional>

#include "engine/core/Answer.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/ShareFacility.h"
#include "engine/scene/Application.h"
#include "engine/ui/Dropdown.h"

namespace zanbel {

using engine::platform::ScreenCapture;
using engine::platform::ShareFacility;

std::string SNSShare::ShareText(std::string_view caption) {
    return std::string(TextBefore) + std::string(caption) + TextAfter;
}

// Checks the value against the current options: with three options, 2 gives the last one, while -1
// or 3 gives an empty string.
std::string SNSShare::CaptionOf(const engine::Dropdown* dropdown) {
    if (!dropdown) return {};
    const auto& options = dropdown->Options();
    const int value = dropdown->Value();
    return value >= 0 && static_cast<std::size_t>(value) < options.size() ? options[static_cast<std::size_t>(value)]
                                                                           : std::string();
}

std::filesystem::path SNSShare::CapturePath() const { return CapturePathIn(App()); }

std::filesystem::path SNSShare::CapturePathIn(engine::Application& app) {
    // The local share facility keeps its outbox in the player's data folder.
    const auto* facility = app.TryService<ShareFacility>();
    // An outbox at data/outbox gives data/capturedImage.png; without a facility the picture goes
    // to the working directory.
    const std::filesystem::path folder = facility ? facility->Outbox().parent_path() : std::filesystem::path(".");
    return folder / CapturedImageName;
}

void SNSShare::Initialize(engine::Node*, engine::Node*, std::function<void()> onClickShare) {
    onClickShareButton = std::move(onClickShare);
}

void SNSShare::Report() {
    if (countShare) countShare();
}

void SNSShare::Share_Line(const engine::Dropdown* dropdown) {
    engine::Ref<const engine::Dropdown> ref(dropdown);
    Share_Line([ref] { return CaptionOf(ref.Get()); });
}

void SNSShare::Share_Twitter(const engine::Dropdown* dropdown) {
    // The caption is read only after the capture, well after the tap, so ref.Get() is asked at
    // that time; a null from it ends as an empty caption.
    engine::Ref<const engine::Dropdown> ref(dropdown);
    Share_Twitter([ref] { return CaptionOf(ref.Get()); });
}

void SNSShare::Share_Line(Caption caption) {
    if (sharing_) return;
    Report();
    if (auto* facility = App().TryService<ShareFacility>())
        facility->Share(LinePackage, ShareText(caption ? caption() : std::string()), std::nullopt);
    if (onClickShareButton) onClickShareButton();
}

void SNSShare::Share_Twitter(Caption caption) {
    if (sharing_) return;
    StartFlow(ShareWithPicture(TwitterPackage, std::move(caption)));
}

void SNSShare::Share_Instagram() {
    if (sharing_) return;
    StartFlow(ShareWithPicture(InstagramPackage, nullptr));
}

engine::Flow<> SNSShare::ShareWithPicture(const char* package, Caption caption) {
    sharing_ = true;
    const bool captured = co_await Capture(CapturedImageName);
    // Cleared before the result is looked at, so a failed capture also lets the next tap through.
    sharing_ = false;
    if (!captured) {
        if (onShareFinished) onShareFinished(false);
        co_return;
    }
    Report();
    // An empty Caption, as Instagram passes, means no text at all; a Caption returning an empty
    // string still sends the text around it.
    const std::optional<std::string> text =
        caption ? std::optional<std::string>(ShareText(caption())) : std::nullopt;
    bool shared = false;
    if (auto* facility = App().TryService<ShareFacility>())
        shared = facility->Share(package, text, CapturePath().string());
    if (onClickShareButton) onClickShareButton();
    if (onShareFinished) onShareFinished(shared);
}

engine::Flow<bool> SNSShare::Capture(std::string fileName) {
    auto* capture = App().TryService<ScreenCapture>();
    if (!capture) co_return false;
    // For CapturedImageName this must equal CapturePath(), because ShareWithPicture hands over
    // that path and gets none back from here.
    const std::filesystem::path path = CapturePath().parent_path() / fileName;
    auto captured = engine::Answer<bool>([this, capture, &path](engine::AnswerCallback<bool> done) {
        capture->Capture(*this, path.string(), std::move(done));
    });
    if (!co_await captured) co_return false;
    co_await engine::Wait::Seconds(captureSettleSeconds);
    co_return true;
}

}  // namespace zanbel
