/*
 * Runs the home screen's dialog, its toast and the update check. Dialogs are picked by node name:
 * ShowCloudDialog shows one message and one button row out of those in the scene and hides their
 * siblings. Storage notices move from the store into a queue here and are shown one at a time,
 * with a wait for the dialog to close between them. The toast, the notices and the update check
 * are flows that wait across frames.
 */
#include "home/TitleMessages.h"

#include <algorithm>
#include <memory>

#include "engine/platform/AddressOpener.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/HomeManagers.h"
#include "home/StorageNoticeText.h"
#include "home/TitleView.h"
#include "home/UpdateChecker.h"

namespace zanbel {

TitleMessages::TitleMessages(engine::Component& host, TitleView& view, const HomeManagers& managers,
                             std::function<void()> closeDialog, std::function<bool()> noticeMayShow)
    : host_(host),
      view_(view),
      m_(managers),
      closeDialog_(std::move(closeDialog)),
      noticeMayShow_(std::move(noticeMayShow)) {}

void TitleMessages::CloseDialog() {
    for (const auto& m : view_.dialogMessages->Children()) m->SetActive(false);
    for (const auto& b : view_.dialogButtons->Children()) b->SetActive(false);
    view_.dialogWindow->SetActive(false);
}

void TitleMessages::ShowCloudDialog(const std::string& dialogObjectName, const std::string& buttonObjectName) {
    engine::Node* dialog = view_.dialogWindow;
    engine::Node* messages = view_.dialogMessages;
    if (!dialog || !messages) return;
    // One message at a time: whatever an earlier dialog left shown goes.
    for (const auto& m : messages->Children()) m->SetActive(false);
    dialog->SetActive(true);
    messages->SetActive(true);
    if (engine::Node* message = messages->Child(dialogObjectName)) message->SetActive(true);
    for (const auto& b : view_.dialogButtons->Children()) b->SetActive(b->Name() == buttonObjectName);
    view_.dialogButtons->SetActive(true);
    engine::platform::NoteDialog(host_.App(), dialogObjectName);
}

void TitleMessages::OnClickDialogOpenUpdatePageButton() {
    m_.PlayTap();
    engine::Application& app = host_.App();
    const auto addresses = engine::platform::LoadAddresses(app.Res());
    if (auto* opener = app.TryService<engine::platform::AddressOpener>(); opener && addresses)
        opener->Open(addresses->storePage);
    closeDialog_();
}

void TitleMessages::ShowNextStorageNotice() {
    engine::PersistentStore& store = host_.App().Store();
    if (storageNotices_.empty() && !store.HasNotices()) return;
    // Asked before TakeNotices, so a refusal leaves the notices in the store for a later call.
    if (!noticeMayShow_()) return;
    // The pending notices are taken together but only the front one is shown: of three, two stay
    // queued for the next calls.
    for (auto& notice : store.TakeNotices()) storageNotices_.push_back(std::move(notice));
    if (storageNotices_.empty()) return;
    view_.storageMessage->text = StorageNoticeText(storageNotices_.front());
    storageNotices_.erase(storageNotices_.begin());
    ShowCloudDialog("DialogStorageProblem", "OkButton");
}

engine::Flow<> TitleMessages::ShowStorageNotices() {
    // A window that is gone counts as closed, or the flow would wait for ever.
    const std::function<bool()> closed = [this] { return !view_.dialogWindow || !view_.dialogWindow->ActiveInHierarchy(); };
    while (!storageNotices_.empty() || host_.App().Store().HasNotices()) {
        co_await engine::Wait::Until(closed);
        ShowNextStorageNotice();
        // ShowNextStorageNotice may be refused and show nothing; this wait then lets a frame pass
        // before the next try, where the loop would otherwise spin without end.
        co_await engine::Wait::NextFrame();
        co_await engine::Wait::Until(closed);
    }
}

// The duration is only the time at full strength; half a second of fading comes on each side, so
// 2.0 makes a toast of about three seconds. The colours are noted first and put back at the end.
engine::Flow<> TitleMessages::showToastCOR(engine::Image* image, engine::Image* plate, float duration) {
    engine::Ref<engine::Image> img(image), pl(plate);
    const engine::Color imageColor = image ? image->color : engine::Color{};
    const engine::Color plateColor = plate ? plate->color : engine::Color{};
    // The caption is the image node's own text, faded with it.
    engine::Ref<engine::Text> caption(image ? image->GetNode().GetComponent<engine::Text>() : nullptr);
    const engine::Color captionColor = caption ? caption->color : engine::Color{};
    // The last step of a fade overshoots: t = 0.52 gives 1.04 on the way in and -0.04 on the way
    // out. The clamp keeps the result inside 0 to 255.
    auto setAlpha = [&](float a) {
        const auto alpha = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f);
        // A toast's image without a picture only carries its caption: it stays clear.
        if (img && img->sprite) img->color = engine::Color{255, 255, 255, alpha};
        if (pl) pl->color = engine::Color{plateColor.r, plateColor.g, plateColor.b, alpha};
        if (caption) caption->color = engine::Color{captionColor.r, captionColor.g, captionColor.b, alpha};
    };
    view_.toast->SetActive(true);
    if (img) img->SetEnabled(true);
    if (pl) pl->SetEnabled(true);
    float t = 0.0f;
    // Cleared before the first wait, so no frame shows the toast at full strength.
    setAlpha(0.0f);
    while (t < 0.5f) {
        co_await engine::Wait::NextFrame();
        t += host_.App().GetTime().deltaTime;
        setAlpha(t / 0.5f);
    }
    t = 0.0f;
    while (t < duration) {
        co_await engine::Wait::NextFrame();
        t += host_.App().GetTime().deltaTime;
    }
    t = 0.0f;
    while (t < 0.5f) {
        co_await engine::Wait::NextFrame();
        t += host_.App().GetTime().deltaTime;
        setAlpha(1.0f - t / 0.5f);
    }
    // The widgets may have gone during the waits, so each reference is tested again before its
    // colour is put back.
    if (img) {
        img->SetEnabled(false);
        img->color = imageColor;
    }
    if (pl) {
        pl->SetEnabled(false);
        pl->color = plateColor;
    }
    if (caption) caption->color = captionColor;
    view_.toast->SetActive(false);
}

void TitleMessages::ShowToastMessage(const std::string& words) {
    // The toast's words are the text on its image's node.
    if (auto* caption = view_.toastMessage->GetNode().GetComponent<engine::Text>()) {
        caption->text = words;
        caption->shrinkToFit = true;
    }
    // A running toast is stopped first, or two flows would write the same alpha each frame.
    host_.StopFlow(toastFlow_);
    toastFlow_ = host_.StartFlow(showToastCOR(view_.toastMessage, view_.toastMessagePlate, 2.0f));
}

engine::Flow<> TitleMessages::ProcessCheckUpdate() {
    UpdateChecker* checker = m_.updates;
    // Named: GCC 12 mishandles temporaries inside a co_await.
    const std::function<void(UpdateChecker::RemoteConfigState)> answered = [this, checker](UpdateChecker::RemoteConfigState state) {
        if (state != UpdateChecker::RemoteConfigState::hasNewVersion || checker->isViewUpdateDialog) return;
        ShowDialogUpdateFound();
        // The flag is kept on the checker, so a later answer opens no second notice.
        checker->isViewUpdateDialog = true;
    };
    // The callback holds this, so the host's life token goes along as a weak pointer to let the
    // checker test whether the host still lives.
    const std::weak_ptr<const void> token = host_.LifeToken();
    co_await checker->GetRemoteConfig(answered, token);
}

}  // namespace zanbel
