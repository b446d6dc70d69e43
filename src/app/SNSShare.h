#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Flow.h"
#include "engine/scene/Component.h"

namespace engine {
class Application;
class Dropdown;
class Node;
}  // namespace engine

namespace zanbel {

// Hands the player's title with a short text, a screenshot, or both, to a
// social app through the platform's share facility. Every share is counted
// for the achievements and then runs the owner's callback (the day's bonus).
// The picture shares count only once a screenshot was written: a capture
// that failed or ran out of time hands nothing over. A tap while a share is
// under way is ignored.
class SNSShare : public engine::Component {
public:
    // The caption, read just before the hand-over.
    using Caption = std::function<std::string()>;

    static constexpr const char* CapturedImageName = "capturedImage.png";
    static constexpr const char* TextBefore = "私は今";
    static constexpr const char* TextAfter = "！\n#クイズザンベル\n";
    static constexpr const char* LinePackage = "jp.naver.line.android";
    static constexpr const char* TwitterPackage = "com.twitter.android";
    static constexpr const char* InstagramPackage = "com.instagram.android";

    // Counts the share for the achievements, before the hand-over; set by
    // the owner, which sits above the achievements.
    std::function<void()> countShare;
    // Run after each share was handed over.
    std::function<void()> onClickShareButton;
    // Told after each share tap whether the post went to the share facility
    // (false: no picture or no way to share), so the player hears of it.
    std::function<void(bool shared)> onShareFinished;
    // Seconds the screenshot is given to be complete before it is handed over.
    float captureSettleSeconds = 1.0f;

    // The two objects are the home screen's and not used by the sharing.
    void Initialize(engine::Node* snsObject, engine::Node* screenCaptureObject, std::function<void()> onClickShare);

    void Share_Line(const engine::Dropdown* dropdown);
    void Share_Twitter(const engine::Dropdown* dropdown);
    void Share_Instagram();
    // The same with the caption from elsewhere.
    void Share_Line(Caption caption);
    void Share_Twitter(Caption caption);

    // Takes a screenshot into the data folder; true once it was written.
    engine::Flow<bool> Capture(std::string fileName);

    bool IsSharing() const { return sharing_; }
    // "私は今" + caption + "！\n#クイズザンベル\n".
    static std::string ShareText(std::string_view caption);
    // The caption of the drop-down's chosen option; empty without one.
    static std::string CaptionOf(const engine::Dropdown* dropdown);
    // Where the screenshot goes: the app's data folder, beside the outbox.
    std::filesystem::path CapturePath() const;
    static std::filesystem::path CapturePathIn(engine::Application& app);

private:
    engine::Flow<> ShareWithPicture(const char* package, Caption caption);
    void Report();
    bool sharing_ = false;
};

}  // namespace zanbel
