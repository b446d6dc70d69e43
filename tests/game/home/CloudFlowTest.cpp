// The home screen's cloud flows on the headless host, against a game service
// that fails on demand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/SaveDataKey.h"
#include "engine/audio/AudioServices.h"
#include "engine/backend/headless/HeadlessHost.h"
#include "engine/backend/headless/RecordingAudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/platform/FakeGameService.h"
#include "engine/platform/GameService.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/storage/PersistentStore.h"
#include "home/CloudBackupText.h"
#include "home/CloudDataManager.h"
#include "home/CloudWindowsView.h"
#include "scenes/Game.h"

using namespace zanbel;
using engine::platform::CallMode;

namespace {

constexpr const char* kWindows = "CloudWindows/CloudWindowsCanvas/";
constexpr const char* kBackup = "Canvas/Content/MenuBottom/BackupButton";
constexpr const char* kRestore = "Canvas/Content/MenuBottom/RestoreButton";

std::string P(const std::string& rest) { return kWindows + rest; }

// The whole game with a fake game service. `before` runs on the fake and the
// store before the first frame (the manager signs in as it starts).
class CloudWorld {
public:
    explicit CloudWorld(const std::function<void(engine::platform::FakeGameService&, engine::PersistentStore&)>& before = {},
                        const std::string& versionText = "1.0.0")
        : app_(Config(store_, versionText)), host_(app_) {
        engine::InstallAudio(app_, std::make_unique<engine::RecordingAudioDevice>(app_.GetTime()));
        reachability = &app_.ProvideService(std::make_unique<engine::platform::Reachability>([] { return true; }));
        auto fake = std::make_unique<engine::platform::FakeGameService>();
        this->fake = fake.get();
        app_.ProvideService(std::make_unique<engine::platform::GameService>(app_, std::move(fake)));
        engine::platform::PlatformCalls::Of(app_).transcript = [this](const std::string& l) { lines.push_back(l); };
        if (before) before(*this->fake, *store_);
        InstallGame(app_);
        host_.RunFor(0.5);
    }

    engine::Application& App() { return app_; }
    engine::HeadlessHost& Host() { return host_; }
    engine::PersistentStore& Store() { return *store_; }
    CloudDataManager& Cloud() { return *CloudDataManager::Instance(app_); }
    bool Shown(const std::string& rest) { return host_.IsShown(P(rest)); }
    std::string TextOf(const std::string& rest) {
        engine::Node* node = host_.FindNode(P(rest));
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : std::string("(no text at ") + rest + ")";
    }
    void Tap(const std::string& path) {
        ASSERT_EQ(host_.TapNode(path), engine::HeadlessHost::TapResult::Tapped) << path;
    }
    bool Heard(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }
    std::string Slot() const {
        auto it = fake->slots.find(CloudDataManager::saveFileName);
        return it == fake->slots.end() ? std::string() : it->second.second;
    }

    engine::platform::FakeGameService* fake = nullptr;
    engine::platform::Reachability* reachability = nullptr;
    std::vector<std::string> lines;

private:
    static engine::AppConfig Config(engine::MemoryStore*& store, const std::string& versionText) {
        engine::AppConfig c;
        c.versionText = versionText;
        c.assetRoot = ZANBEL_ASSET_DIR;
        c.seed = 3;
        c.clock = std::make_unique<engine::ManualClock>(engine::DateTime{2026, 4, 1, 9, 0, 0});
        auto s = std::make_unique<engine::MemoryStore>();
        store = s.get();
        c.store = std::move(s);
        return c;
    }
    engine::MemoryStore* store_ = nullptr;
    engine::Application app_;
    engine::HeadlessHost host_;
};

// A cloud copy with these totals, as another install would have written it.
std::string CopyWith(int clear, int correct, int score) {
    engine::MemoryStore other;
    other.SetString(SaveDataKey::Version, "1.0.0");
    other.SetInt(SaveDataKey::TotalClear, clear);
    other.SetInt(SaveDataKey::TotalCorrectAnswer, correct);
    other.SetInt(SaveDataKey::TotalScore, score);
    other.SetString(SaveDataKey::CloudSavedDate, "2026/03/01 08:30:00");
    other.SetString(SaveDataKey::TitleText, "もの知り");
    return CloudBackupText::Build(other);
}

void PutCopy(engine::platform::FakeGameService& fake, std::string text) {
    engine::platform::SavedGameMeta meta;
    meta.name = CloudDataManager::saveFileName;
    meta.exists = true;
    fake.slots[CloudDataManager::saveFileName] = {meta, std::move(text)};
}

}  // namespace

