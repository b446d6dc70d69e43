// Contracts of the smaller services: remote settings (local and fake),
// reachability, the share outbox, the screen capture, the web view, the
// leaderboard overlay and the transcript hooks.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>

#include "PlatformWorld.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/LeaderboardView.h"
#include "engine/ui/PanelStyle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/ShareFacility.h"
#include "engine/platform/WebView.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"

using namespace engine::platform;

namespace {

// Requires that the answer does not arrive inside the call itself. The wait is a little longer
// than the service's own time limit, so that a source that stays silent ends in the service's
// default answer and not in a failed wait.
RemoteSettingsAnswer Fetch(platformtest::World& w, RemoteSettings& rs) {
    std::optional<RemoteSettingsAnswer> got;
    rs.Fetch(w.owner, [&](RemoteSettingsAnswer a) { got = a; });
    EXPECT_FALSE(got);
    EXPECT_TRUE(w.Await(got, kDefaultTimeLimit + 0.1));
    return got.value_or(RemoteSettingsAnswer{});
}

// One service object is used throughout while the file changes under it, so each Fetch has to read
// the file again. After a good read, a broken file gives Default and not the values read before.
TEST(RemoteSettings, LocalIsRemoteWhenTheFileIsReadableElseDefault) {
    platformtest::World w;
    const auto file = w.dir / "remote-settings.json";
    auto& rs = w.app.ProvideService(std::make_unique<RemoteSettings>(w.app, std::make_unique<LocalRemoteSettings>(file)));
    EXPECT_EQ(Fetch(w, rs).origin, ConfigOrigin::Default);
    ASSERT_TRUE(WriteFileAtomically(file, R"({"version": "1.4.1", "n": 3})"));
    auto a = Fetch(w, rs);
    EXPECT_EQ(a.origin, ConfigOrigin::Remote);
    EXPECT_EQ(a.values["version"], "1.4.1");
    // Values are handed on as texts whatever their JSON type: the number 3 becomes "3", and
    // further down true becomes "true".
    EXPECT_EQ(a.values["n"], "3");
    ASSERT_TRUE(WriteFileAtomically(file, "{broken"));
    EXPECT_EQ(Fetch(w, rs).origin, ConfigOrigin::Default);
    // Values that are neither texts, numbers nor booleans are left out: the caller's default holds.
    ASSERT_TRUE(WriteFileAtomically(file, R"({"version": [1, 4], "a": {"b": 1}, "z": null, "t": true, "n": -2.5})"));
    a = Fetch(w, rs);
    EXPECT_EQ(a.origin, ConfigOrigin::Remote);
    EXPECT_EQ(a.values, (std::map<std::string, std::string>{{"t", "true"}, {"n", "-2.5"}}));
}

TEST(RemoteSettings, FakeAnswersAnyOriginOrNothing) {
    platformtest::World w;
    auto fake = std::make_unique<FakeRemoteSettings>();
    // The service takes ownership of the fake, so this plain pointer is taken before the move. It
    // is good for as long as the service lives.
    auto* f = fake.get();
    auto& rs = w.app.ProvideService(std::make_unique<RemoteSettings>(w.app, std::move(fake)));
    f->answer = {ConfigOrigin::Cached, {{"version", "9.0"}}};
    EXPECT_EQ(Fetch(w, rs).origin, ConfigOrigin::Cached);
    f->mode = CallMode::Never;
    const double start = w.app.GetTime().time;
    // The fake stays silent now, so Default comes from the service when its time runs out. The
    // Cached answer from the fetch before is not used again.
    EXPECT_EQ(Fetch(w, rs).origin, ConfigOrigin::Default);
    EXPECT_NEAR(w.app.GetTime().time - start, kDefaultTimeLimit, 0.05);
    // The unanswered fetch counts too: the service did ask the fake before it gave up.
    EXPECT_EQ(f->fetches, 2);
}

TEST(Reachability, ForcedValuesWinOverTheMachine) {
    // The function stands in for the machine's own check, so the result does not depend on the
    // network where the test runs. Force with no value hands the decision back to it.
    Reachability r([] { return true; });
    EXPECT_TRUE(r.IsReachable());
    r.Force(false);  // --offline, or "network off"
    EXPECT_FALSE(r.IsReachable());
    r.Force(std::nullopt);
    EXPECT_TRUE(r.IsReachable());
    (void)Reachability::AnyInterfaceUp();  // answers without failing on any machine
}

TEST(ShareFacility, EachShareIsOneWholeFolderInTheOutbox) {
    platformtest::World w;
    std::vector<std::string> clip;
    auto& sf = w.app.ProvideService(std::make_unique<ShareFacility>(w.app, w.dir / "outbox", [&](const std::string& t) {
        clip.push_back(t);
        return true;
    }));
    const auto png = w.dir / "capturedImage.png";
    // FixedImage gives a capture function that needs no screen. It is used here to get a real file
    // to share.
    ASSERT_TRUE(ScreenCapture::FixedImage()(png.string(), nullptr));
    EXPECT_TRUE(sf.Share("jp.naver.line.android", std::string("私は今！\n#クイズザンベル\n"), std::nullopt));
    EXPECT_TRUE(sf.Share("com.instagram.android", std::nullopt, png.string()));
    auto shares = sf.Shares();
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(shares[0] / "share.json"));
    EXPECT_FALSE(std::filesystem::exists(shares[0] / "image.png"));
    EXPECT_EQ(ReadWholeFile(shares[1] / "image.png"), ReadWholeFile(png));
    // Two shares but one clipboard entry: the second share had no text, so it must leave the
    // clipboard alone.
    EXPECT_EQ(clip, (std::vector<std::string>{"私は今！\n#クイズザンベル\n"}));
    // A missing image fails the whole share, and the count below shows that no folder remains for
    // it.
    EXPECT_FALSE(sf.Share("x", std::nullopt, (w.dir / "missing.png").string()));
    EXPECT_EQ(sf.Shares().size(), 2u);  // nothing half-written was left
    // rfind with position 0 can match at the start of the name alone, so npos means that the name
    // does not begin with ".tmp".
    for (auto& e : std::filesystem::directory_iterator(w.dir / "outbox"))
        EXPECT_EQ(e.path().filename().string().rfind(".tmp", 0), std::string::npos) << e.path();
}

