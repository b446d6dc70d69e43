/*
 * Shares from the record window of the whole game on the headless host and checks what each share
 * leaves behind: the count, the outbox, the clipboard, the bonus item and the toast. The fixture
 * swaps the platform's screen capture and clipboard for callbacks, so a test can make a capture
 * fail and tell one picture from the next. A picture share needs frames to finish, so the tests
 * let the host run before they read the results. The date comes from a hand-set clock, which
 * decides whether a share earns the daily item.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "PersistentWorld.h"
#include "app/SNSShare.h"
#include "common/SaveDataKey.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/LocalPlatform.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "items/ItemData.h"
#include "result/AchievementSaveDataKey.h"

namespace zanbel {
namespace {

namespace fs = std::filesystem;
using testing::PersistentWorld;

TEST(SNSShare, TheShareTextByteForByte) {
    // "私は今" + caption + full-width "！", a line break, the hashtag, a line break.
    const std::string before = "\xE7\xA7\x81\xE3\x81\xAF\xE4\xBB\x8A";
    const std::string after =
        "\xEF\xBC\x81\n#\xE3\x82\xAF\xE3\x82\xA4\xE3\x82\xBA\xE3\x82\xB6\xE3\x83\xB3\xE3\x83\x99\xE3\x83\xAB\n";
    // The caption goes in as a plain literal but is expected as spelled-out bytes, so this also
    // fails if the literal does not compile to UTF-8.
    EXPECT_EQ(SNSShare::ShareText("クイズ王"), before + "\xE3\x82\xAF\xE3\x82\xA4\xE3\x82\xBA\xE7\x8E\x8B" + after);
    // An empty caption gets no special form: the text before and after it simply meet.
    EXPECT_EQ(SNSShare::ShareText(""), before + after);
    // A missing caption function counts as an empty caption, so such a share still has a valid
    // text.
    EXPECT_EQ(SNSShare::CaptionOf(nullptr), "");
}

// The game on its home screen with the local platform on a data folder of
// its own; the capture writes "shot N" or fails on demand, the clipboard is
// written down.
struct Sharing {
    // Process id plus test name keeps test processes that run side by side out of each other's
    // folder.
    fs::path dir = fs::temp_directory_path() /
                   ("zanbel-share-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Must stay above app and share, which are initialised from it in order of declaration.
    // Start::Game has already run a frame here, so the SNSShare component can be found.
    PersistentWorld w{PersistentWorld::Start::Game};
    engine::Application& app = w.App();
    SNSShare& share = *app.FindObjectOfType<SNSShare>();
    int shots = 0;
    bool captureWorks = true;
    std::vector<std::string> clipboard;

    Sharing() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::platform::LocalPlatformOptions o;
        o.dataDir = dir;
        // The number rises only when a capture is really tried, so the file's text tells which
        // capture wrote it: the second good one writes "shot 2".
        o.capturer = [this](const std::string& path, std::string* error) {
            if (!captureWorks) return false;
            return engine::platform::WriteFileAtomically(path, "shot " + std::to_string(++shots), error);
        };
        o.clipboard = [this](const std::string& text) {
            clipboard.push_back(text);
            return true;
        };
        engine::platform::InstallLocalPlatform(app, o);
        // The record window shares the title chosen in its list.
        app.Store().SetString(SaveDataKey::HumanTitle, "物知り博士");
        w.Host().RunFor(1.5);
    }
    // Runs before the members are destroyed, so the folder goes while the game still exists.
    ~Sharing() { fs::remove_all(dir); }

    // The cast holds because PersistentWorld configures its application with a ManualClock, set to
    // 9:00 on 1 April 2026.
    engine::ManualClock& Clock() { return static_cast<engine::ManualClock&>(app.GetClock()); }
    int Shares() { return app.Store().GetInt(AchievementSaveDataKey::ShareCount); }
    // Adds up the counts of every item type, so the tests need not know which item the bonus
    // picks.
    int Held() {
        int sum = 0;
        for (const auto& [type, item] : ItemData::Instance(app)->itemDictionary) sum += item.PocessingNumber();
        return sum;
    }
    // Parses the share.json of each share, in the order the facility lists them. It needs the
    // platform the constructor installs, and a readable file in every share folder.
    std::vector<nlohmann::json> Outbox() {
        std::vector<nlohmann::json> out;
        auto* facility = app.TryService<engine::platform::ShareFacility>();
        for (const auto& s : facility->Shares())
            out.push_back(nlohmann::json::parse(*engine::platform::ReadWholeFile(s / "share.json")));
        return out;
    }
    // The words of the home screen's toast while it shows, else "".
    std::string Toast() {
        std::string words;
        app.ForEachRoot([&](engine::Node& root) {
            const engine::Node* n = root.Find("Canvas/Toast/MessagePlate/Image");
            if (n && n->ActiveInHierarchy() && w.Host().IsShown("Canvas/Toast"))
                if (const auto* t = n->GetComponent<engine::Text>()) words = t->text;
        });
        return words;
    }
    // A file that cannot be read gives "(none)", so a failed comparison prints that instead of
    // crashing.
    std::string File(const fs::path& p) { return engine::platform::ReadWholeFile(p).value_or("(none)"); }
    // Shares from the record window, opening it first when it is closed.
    void Tap() {
        // An ASSERT in a helper leaves only the helper, not the test that called it, so after a
        // missed tap the test goes on and its later checks fail as well.
        if (!w.Host().IsShown(kWindow)) {
            ASSERT_EQ(w.Host().TapNode("Canvas/Content/RecordPanel"), engine::HeadlessHost::TapResult::Tapped);
            w.Host().RunFor(0.1);
        }
        ASSERT_EQ(w.Host().TapNode(kShare), engine::HeadlessHost::TapResult::Tapped);
    }
    void CloseWindow() {
        ASSERT_EQ(w.Host().TapNode("Canvas/ResultWindow/Panel/Body/Content/CloseButton"), engine::HeadlessHost::TapResult::Tapped);
    }
    static constexpr const char* kWindow = "Canvas/ResultWindow";
    static constexpr const char* kShare = "Canvas/ResultWindow/Panel/Body/Content/ShareButtons/Twitter";
};

TEST(SNSShare, TwoPictureSharesInADayCountTwiceGiveOneItemAndTheNewerPicture) {
    Sharing s;
    const int held = s.Held();
    s.Tap();
    s.Tap();  // while the first runs: ignored
    s.w.Host().RunFor(2.0);
    EXPECT_EQ(s.Shares(), 1);
    EXPECT_EQ(s.Toast(), "シェアの画面を開きました") << "the tap is answered";
    // The bonus is counted as soon as the share is done, although its popup is held back until the
    // window closes.
    EXPECT_EQ(s.Held(), held + 1);
    EXPECT_EQ(s.app.Store().GetString(SaveDataKey::ItemGetDateBySNSShare), "2026/04/01");
    // The item waits for the record window to close.
    EXPECT_FALSE(s.w.Host().IsShown("Canvas/ItemGetPopup"));
    s.CloseWindow();
    s.w.Host().RunFor(1.0);
    ASSERT_EQ(s.w.Host().TapNode("Canvas/ItemGetPopup/Panel/Content/Close"), engine::HeadlessHost::TapResult::Tapped);
    // The window was closed above, so this tap opens it again before sharing.
    s.Tap();
    s.w.Host().RunFor(2.0);
    EXPECT_EQ(s.Shares(), 2);
    // The stored date is still today's, so the second share raises the count but brings no further
    // item or popup.
    EXPECT_EQ(s.Held(), held + 1);
    EXPECT_FALSE(s.w.Host().IsShown("Canvas/ItemGetPopup"));

    const auto outbox = s.Outbox();
    // Three taps so far, but two entries: the tap made during the first share left nothing.
    ASSERT_EQ(outbox.size(), 2u);
    for (const auto& j : outbox) {
        EXPECT_EQ(j["package"], SNSShare::TwitterPackage);
        EXPECT_EQ(j["type"], "image/png");
        EXPECT_EQ(j["text"], SNSShare::ShareText("物知り博士"));
    }
    EXPECT_EQ(s.clipboard, (std::vector<std::string>(2, SNSShare::ShareText("物知り博士"))));
    // The capture file in the data folder is reused and holds the newest picture; the second
    // share's own copy must match it.
    EXPECT_EQ(s.File(s.dir / SNSShare::CapturedImageName), "shot 2");
    EXPECT_EQ(s.File(s.app.TryService<engine::platform::ShareFacility>()->Shares()[1] / "image.png"), "shot 2");

    // Just after midnight the bonus comes again.
    s.Clock().Set({2026, 4, 2, 0, 0, 10});
    // The bonus goes by the calendar date, not by 24 hours passed: the first share was soon after
    // 9:00 on 1 April, about 15 hours earlier.
    s.Tap();
    s.w.Host().RunFor(2.0);
    EXPECT_EQ(s.Held(), held + 2);
    EXPECT_EQ(s.Shares(), 3);
}

TEST(SNSShare, AFailedCaptureHandsNothingOverAndCountsNothing) {
    Sharing s;
    s.captureWorks = false;
    const int held = s.Held();
    s.Tap();
    s.w.Host().RunFor(2.0);
    EXPECT_EQ(s.Shares(), 0);
    EXPECT_EQ(s.Toast(), "シェアできませんでした");
    EXPECT_EQ(s.Held(), held);
    EXPECT_TRUE(s.Outbox().empty());
    // No date is stored, so the failed try does not use up the day's bonus.
    EXPECT_EQ(s.app.Store().GetString(SaveDataKey::ItemGetDateBySNSShare), "");
    // Were the flag left set, the next tap would be ignored like one made during a running share.
    EXPECT_FALSE(s.share.IsSharing());
    // The next tap is heard again.
    s.captureWorks = true;
    s.Tap();
    s.w.Host().RunFor(2.0);
    EXPECT_EQ(s.Shares(), 1);
}

TEST(SNSShare, LineCarriesOnlyTextAtOnceAndInstagramOnlyThePicture) {
    Sharing s;
    int bonuses = 0;
    // Counts the bonus calls directly, so no item or date is needed to see that each share makes
    // one.
    s.share.onClickShareButton = [&] { ++bonuses; };
    s.share.Share_Line(SNSShare::Caption([] { return std::string("達人"); }));
    // Checked before any frame runs: a text share is finished when the call returns, and takes no
    // picture.
    EXPECT_EQ(s.Shares(), 1);
    EXPECT_EQ(bonuses, 1);
    EXPECT_EQ(s.shots, 0);
    s.share.Share_Instagram();
    s.w.Host().RunFor(2.0);
    EXPECT_EQ(s.Shares(), 2);
    EXPECT_EQ(bonuses, 2);
    const auto outbox = s.Outbox();
    ASSERT_EQ(outbox.size(), 2u);
    EXPECT_EQ(outbox[0]["package"], SNSShare::LinePackage);
    EXPECT_EQ(outbox[0]["type"], "text/plain");
    EXPECT_EQ(outbox[0]["text"], SNSShare::ShareText("達人"));
    // The outbox is const, where [] needs the key to be there, so the share must write an explicit
    // null rather than leave the key out.
    EXPECT_TRUE(outbox[0]["image"].is_null());
    EXPECT_EQ(outbox[1]["package"], SNSShare::InstagramPackage);
    EXPECT_TRUE(outbox[1]["text"].is_null());
    EXPECT_EQ(outbox[1]["image"], "image.png");
    // Two shares but one clipboard entry, because the picture without text has nothing to copy.
    EXPECT_EQ(s.clipboard, (std::vector<std::string>{SNSShare::ShareText("達人")}));
}

}  // namespace
}  // namespace zanbel