// Every way a request can fail ends in its dialog with the touch blocker
// gone, and a failed backup leaves no trace of the attempt in the store.
TEST(CloudFlow, EachFailureEndsInItsDialog) {
    struct Case {
        const char* what;
        const char* button;
        std::function<void(CloudWorld&)> arrange;
        const char* dialog;
    } cases[] = {
        {"offline backup", kBackup, [](CloudWorld& w) { w.reachability->Force(false); }, "DialogServerFailure"},
        {"offline restore", kRestore, [](CloudWorld& w) { w.reachability->Force(false); }, "DialogServerFailure"},
        {"open fails", kBackup, [](CloudWorld& w) { w.fake->Set("open-save", CallMode::Fail); }, "DialogServerFailure"},
        {"read fails", kRestore, [](CloudWorld& w) { w.fake->Set("read-save", CallMode::Fail); }, "DialogServerFailure"},
        {"commit fails", kBackup, [](CloudWorld& w) { w.fake->Set("commit-save", CallMode::Fail); }, "DialogServerFailure"},
        {"slot never answers", kBackup, [](CloudWorld& w) { w.fake->Set("open-save", CallMode::Never); },
         "DialogServerFailure"},
        {"a damaged copy", kRestore, [](CloudWorld& w) { PutCopy(*w.fake, CopyWith(1, 2, 3).substr(0, 200)); },
         "DialogServerFailure"},
        {"an empty slot", kRestore, [](CloudWorld&) {}, "DialogDataNotFound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloudWorld w;
        c.arrange(w);
        w.Tap(c.button);
        ASSERT_TRUE(w.Host().RunUntil([&] { return w.Shown("DialogWindow"); }, 12.0));
        EXPECT_TRUE(w.Shown(std::string("DialogWindow/Panel/Content/DialogMessages/") + c.dialog));
        EXPECT_TRUE(w.Heard(std::string("dialog ") + c.dialog));
        EXPECT_FALSE(w.Shown("PreventTouch"));
        EXPECT_FALSE(w.Store().HasKey(SaveDataKey::CloudSavedDate));
        EXPECT_FALSE(w.Store().HasKey(SaveDataKey::SavedVersion));
        w.Tap(P("DialogWindow/Panel/Content/OkButton"));
        EXPECT_FALSE(w.Shown("DialogWindow"));
    }
}

// Sign-in refused at the start and again behind the button.
TEST(CloudFlow, ARefusedSignInEndsInTheDialogAndSettlesTheOffer) {
    CloudWorld w([](auto& fake, auto&) { fake.Set("sign-in", CallMode::Fail); });
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::Init), 1);
    w.Tap(kRestore);
    ASSERT_TRUE(w.Host().RunUntil([&] { return w.Shown("DialogWindow"); }, 1.0));
    EXPECT_TRUE(w.Shown("DialogWindow/Panel/Content/DialogMessages/DialogServerFailure"));
    EXPECT_FALSE(w.Shown("PreventTouch"));
}