TEST(ShareFacility, AnInvalidUtf8TextIsSharedWithReplacementCharacters) {
    platformtest::World w;
    auto& sf = w.app.ProvideService(std::make_unique<ShareFacility>(w.app, w.dir / "outbox"));
    // Two bytes are bad: 0xff can't occur in UTF-8, and 0xc3 opens a two-byte character but is
    // followed by a space. Each becomes one replacement character, and the space survives.
    ASSERT_TRUE(sf.Share("pkg", std::string("称号\xff\xc3 です"), std::nullopt));
    ASSERT_EQ(sf.Shares().size(), 1u);
    const auto json = ReadWholeFile(sf.Shares()[0] / "share.json");
    ASSERT_TRUE(json);
    EXPECT_NE(json->find("称号\xEF\xBF\xBD\xEF\xBF\xBD です"), std::string::npos) << *json;
}

TEST(ShareFacility, NumbersGoOnPastAnyFolderAndTheOutboxKeepsTheNewestFifty) {
    platformtest::World w;
    const auto outbox = w.dir / "outbox";
    auto& sf = w.app.ProvideService(std::make_unique<ShareFacility>(w.app, outbox));
    // The largest 32-bit number: the next one must not wrap.
    std::filesystem::create_directories(outbox / "share-2147483647");
    ASSERT_TRUE(sf.Share("pkg", std::string("t"), std::nullopt));
    EXPECT_TRUE(std::filesystem::exists(outbox / "share-2147483648" / "share.json"));
    // The next number is derived from the folders present, not from a counter in the service: with
    // the outbox emptied, the same object goes on from the 60 folders made below and not from
    // 2147483648.
    std::filesystem::remove_all(outbox);

    // 60 shares of the game, and entries the game never made.
    for (int n = 1; n <= 60; ++n) {
        // Six digits with leading zeros, so n = 1 gives "share-000001", and these names sort in
        // the order of their numbers.
        char name[32];
        std::snprintf(name, sizeof name, "share-%06d", n);
        std::filesystem::create_directories(outbox / name);
    }
    // Each name misses the pattern in its own way: no number, too few digits, a letter after the
    // digits, another name altogether. They must neither count as shares nor be deleted.
    const char* foreign[] = {"share-notes", "share-12", "share-000001x", "keep.txt"};
    for (const char* f : foreign) std::filesystem::create_directories(outbox / f);
    // This one has a proper share name but is a file, so the name alone must not be enough to
    // count or remove it.
    ASSERT_TRUE(WriteFileAtomically(outbox / "share-000000", "a file, not a share"));
    ASSERT_TRUE(sf.Share("pkg", std::string("t"), std::nullopt));
    const auto shares = sf.Shares();
    ASSERT_EQ(shares.size(), ShareFacility::kKeptShares);
    // The new share is number 61. Keeping 50 of the 61 drops numbers 1 to 11, which leaves 12 to
    // 61, listed oldest first.
    EXPECT_EQ(shares.front().filename(), "share-000012");
    EXPECT_EQ(shares.back().filename(), "share-000061");
    for (const char* f : foreign) EXPECT_TRUE(std::filesystem::exists(outbox / f)) << f;
    EXPECT_TRUE(std::filesystem::exists(outbox / "share-000000"));
}

