/*
 * Runs short text scripts against a small scene on the headless host and checks the exit code, the
 * time-stamped transcript and the error text. ScriptWorld builds that scene, turns scene events
 * into transcript notes and feeds a script string to the runner, which drives the application
 * frame by frame. Button clicks are counted, so a test can tell whether a tap really reached its
 * target. Further tests cover quitting in mid-script, file writes, reported faults and the short
 * node names that the host resolves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>

#include "engine/backend/headless/HeadlessHost.h"
#include "engine/backend/headless/ScriptRunner.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/scene/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Member order matters: the host is built on the application, and the runner on the host and the
// transcript, so each must be declared after what it refers to.
struct ScriptWorld {
    Application app;
    HeadlessHost host{app};
    std::ostringstream transcript;
    ScriptRunner runner{host, transcript};
    int clicks = 0;

    ScriptWorld() {
        app.Scenes().Register("Main", [this](Scene& s) {
            auto& canvas = s.Root().AddChild("Canvas");
            auto& b = canvas.AddChild("Button");
            b.rect = {100, 100, 300, 100};
            b.AddComponent<Image>();
            b.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
            auto& cover = canvas.AddChild("Cover");
            // The cover spans the whole canvas and is added after the button, so once active it
            // lies above it. It starts inactive so that the other tests can tap the button.
            cover.rect = {0, 0, 1080, 1920};
            cover.AddComponent<Image>(Color{0, 0, 0, 128});
            cover.SetActive(false);
        });
        // Set before LoadScene, so the first load is noted too; this is where the "load Main" line
        // of the transcripts comes from.
        app.Scenes().observer = [this](const std::string& scene, const char* what) {
            runner.Note(std::string(what) + " " + scene);
        };
        app.Scenes().LoadScene("Main");
        // One frame passes before any script starts, so a script's clock does not begin at zero.
        host.Frame();
    }
    // Returns 0 when the script passes and 1 when it fails. The name given here is the prefix of
    // error messages, as in "test.zs:2:".
    int Run(const std::string& script) {
        std::istringstream in(script);
        return runner.Run(in, "test.zs");
    }
};

}  // namespace

TEST(ScriptRunner, RunsCommandsAndStampsTheTranscriptWithVirtualTime) {
    ScriptWorld w;
    EXPECT_EQ(w.Run("# a comment\n\nexpect-scene Main\nexpect-shown Canvas/Button\nexpect-hidden Canvas/Cover\n"
                    "wait 0.5\ntap Canvas/Button\n"),
              0);
    EXPECT_EQ(w.clicks, 1);
    // Frames last 1/60 s. A tap with no wait before it is stamped 0.033, two frames in; the 30
    // frames of the wait bring it to 0.533.
    EXPECT_EQ(w.transcript.str(), "[   0.000] load Main\n[   0.533] tap Canvas/Button\n");
}

TEST(ScriptRunner, StopsAtTheFirstFailureAndNamesItsLine) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"expect-scene Main\nexpect-scene Other\ntap Canvas/Button\n", "test.zs:2: the active scene is Main, not Other"},
        {"tap Canvas/Nothing\n", "test.zs:1: cannot tap Canvas/Nothing: no such node"},
        {"wait soon\n", "test.zs:1: not a number of seconds: soon"},
        {"jump\n", "test.zs:1: unknown command 'jump'"},
        {"screenshot x.png\n", "test.zs:1: screenshots are not available in this run"},
        {"tap Canvas/\x1b]0;X\x07\n", "test.zs:1: cannot tap Canvas/\\x1b]0;X\\x07: no such node"},
    };
    for (const auto& c : cases) {
        ScriptWorld w;
        testing::internal::CaptureStderr();
        EXPECT_EQ(w.Run(c.script), 1) << c.script;
        std::string err = testing::internal::GetCapturedStderr();
        // The whole of stderr is compared, so a second message or a later line's error would fail
        // the case. The last case also checks that control characters are printed as escapes, not
        // raw.
        EXPECT_EQ(err, std::string(c.message) + "\n");
        // In the first case the tap follows the failing line, so a count of zero shows that the
        // script stopped there.
        EXPECT_EQ(w.clicks, 0) << c.script;
    }
}

TEST(ScriptRunner, ATapOnANodeUnderACoverIsRefusedAsBlocked) {
    ScriptWorld w;
    // The cover is half transparent, yet it still has to block the tap.
    w.app.Scenes().GetScene("Main")->Find("Canvas/Cover")->SetActive(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(w.Run("tap Canvas/Button\n"), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("another object lies above the node"), std::string::npos);
    EXPECT_EQ(w.clicks, 0);
}

TEST(ScriptRunner, TheGamesOwnQuitEndsTheRunThereWithoutFailing) {
    // The game quits from a click or from a flow while the script waits; the
    // lines after that never run (the last would fail).
    struct Case {
        const char* what;
        const char* script;
        const char* transcript;
    } cases[] = {
        {"a click that quits", "tap Canvas/Button\nwait 100\nexpect-scene Elsewhere\n",
         "[   0.000] load Main\n[   0.033] tap Canvas/Button\n[   0.033] quit\n"},
        {"a quit during a wait", "wait 100\nexpect-scene Elsewhere\n", "[   0.000] load Main\n[   1.017] quit\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptWorld w;
        Button* button = w.app.Scenes().GetScene("Main")->Find("Canvas/Button")->GetComponent<Button>();
        // Added beside the counting listener of ScriptWorld. Both cases get it, but only the
        // script with a tap sets it off.
        button->onClick.AddListener([&w] { w.app.RequestQuit(); });
        // A coroutine lambda reaches its captures through the lambda object, so quitLater must
        // outlive the flow's last resumption, which happens inside Run below.
        auto quitLater = [&w]() -> Flow<> {
            co_await Wait::Seconds(1);
            w.app.RequestQuit();
        };
        // The label selects the case, so rewording it in the table without changing it here would
        // leave the flow unstarted.
        if (std::string(c.what) == "a quit during a wait") button->StartFlow(quitLater());
        EXPECT_EQ(w.Run(c.script), 0);
        // For the wait, the quit comes 60 frames after the set-up frame: 61/60 s, stamped 1.017.
        EXPECT_EQ(w.transcript.str(), c.transcript);
    }
}

TEST(ScriptRunner, WritesStayInsideTheWorkingFolder) {
    // Run from a folder of its own, so a write that escapes lands where the test looks.
    char pattern[] = "/tmp/zanbel-script-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    // Two levels deep, so that even "../../y.out" would land in top, where the listing at the end
    // finds it.
    const std::filesystem::path top = pattern, work = top / "work" / "sub";
    std::filesystem::create_directories(work);
    const auto cwd = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it is put back at the end, before the
    // temporary tree is removed.
    std::filesystem::current_path(work);

    ScriptWorld w;
    std::vector<std::string> written;
    // Serves both the screenshot command and the capture service. It notes the path and writes a
    // real file, so an escape would show in the list and on disk.
    auto record = [&written](const std::string& path, std::string*) {
        written.push_back(path);
        std::ofstream(path) << "png";
        return true;
    };
    w.runner.SetScreenshotter(record);
    w.app.ProvideService(std::make_unique<platform::ScreenCapture>(w.app, record));
    w.runner.InstallServiceCommands();
    const std::string outside = (top / "abs.out").string();
    for (const std::string command : {"screenshot", "dump-store", "call-service capture", "write-file"}) {
        for (const std::string& path : {std::string("../x.out"), std::string("../../y.out"), std::string("a/../../z.out"),
                                        outside}) {
            // write-file gets a text argument as well, so that the path is what it is refused for.
            const std::string line = command + " " + path + (command == "write-file" ? " text" : "");
            SCOPED_TRACE(line);
            testing::internal::CaptureStderr();
            EXPECT_EQ(w.Run(line + "\nwait 0.1\n"), 1);
            EXPECT_NE(testing::internal::GetCapturedStderr().find("wants a path inside the working folder"),
                      std::string::npos);
        }
    }
    EXPECT_TRUE(written.empty());
    // Inside it they work.
    EXPECT_EQ(w.Run("screenshot shot.png\ndump-store keys.tsv\ncall-service capture cap.png\nwait 0.1\n"), 0);
    // The keys.tsv dump is missing here because dump-store does not go through the recorder; the
    // folder listing below covers it.
    EXPECT_EQ(written, (std::vector<std::string>{"shot.png", "cap.png"}));
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(top))
        if (!e.is_directory()) left.push_back(std::filesystem::relative(e.path(), top).string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    // An exact list: it also shows that none of the sixteen refused writes left a file anywhere
    // under top.
    EXPECT_EQ(left, (std::vector<std::string>{"work/sub/cap.png", "work/sub/keys.tsv", "work/sub/shot.png"}));

    std::filesystem::current_path(cwd);
    std::filesystem::remove_all(top);
}

TEST(HeadlessHost, ShortNamesReachOneNodeBelowTheirAnchorOrNone) {
    Application app;
    HeadlessHost host{app};
    app.Scenes().Register("Main", [](Scene& s) {
        auto& canvas = s.Root().AddChild("Canvas");
        auto& options = canvas.AddChild("OptionWindow");
        auto& content = options.AddChild("Panel").AddChild("Body").AddChild("Content");
        content.AddChild("BGM").AddChild("Off");
        content.AddChild("SE").AddChild("Off");
        content.AddChild("CloseButton");
        canvas.AddChild("ItemWindow").AddChild("Panel").AddChild("Body").AddChild("CloseButton");
    });
    app.Scenes().LoadScene("Main");
    host.Frame();
    // The loop below compares two lookups, and two null results would count as equal. This first
    // makes sure that a full path does find its node.
    Node* bgmOff = host.FindNode("Canvas/OptionWindow/Panel/Body/Content/BGM/Off");
    ASSERT_NE(bgmOff, nullptr);
    const struct {
        const char* name;
        const char* path;  // nullptr: names nothing
    } cases[] = {
        {"OptionWindow//BGM/Off", "Canvas/OptionWindow/Panel/Body/Content/BGM/Off"},
        {"Canvas/OptionWindow//CloseButton", "Canvas/OptionWindow/Panel/Body/Content/CloseButton"},
        {"Main:OptionWindow//SE/Off", "Canvas/OptionWindow/Panel/Body/Content/SE/Off"},
        {"ItemWindow//CloseButton", "Canvas/ItemWindow/Panel/Body/CloseButton"},
        {"OptionWindow//Off", nullptr},         // two nodes: a short name must stay unique
        {"Canvas//CloseButton", nullptr},       // one in each window
        {"OptionWindow//Volume", nullptr},      // no such node
        {"OptionWindow//", nullptr},            // an empty tail
        {"Missing//Off", nullptr},              // no such anchor
    };
    for (const auto& c : cases)
        EXPECT_EQ(host.FindNode(c.name), c.path ? host.FindNode(c.path) : nullptr) << c.name;
    // The suggestion for a long path is the shortest short name of the same node.
    EXPECT_EQ(host.ShortName("Canvas/OptionWindow/Panel/Body/Content/BGM/Off"), "OptionWindow//BGM/Off");
    // An empty string means that no short name is suggested.
    EXPECT_EQ(host.ShortName("Canvas/OptionWindow/Panel"), "");
}

// A fault fails the run at the command that caused it, unless the script
// declared it expected beforehand.
TEST(ScriptRunner, AFaultFailsTheRunUnlessTheScriptExpectsIt) {
    for (const bool declared : {false, true}) {
        ScriptWorld w;
        // The command itself returns an empty string, which is no error, so the run can fail only
        // through the reported fault.
        w.runner.AddCommand("break", [&w](const auto&) {
            w.app.ReportFault("store save refused at PlayEnded");
            return std::string();
        });
        testing::internal::CaptureStderr();
        // The expected text is just a part of the fault's message: "save refused" matches "store
        // save refused at PlayEnded".
        const int rc = w.Run(std::string(declared ? "expect-fault save refused\n" : "") + "break\nwait 0.1\n");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, declared ? 0 : 1) << err;
        if (!declared) EXPECT_NE(err.find("test.zs:1: store save refused at PlayEnded"), std::string::npos) << err;
    }
}