// Local totals 10, 50, 300 against a copy's 12, 40, 300: each window asks
// before it overwrites, and saying no changes neither side.
TEST(CloudFlow, EachDirectionAsksWhenTheOtherSideIsAhead) {
    const std::string copy = CopyWith(12, 40, 300);
    CloudWorld w([&](auto& fake, auto& store) {
        PutCopy(fake, copy);
        store.SetInt(SaveDataKey::TotalClear, 10);
        store.SetInt(SaveDataKey::TotalCorrectAnswer, 50);
        store.SetInt(SaveDataKey::TotalScore, 300);
    });
    EXPECT_FALSE(w.Shown("InitCloudDataPopup"));  // this player has cleared plays

    w.Tap(kBackup);
    w.Host().RunFor(0.2);
    ASSERT_TRUE(w.Shown("CloudSaveWindow/Panel/Content/Top/LocalData"));
    ASSERT_TRUE(w.Shown("CloudSaveWindow/Panel/Content/Bottom/CloudData/Rows/DateRow"));
    w.Tap(P("CloudSaveWindow/Panel/Content/Buttons/SaveButton"));
    w.Host().RunFor(0.2);
    EXPECT_TRUE(w.Shown("CloudSaveWindow/PopupOverwriteSave"));
    w.Tap(P("CloudSaveWindow/PopupOverwriteSave/Panel/Content/Buttons/NoButton"));
    w.Tap(P("CloudSaveWindow/Panel/Content/Buttons/CancelButton"));
    EXPECT_EQ(w.Slot(), copy);

    w.Tap(kRestore);
    w.Host().RunFor(0.2);
    ASSERT_TRUE(w.Shown("CloudLoadWindow/Panel/Content/Top/CloudData"));
    w.Tap(P("CloudLoadWindow/Panel/Content/Buttons/LoadButton"));
    w.Host().RunFor(0.2);
    EXPECT_TRUE(w.Shown("CloudLoadWindow/PopupOverwriteLoad"));
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalClear), 10);

    // Yes restores: the caption follows the store, the toast shows.
    w.Tap(P("CloudLoadWindow/PopupOverwriteLoad/Panel/Content/Buttons/YesButton"));
    w.Host().RunFor(0.3);
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalClear), 12);
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalCorrectAnswer), 40);
    EXPECT_EQ(w.Store().GetString(SaveDataKey::CloudLoadedDate), "2026/04/01 09:00:00");
    EXPECT_FALSE(w.Shown("CloudLoadWindow"));
    EXPECT_TRUE(w.Shown("Toast/ToastLoadPlate"));
}

// A backup stores its time and version once the slot holds the text, and
// the text carries them.
TEST(CloudFlow, ABackupCarriesItsOwnTimeAndVersion) {
    CloudWorld w;
    w.Tap(kBackup);
    w.Host().RunFor(0.3);
    EXPECT_TRUE(w.Shown("Toast/ToastSavePlate"));
    EXPECT_EQ(w.Store().GetString(SaveDataKey::CloudSavedDate), "2026/04/01 09:00:00");
    EXPECT_EQ(w.Store().GetString(SaveDataKey::SavedVersion), w.App().VersionText());
    const auto staged = CloudBackupText::Parse(w.Slot());
    ASSERT_TRUE(staged);
    EXPECT_EQ(*staged->General(SaveDataKey::CloudSavedDate), "2026/04/01 09:00:00");
    EXPECT_EQ(w.Store().PendingChanges(), 0u);
}

// A failed preview must not leave the numbers of an earlier one deciding:
// with a copy ahead seen once, a later failed read shows the dialog rather
// than a window on stale numbers.
TEST(CloudFlow, AFailedPreviewDoesNotReuseTheLastOne) {
    CloudWorld w([](auto& fake, auto& store) {
        PutCopy(fake, CopyWith(50, 50, 50));
        store.SetInt(SaveDataKey::TotalClear, 1);
    });
    ASSERT_TRUE(w.Cloud().previewData.existData);
    w.fake->Set("read-save", CallMode::Fail);
    w.Tap(kBackup);
    ASSERT_TRUE(w.Host().RunUntil([&] { return w.Shown("DialogWindow"); }, 1.0));
    EXPECT_FALSE(w.Shown("CloudSaveWindow"));
    EXPECT_TRUE(w.fake->slots.count(CloudDataManager::saveFileName));
    EXPECT_EQ(w.Slot(), CopyWith(50, 50, 50));
}

// The first-start offer comes once, even when the player closes it; a copy
// without a valid saved date hides the date slots.
TEST(CloudFlow, TheFirstStartOfferComesOnce) {
    std::string copy = CopyWith(12, 40, 300);
    const auto at = copy.find("2026/03/01 08:30:00");
    copy.replace(at, 19, "2026/02/30 08:30:00");  // no such day
    CloudWorld w([&](auto& fake, auto&) { PutCopy(fake, copy); });
    ASSERT_TRUE(w.Shown("InitCloudDataPopup"));
    EXPECT_FALSE(w.Shown("InitCloudDataPopup/Panel/Content/Slot/CloudData/Rows/TextCloud"));
    EXPECT_FALSE(w.Shown("InitCloudDataPopup/Panel/Content/Slot/CloudData/Rows/DateRow"));
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::Init), 1);
    w.Tap(P("InitCloudDataPopup/Panel/Content/Buttons/CloseButton"));
    EXPECT_FALSE(w.Shown("InitCloudDataPopup"));

    w.App().Scenes().LoadScene("Title");
    w.Host().RunFor(0.5);
    EXPECT_FALSE(w.Shown("InitCloudDataPopup"));
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalClear), 0);
}