TEST(ScreenCapture, WritesAtTheEndOfTheFrameAndReportsIt) {
    platformtest::World w;
    int drawnFrame = -1, writtenFrame = -1;
    // The present hook notes the frame being drawn, and the capture function compares it with its
    // own. They agree only if the drawing came first in that same frame; otherwise drawnFrame
    // would still hold an earlier number.
    w.app.present = [&](engine::Application& a) { drawnFrame = static_cast<int>(a.GetTime().frameCount); };
    auto& sc = w.app.ProvideService(std::make_unique<ScreenCapture>(w.app, [&](const std::string& p, std::string* e) {
        writtenFrame = static_cast<int>(w.app.GetTime().frameCount);
        EXPECT_EQ(drawnFrame, writtenFrame) << "captured before the frame was drawn";
        return ScreenCapture::FixedImage()(p, e);
    }));
    std::optional<bool> ok;
    const auto path = (w.dir / "shot.png").string();
    sc.Capture(w.owner, path, [&](bool v) { ok = v; });
    EXPECT_TRUE(w.Await(ok));
    EXPECT_EQ(ok, true);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::optional<bool> failed;
    auto& bad = w.app.ProvideService(std::make_unique<ScreenCapture>(w.app, [](const std::string&, std::string*) { return false; }));
    bad.Capture(w.owner, path, [&](bool v) { failed = v; });
    EXPECT_TRUE(w.Await(failed));
    // The file from the first capture still lies at this path, so the failure must come from what
    // the capture function returned and not from a look at the disk.
    EXPECT_EQ(failed, false);
}

TEST(WebView, LoadFailureAndTheBackKeyAsCloseRequest) {
    platformtest::World w;
    bool load = true;
    // The loader captures load by reference, so changing the variable further down decides how the
    // second Open ends.
    auto& wv = w.app.ProvideService(std::make_unique<WebView>(w.app, [&](const std::string&) { return load; }));
    std::optional<bool> loaded;
    int closeRequests = 0;
    wv.Open(w.owner, "https://example.com", [&](bool v) { loaded = v; }, [&] { ++closeRequests; });
    EXPECT_TRUE(w.Await(loaded));
    EXPECT_EQ(loaded, true);
    w.host.PressBack();
    EXPECT_EQ(closeRequests, 1);
    wv.Close();
    w.host.PressBack();
    EXPECT_EQ(closeRequests, 1);  // not shown: the back key is the game's
    load = false;
    // Await returns at once when a value is present, so the old answer has to be cleared before
    // waiting for the new one.
    loaded.reset();
    wv.Open(w.owner, "https://example.com", [&](bool v) { loaded = v; }, [] {});
    EXPECT_TRUE(w.Await(loaded));
    EXPECT_EQ(loaded, false);
}

TEST(LeaderboardView, AnOverlayAboveTheFadeClosedByItsButtonOrTheBackKey) {
    platformtest::World w;
    int closed = 0;
    LeaderboardView::Show(w.app, "ランキング", {{"u1", "Player", 1, 500}, {"u2", "Other", 2, 300}}, "u1", [&] { ++closed; });
    w.Frame();
    engine::Node* root = w.host.FindNode("LeaderboardView");
    ASSERT_TRUE(root);
    // The overlay must sort above the fade, or a fade in progress would cover it.
    EXPECT_GT(root->sortingOrder, 30000);
    engine::Node* close = w.host.FindNode("LeaderboardView/Panel/Close");
    ASSERT_TRUE(close);
    EXPECT_GE(close->rect.h, 120.0f);
    EXPECT_TRUE(w.host.IsShown("LeaderboardView/Panel/Rows/List/Row2"));
    EXPECT_EQ(w.host.TapNode("LeaderboardView/Panel/Close"), engine::HeadlessHost::TapResult::Tapped);
    w.Frame();
    EXPECT_EQ(closed, 1);
    // The view removes its nodes when it closes, so root and close point at nothing from here on.
    EXPECT_FALSE(w.host.FindNode("LeaderboardView"));
    // No entries and no player id is a valid board: the view still opens and can be closed.
    LeaderboardView::Show(w.app, "ランキング", {}, "", [&] { ++closed; });
    w.Frame();
    w.host.PressBack();
    w.Frame();
    EXPECT_EQ(closed, 2);
}

