#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Layout.h"

namespace engine {
class Image;
class Text;
class Texture;
}  // namespace engine

namespace zanbel {

// The leaderboard's message dialog: one picture per message, a text line and
// an OK button whose action the owning screen sets. The component sits on the
// dialog's root node; Open and Close show and hide that node.
class RankingDialog : public engine::Component {
public:
    enum class Message {
        ReportedRanking = 0,
        NoInternet = 1,
        SignIn = 2,
        AlreadyReported = 3,
        FailedToReport = 4,
        FailedToLoad = 5,  // the leaderboard could not be loaded
    };

    engine::Ref<engine::Image> imageUI;
    engine::Ref<engine::Text> textUI;
    std::shared_ptr<engine::Texture> reportedRankingSprite;
    std::shared_ptr<engine::Texture> noInternetSprite;
    std::shared_ptr<engine::Texture> androidSignInSprite;
    std::shared_ptr<engine::Texture> alreadyReportedSprite;
    std::shared_ptr<engine::Texture> failedToReport;
    std::shared_ptr<engine::Texture> failedToLoadSprite;
    std::function<void()> onClickOKButtonAction;

    // Shows the message's picture at the picture's own size; a value outside
    // the messages shows the failure picture of a report.
    void SetDialog(Message message);
    void Open();
    void Close();
    bool IsOpen() const;
    void OnClickOKButton();
    void SetText(const std::string& text);

    // The message last set, for the transcript and tests.
    Message Shown() const { return shown_; }
    static const char* MessageName(Message message);
    // The picture path of each message under the assets.
    static std::string SpritePath(Message message);

    // The dialog as a declaration: a dim cover that takes every tap, a rounded
    // panel with the message picture, the text line and an OK button. It
    // starts hidden; bind a Handle<RankingDialog> to it.
    static engine::layout::Decl Declare(std::string name);

private:
    Message shown_ = Message::FailedToReport;
};

}  // namespace zanbel