// A copy from a version that ships more ranks: the restore runs the home
// screen's whole set-up, so the rank comes back to the last shipped one,
// complete, and the achievement page shows it at once, not after a restart.
TEST(CloudFlow, ARestoredRankBeyondTheShippedOnesIsBroughtBackAtOnce) {
    engine::MemoryStore other;
    other.SetString(SaveDataKey::Version, "1.0.0");
    other.SetInt(SaveDataKey::TotalClear, 12);
    other.SetString(SaveDataKey::CloudSavedDate, "2026/03/01 08:30:00");
    other.SetInt("AchievementMaxNumber", 15);
    other.SetInt("AchievementNumber", 15);
    const std::string copy = CloudBackupText::Build(other);
    CloudWorld w([&](auto& fake, auto& store) {
        PutCopy(fake, copy);
        store.SetInt(SaveDataKey::Init, 1);
    });
    w.Tap(kRestore);
    w.Host().RunFor(0.2);
    w.Tap(P("CloudLoadWindow/Panel/Content/Buttons/LoadButton"));
    ASSERT_TRUE(w.Host().RunUntil([&] { return w.Shown("Toast/ToastLoadPlate"); }, 2.0));
    EXPECT_EQ(w.Store().GetInt(SaveDataKey::TotalClear), 12);
    EXPECT_EQ(w.Store().GetInt("AchievementMaxNumber"), 13);
    EXPECT_EQ(w.Store().GetInt("AchievementNumber"), 13);
    EXPECT_FLOAT_EQ(w.Store().GetFloat("No1"), 583.0f);
    EXPECT_EQ(w.Store().GetString("No18_illust"), "true");
    w.Host().RunFor(2.5);  // the toast goes
    w.Tap("Canvas/Content/MenuTop/AchievementButton");
    const engine::Node* page = w.Host().FindNode("Canvas/AchievementWindow/Panel/Body/List/Content");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->Children().empty());
}

// A copy the reader refuses does not block the backup: the window shows the
// cloud panel as unreadable, the save asks before it overwrites, and the new
// copy reads back. The restore refuses it with the dialog and a log line
// naming the damage.
TEST(CloudFlow, AnUnreadableCopyCanBeReplacedButNotRestored) {
    const std::string damaged = CopyWith(12, 40, 300).substr(0, 200);
    const std::string ruleBroken = [] {
        std::string t = CopyWith(12, 40, 300);
        return t.replace(t.find("TotalScore~300"), 14, "TotalScore~abc");
    }();
    for (const std::string& copy : {damaged, ruleBroken}) {
        CloudWorld w([&](auto& fake, auto& store) {
            PutCopy(fake, copy);
            store.SetInt(SaveDataKey::TotalClear, 1);
        });
        const std::string panel = "CloudSaveWindow/Panel/Content/Bottom/CloudData/";

        testing::internal::CaptureStderr();
        w.Tap(kRestore);
        ASSERT_TRUE(w.Host().RunUntil([&] { return w.Shown("DialogWindow"); }, 2.0));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(w.Shown("DialogWindow/Panel/Content/DialogMessages/DialogServerFailure"));
        EXPECT_NE(log.find("cloud copy cannot be read: "), std::string::npos) << log;
        w.Tap(P("DialogWindow/Panel/Content/OkButton"));

        w.Tap(kBackup);
        w.Host().RunFor(0.2);
        ASSERT_TRUE(w.Shown("CloudSaveWindow"));
        EXPECT_FALSE(w.Shown("DialogWindow"));
        EXPECT_FALSE(w.Shown("PreventTouch"));
        EXPECT_TRUE(w.Shown(panel + "Unreadable"));
        for (const char* row : {"Rows/DateRow", "Rows/ClearRow", "Rows/CorrectRow", "Rows/ScoreRow"})
            EXPECT_FALSE(w.Shown(panel + row)) << row;
        EXPECT_EQ(w.TextOf(panel + "Unreadable"), "読み込めません");

        // The local data is not ahead of anything readable: the save still asks.
        w.Tap(P("CloudSaveWindow/Panel/Content/Buttons/SaveButton"));
        w.Host().RunFor(0.2);
        ASSERT_TRUE(w.Shown("CloudSaveWindow/PopupOverwriteSave"));
        EXPECT_EQ(w.TextOf("CloudSaveWindow/PopupOverwriteSave/Panel/Content/Message"),
                  CloudWindowsView::kUnreadableQuestion);
        EXPECT_EQ(w.Slot(), copy);
        w.Tap(P("CloudSaveWindow/PopupOverwriteSave/Panel/Content/Buttons/YesButton"));
        w.Host().RunFor(0.3);
        EXPECT_TRUE(w.Shown("Toast/ToastSavePlate"));
        EXPECT_FALSE(w.Shown("CloudSaveWindow"));
        const auto staged = CloudBackupText::Parse(w.Slot());
        ASSERT_TRUE(staged);
        EXPECT_EQ(*staged->General(SaveDataKey::TotalClear), "1");

        // The new copy reads: the next backup window shows its numbers again.
        w.Host().RunFor(3.0);
        w.Tap(kBackup);
        w.Host().RunFor(0.2);
        ASSERT_TRUE(w.Shown("CloudSaveWindow"));
        EXPECT_FALSE(w.Shown(panel + "Unreadable"));
        EXPECT_TRUE(w.Shown(panel + "Rows/ClearRow"));
        EXPECT_TRUE(w.Shown(panel + "Rows/DateRow"));
    }
}