TEST(LeaderboardView, WearsTheStyleTheGameProvidesAndComesInWithItsMotion) {
    platformtest::World w;
    engine::PanelStyle style;
    style.face = engine::Color::Rgb(0x123456);
    style.plate = engine::Color::Rgb(0x654321);
    style.closeCaption = "とじて";
    // The view takes its look from this service, so it is provided before Show. The app gets its
    // own copy, and the local style stays here to compare with.
    w.app.ProvideService(std::make_unique<engine::PanelStyle>(style));
    LeaderboardView::Show(w.app, "ランキング", {{"u1", "Player", 1, 500}}, "u1", [] {});
    w.Frame();
    engine::Node* panel = w.host.FindNode("LeaderboardView/Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetComponent<engine::Image>()->color, style.face);
    EXPECT_EQ(w.host.FindNode("LeaderboardView/Panel/Tab")->GetComponent<engine::Image>()->color, style.plate);
    EXPECT_EQ(w.host.FindNode("LeaderboardView/Panel/Close/Label")->GetComponent<engine::Text>()->text, "とじて");
    // Fading in at first, fully there after its entrance.
    EXPECT_LT(w.host.FindNode("LeaderboardView")->alpha, 1.0f);
    // Thirty frames are enough for the entrance to finish: full alpha, and the panel at rest at
    // offset zero.
    for (int i = 0; i < 30; ++i) w.Frame();
    EXPECT_FLOAT_EQ(w.host.FindNode("LeaderboardView")->alpha, 1.0f);
    EXPECT_FLOAT_EQ(panel->offset.y, 0.0f);
}

// A missing node gives an empty rectangle, so a wrong path shows up as a failed comparison and not
// as a crash.
engine::Rect RectOf(platformtest::World& w, const std::string& path) {
    engine::Node* n = w.host.FindNode(path);
    return n ? n->WorldRect() : engine::Rect{};
}

std::string TextOf(platformtest::World& w, const std::string& path) {
    engine::Node* n = w.host.FindNode(path);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
}

// The server's answer: the top 100, then the ten players around this one far
// below them (rank 250), one of them without a name.
std::vector<ScoreEntry> ServerBoard() {
    // 100 rows and then ranks 245 to 255 make 111 entries. In the second part rank r stands at row
    // r - 144, so rank 250 is row 106 and the nameless rank 251 is row 107.
    std::vector<ScoreEntry> e;
    for (int r = 1; r <= 100; ++r) e.push_back({"a" + std::to_string(r), "Player" + std::to_string(r), r, 100000 - r});
    for (int r = 245; r <= 255; ++r) e.push_back({"a" + std::to_string(r), r == 251 ? "" : "Near" + std::to_string(r), r, 50000 - r});
    return e;
}

TEST(LeaderboardView, ShowsEveryRowScrolledToThePlayersOwnWithAGapWhereRanksSkip) {
    platformtest::World w;
    const engine::PanelStyle style;
    LeaderboardView::Show(w.app, "ランキング", ServerBoard(), "a250", [] {});
    // The rectangles are compared further down, so the entrance has to be over before they are
    // read.
    for (int i = 0; i < 30; ++i) w.Frame();
    const std::string list = "LeaderboardView/Panel/Rows/List/";
    // Every row is there, the gap between rank 100 and rank 245 and nowhere else.
    ASSERT_TRUE(w.host.FindNode(list + "Row111"));
    EXPECT_EQ(TextOf(w, list + "Row101/Rank"), "245");
    // A gap is named after the row it follows: Gap100 stands between Row100 and Row101.
    EXPECT_EQ(TextOf(w, list + "Gap100"), "…");
    int gaps = 0;
    for (const auto& child : w.host.FindNode("LeaderboardView/Panel/Rows/List")->Children())
        gaps += child->Name().rfind("Gap", 0) == 0;
    EXPECT_EQ(gaps, 1);
    EXPECT_EQ(TextOf(w, list + "Row107/Name"), LeaderboardView::kDefaultName);
    // The player's row (rank 250, the 106th) is the only highlighted one, and in sight.
    for (int i = 1; i <= 111; ++i) {
        const auto color = w.host.FindNode(list + "Row" + std::to_string(i))->GetComponent<engine::Image>()->color;
        EXPECT_EQ(color == style.rowOwn, i == 106) << "row " << i;
    }
    const engine::Rect window = RectOf(w, "LeaderboardView/Panel/Rows");
    const engine::Rect own = RectOf(w, list + "Row106");
    EXPECT_GE(own.y, window.y);
    EXPECT_LE(own.y + own.h, window.y + window.h);
    EXPECT_LT(RectOf(w, list + "Row1").y, window.y) << "the top is scrolled out of sight";
    // A drag down brings the top back; the close button still works after it.
    ASSERT_EQ(w.host.PressNode("LeaderboardView/Panel/Rows"), engine::HeadlessHost::TapResult::Tapped);
    // Forty drags of 400 add up to 16000. The list must stop at its end, with Row1 exactly level
    // with the top of the window and the thumb at the top of its bar.
    for (int i = 0; i < 40; ++i) w.host.DragPointer(0, 400);
    w.host.ReleasePointer();
    w.Frame();
    EXPECT_FLOAT_EQ(RectOf(w, list + "Row1").y, window.y);
    EXPECT_FLOAT_EQ(RectOf(w, "LeaderboardView/Panel/ScrollBar/Thumb").y, RectOf(w, "LeaderboardView/Panel/ScrollBar").y);
    EXPECT_EQ(w.host.TapNode("LeaderboardView/Panel/Close"), engine::HeadlessHost::TapResult::Tapped);
    EXPECT_FALSE(w.host.FindNode("LeaderboardView"));
}

TEST(LeaderboardView, AFewRowsOfTiedRanksShowAsTheyAreWithoutGapOrScrolling) {
    platformtest::World w;
    // The ranks run 1, 2, 2, 4. The step from 2 to 4 looks like a skip, but rank 4 is also the
    // fourth row, so nobody is left out between them.
    LeaderboardView::Show(w.app, "ランキング", {{"u1", "A", 1, 500}, {"u2", "B", 2, 300}, {"u3", "C", 2, 300}, {"u4", "D", 4, 100}},
                          "u4", [] {});
    w.Frame();
    const std::string rows = "LeaderboardView/Panel/Rows";
    EXPECT_TRUE(w.host.IsShown(rows + "/List/Row4"));
    EXPECT_FALSE(w.host.FindNode(rows + "/List/Gap3")) << "rank 4 follows two players tied at 2";
    EXPECT_FALSE(w.host.FindNode("LeaderboardView/Panel/ScrollBar"));
    EXPECT_FLOAT_EQ(RectOf(w, rows + "/List/Row1").y, RectOf(w, rows).y);
}

// A screen that polls the back key.
class BackCounter : public engine::Component {
public:
    // Must be set before the first Update, which writes through it unchecked; the scene's builder
    // does so right after adding the component.
    int* heard = nullptr;
    void Update() override {
        if (App().GetInput().BackPressed()) ++*heard;
    }
};

TEST(LeaderboardView, TheBackKeyThatClosesTheViewReachesNoScreenBelow) {
    platformtest::World w;
    int heard = 0;
    w.app.Scenes().Register("Screen", [&](engine::Scene& s) { s.Root().AddChild("Canvas").AddComponent<BackCounter>().heard = &heard; });
    w.app.Scenes().LoadScene("Screen");
    w.Frame(2);
    int closed = 0;
    LeaderboardView::Show(w.app, "ランキング", {}, "", [&] { ++closed; });
    w.Frame();
    // Both the view and the counter could react to this press. The view has to use it up, so that
    // the screen's own Update no longer sees it in that frame.
    w.host.PressBack();
    w.Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(heard, 0) << "one press, one effect";
    w.host.PressBack();
    w.Frame();
    // With the view gone the same key reaches the screen again, which also proves that the counter
    // was running and the zero above was no accident.
    EXPECT_EQ(heard, 1);
}

TEST(Transcript, ServiceCallsAndDialogsAreNoted) {
    platformtest::World w;
    std::vector<std::string> lines;
    // The hook gets one finished line per note. NoteDialog puts "dialog " in front of the name,
    // and the comparison of the whole list also rules out extra lines.
    w.calls.transcript = [&](const std::string& l) { lines.push_back(l); };
    NoteDialog(w.app, "DialogServerFailure");
    EXPECT_EQ(lines, (std::vector<std::string>{"dialog DialogServerFailure"}));
}

}  // namespace
