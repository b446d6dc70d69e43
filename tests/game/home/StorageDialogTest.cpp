// Storage problems reach the player on the home screen, in the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../app/PersistentWorld.h"
#include "common/SceneNames.h"
#include "engine/platform/FakeGameService.h"
#include "engine/platform/GameService.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/ui/Text.h"
#include "home/StorageNoticeText.h"
#include "home/TitleController.h"

namespace zanbel {
namespace {

using Kind = engine::StorageNotice::Kind;
using Tap = engine::HeadlessHost::TapResult;

// The whole game with a newer version announced, so the update notice would
// come up at once after the set-up.
struct Home {
    // Declared before app, whose initialiser calls w.App(); members are initialised in the order
    // of their declaration.
    testing::PersistentWorld w{testing::PersistentWorld::Start::Game};
    engine::Application& app = w.App();
    Home() {
        engine::platform::PlatformCalls::Of(app);
        app.ProvideService(std::make_unique<engine::platform::Reachability>([] { return true; }));
        app.ProvideService(std::make_unique<engine::platform::GameService>(
            app, std::make_unique<engine::platform::FakeGameService>()));
        auto remote = std::make_unique<engine::platform::FakeRemoteSettings>();
        // The answer is filled in before the move below, after which remote is null.
        remote->answer.origin = engine::platform::ConfigOrigin::Remote;
        remote->answer.values["version"] = "99.0.0";
        app.ProvideService(std::make_unique<engine::platform::RemoteSettings>(app, std::move(remote)));
    }
    // Dereferences the result unchecked, so call it only while the home screen is up. Shown makes
    // its own check.
    TitleController& Title() { return *app.FindObjectOfType<TitleController>(); }
    engine::Node* Message(const std::string& name) { return Title().Screen().dialogMessages->Child(name); }
    bool Shown(const std::string& name) {
        auto* title = app.FindObjectOfType<TitleController>();  // none while the screens change
        // No title controller, no message parent or no child of that name all give null, and so
        // false. That lets RunUntil poll this across a scene change.
        engine::Node* m = title && title->Screen().dialogMessages ? title->Screen().dialogMessages->Child(name) : nullptr;
        // Both tests are needed: ActiveSelf is the message's own flag and can be set while the
        // window around it is hidden.
        return m && title->Screen().dialogWindow->ActiveInHierarchy() && m->ActiveSelf();
    }
    std::string StorageText() { return Title().Screen().storageMessage->text; }
    Tap TapOk() { return w.Host().TapNode("Canvas/DialogWindow/Panel/Body/Buttons/OkButton"); }
};

TEST(StorageDialog, EachProblemIsToldInWordsBeforeTheUpdateNotice) {
    struct Case {
        Kind kind;
        const char* says;
    } const cases[] = {
        {Kind::RolledBack, "2026/03/31 21:00の時点のデータに戻しました"},
        {Kind::StartedOver, "新しいデータで始めます"},
        {Kind::RestoredMissing, "見つからなかったため、\n2026/03/31 21:00の時点のデータに戻しました"},
        {Kind::ReadOnlyFolder, "今回の変更は保存されません"},
        {Kind::SaveFailed, "今回の変更は次の保存で書き込みます"},
        {Kind::MemoryOnly, "保存データを開けませんでした"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        Home h;
        // The time carries seconds but the player sees none: "2026/03/31 21:00:00" is expected on
        // screen as "2026/03/31 21:00".
        h.app.Store().AddNotice({c.kind, "2026/03/31 21:00:00"});
        ASSERT_TRUE(h.w.Host().RunUntil([&] { return h.Shown("DialogStorageProblem"); }, 5.0));
        // The fragment is written out by hand, so a wrong text in StorageNoticeText fails here
        // even though the comparison below, which uses that function for both sides, would pass.
        EXPECT_NE(h.StorageText().find(c.says), std::string::npos) << h.StorageText();
        EXPECT_EQ(h.StorageText(), StorageNoticeText({c.kind, "2026/03/31 21:00:00"}));
        h.w.Host().RunFor(2.0);
        EXPECT_TRUE(h.Shown("DialogStorageProblem")) << "the update notice waits";
        EXPECT_FALSE(h.Shown("DialogUpdateFound"));
        h.w.Host().RunFor(0.5);
        ASSERT_EQ(h.TapOk(), Tap::Tapped);
        EXPECT_TRUE(h.w.Host().RunUntil([&] { return h.Shown("DialogUpdateFound"); }, 5.0));
        // Both messages sit in the same window, so the old one has to be switched off or it would
        // show together with the update notice.
        EXPECT_FALSE(h.Message("DialogStorageProblem")->ActiveSelf());
    }
}

// A save that fails on another screen (the end of a play) is told on the
// home screen; its changes wait for the next save.
TEST(StorageDialog, AFailedSaveIsToldAtTheNextHomeScreenAndItsChangesKept) {
    Home h;
    // The cast gives access to failCommits and commits, and holds only while PersistentWorld runs
    // the game on a MemoryStore.
    auto& store = static_cast<engine::MemoryStore&>(h.app.Store());
    // The start's own notice is waited for and closed first, so the dialog seen later can only
    // come from the failed save.
    ASSERT_TRUE(h.w.Host().RunUntil([&] { return h.Shown("DialogUpdateFound"); }, 5.0));
    h.Title().CloseCloudDialogWIndow();
    h.app.Scenes().LoadScene(SceneNames::Illustration);
    h.w.Host().RunFor(1.0);
    store.failCommits = true;
    store.SetInt("TotalScore", 204);
    EXPECT_FALSE(store.Save());
    // Commits work again from here on, so the Save near the end can succeed. Nothing is written at
    // this point; the 204 stays pending.
    store.failCommits = false;
    h.app.Scenes().LoadScene(SceneNames::Title);
    ASSERT_TRUE(h.w.Host().RunUntil([&] { return h.Shown("DialogStorageProblem"); }, 5.0));
    EXPECT_EQ(h.StorageText(), StorageNoticeText({Kind::SaveFailed, {}}));
    // At least one, because other changes may be waiting together with TotalScore.
    EXPECT_GE(store.PendingChanges(), 1u);
    EXPECT_EQ(store.GetInt("TotalScore"), 204);
    // Counted just before the save, so the check shows that the retry takes a single commit and
    // leaves nothing pending.
    const int commits = store.commits;
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.commits, commits + 1);
    EXPECT_EQ(store.PendingChanges(), 0u);
}

}  // namespace
}  // namespace zanbel