// A backup whose own text would be refused is not committed: a "|", "^" or
// "~" in the version text or a stored value, or a value outside its key's
// rule. The slot keeps what it held and the save ends in its dialog.
TEST(CloudFlow, ABackupThatWouldBeUnreadableIsNotCommitted) {
    struct Case {
        const char* what;
        std::string version;
        std::function<void(engine::PersistentStore&)> arrange;
    } cases[] = {
        {"a bar in the version", "1.1|rc1", {}},
        {"a caret in the version", "1.1^rc1", {}},
        {"a tilde in the version", "1.1~rc1", {}},
        {"a bar in a stored day", "1.0.0",
         [](engine::PersistentStore& s) { s.SetString(SaveDataKey::ItemGetDateBySNSShare, "2026/04|01"); }},
        {"a negative counter", "1.0.0", [](engine::PersistentStore& s) { s.SetInt("PerfectCount", -5); }},
    };
    for (const Case& c : cases) {
        for (const bool withCopy : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (withCopy ? ", over a copy" : ", empty slot"));
            const std::string copy = CopyWith(0, 0, 0);  // behind the local data: no confirmation
            CloudWorld w(
                [&](auto& fake, auto& store) {
                    store.SetInt(SaveDataKey::TotalClear, 1);  // no first-start offer
                    if (withCopy) PutCopy(fake, copy);
                    if (c.arrange) c.arrange(store);
                },
                c.version);
            testing::internal::CaptureStderr();
            w.Tap(kBackup);
            w.Host().RunFor(0.2);
            if (withCopy) {
                ASSERT_TRUE(w.Shown("CloudSaveWindow"));
                w.Tap(P("CloudSaveWindow/Panel/Content/Buttons/SaveButton"));
                w.Host().RunFor(0.2);
            }
            const std::string log = testing::internal::GetCapturedStderr();
            ASSERT_TRUE(w.Shown("DialogWindow"));
            EXPECT_TRUE(w.Shown("DialogWindow/Panel/Content/DialogMessages/DialogServerFailure"));
            EXPECT_FALSE(w.Shown("Toast/ToastSavePlate"));
            EXPECT_EQ(w.Slot(), withCopy ? copy : std::string());
            EXPECT_FALSE(w.Store().HasKey(SaveDataKey::CloudSavedDate));
            EXPECT_FALSE(w.Store().HasKey(SaveDataKey::SavedVersion));
            EXPECT_NE(log.find("cloud backup not made"), std::string::npos) << log;
        }
    }
}
