/*
 * Plays a text script against a headless game and stops at the first line that fails. The
 * constructor and InstallServiceCommands fill a table of handlers keyed by command name. Run
 * splits a line into words, looks up the first and hands the rest to its handler, which returns
 * empty text on success or else the error. After each handler Run also samples which awaited nodes
 * exist, looks for a quit request and asks for undeclared faults. Handlers and the game both write
 * through Note, which stamps lines with game time, so the host and the output stream must outlive
 * the runner.
 */
#include "engine/backend/headless/ScriptRunner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <set>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/backend/headless/HeadlessHost.h"
#include "engine/core/PrintableText.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/GameService.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RemoteSettings.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/platform/ShareFacility.h"
#include "engine/platform/WebView.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/scene/Transcript.h"

namespace engine {

namespace {
// Commands whose first argument is a node path. Run asks for a short name only for these, since
// the first argument of wait or write-file names no node.
const std::set<std::string, std::less<>> kNodeCommands{"tap", "press", "wait-shown", "expect-shown", "expect-hidden",
                                                       "expect-text"};
}  // namespace

namespace {

// The whole text must be the number: "1.5" passes, while "1.5s" is refused because only 3 of its 4
// characters were used. Zero is allowed, 1e6 is not, and NaN or infinity fails the comparisons. On
// a false result out may already have been written, so callers must not use it then.
bool ParseSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0 && out < 1e6;
    } catch (...) {
        // std::stod throws when the text does not start with a number or the value does not fit a
        // double.
        return false;
    }
}

// Works like ParseSeconds but takes a sign, with both bounds excluded: "-40" gives -40, "100000"
// is refused, and so is "12px".
bool ParseDistance(const std::string& text, float& out) {
    try {
        size_t used = 0;
        const double v = std::stod(text, &used);
        out = static_cast<float>(v);
        return used == text.size() && v > -1e5 && v < 1e5;
    } catch (...) {
        return false;
    }
}

// A script writes only below its working folder: no absolute path, no "..".
bool InsideWorkingFolder(const std::string& path) {
    const std::filesystem::path p(path);
    if (path.empty() || p.is_absolute()) return false;
    // Whole path components are compared, so "a..b/c" passes. "out/../x" is refused even though it
    // would end up inside the folder again.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::string OutsideError(const char* command) { return std::string(command) + " wants a path inside the working folder"; }

}  // namespace

std::string DumpStore(const PersistentStore& store) {
    std::ostringstream out;
    for (const auto& key : store.Keys()) {
        out << key << '\t';
        // The key has just come from Keys(), so it has a type and the result is dereferenced
        // without a test.
        switch (*store.TypeOf(key)) {
            case PersistentStore::Type::Int: out << "int\t" << store.GetInt(key); break;
            case PersistentStore::Type::Float: {
                char buf[32];
                // Nine significant digits are enough to tell any two floats apart, so a change in
                // the stored value shows in the dump. A stored 0.1f prints as 0.100000001.
                std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(store.GetFloat(key)));
                out << "float\t" << buf;
                break;
            }
            case PersistentStore::Type::Text: out << "text\t" << store.GetString(key); break;
        }
        out << '\n';
    }
    return out.str();
}

// The quotes themselves are dropped and may stand in the middle of a word: a"b c"d is the one
// argument ab cd. There is no escape for a quote.
std::vector<std::string> ScriptRunner::SplitArgs(const std::string& line) {
    // Words split on blanks; "double quotes" keep blanks inside one argument.
    std::vector<std::string> args;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            // Marks an argument as begun even if nothing follows, so that expect-text PATH ""
            // arrives with two arguments and not one.
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            // In a run of blanks only the first one ends an argument; for the others nothing has
            // begun, so no empty arguments appear.
            if (any) args.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur.push_back(c);
            any = true;
        }
    }
    // The last word has no blank behind it to end it. A quote left open also ends here, taking the
    // rest of the line.
    if (any) args.push_back(cur);
    return args;
}

ScriptRunner::ScriptRunner(HeadlessHost& host, std::ostream& transcript) : host_(host), out_(transcript) {
    // The game's own lines go through the same Note as the commands' lines, so both share one
    // stream and one clock.
    host_.App().ProvideService(std::make_unique<Transcript>()).note = [this](const std::string& line) { Note(line); };
    // Demands an exact argument count and gives the usage text when it differs. The handlers
    // capture it by value because they outlive this constructor.
    auto needs = [](const std::vector<std::string>& a, size_t n, const char* usage) -> std::string {
        return a.size() == n ? "" : std::string("usage: ") + usage;
    };
    AddCommand("wait", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "wait SECONDS"); !e.empty()) return e;
        double s;
        if (!ParseSeconds(a[0], s)) return std::string("not a number of seconds: ") + a[0];
        host_.RunFor(s);
        return std::string();
    });
    AddCommand("wait-shown", [this](const auto& a) {
        if (a.empty() || a.size() > 2) return std::string("usage: wait-shown PATH [SECONDS]");
        double s = 10;
        if (a.size() == 2 && !ParseSeconds(a[1], s)) return std::string("not a number of seconds: ") + a[1];
        // The condition asks by path each time and holds no node, so a node created while the game
        // runs can still satisfy it.
        if (!host_.RunUntil([&] { return host_.IsShown(a[0]); }, s))
            return a[0] + " was not shown within " + std::to_string(s) + " s";
        return std::string();
    });
    // Only records the text, with its words joined by single blanks, and does not demand that such
    // a fault ever occurs. It must come no later than the line during which the fault appears,
    // because Run checks after each command.
    AddCommand("expect-fault", [this](const auto& a) {
        if (a.empty()) return std::string("usage: expect-fault TEXT");
        std::string part = a[0];
        for (std::size_t i = 1; i < a.size(); ++i) part += " " + a[i];
        expectedFaults_.push_back(part);
        return std::string();
    });
    AddCommand("tap", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "tap PATH"); !e.empty()) return e;
        auto r = host_.TapNode(a[0]);
        if (r != HeadlessHost::TapResult::Tapped) return "cannot tap " + a[0] + ": " + HeadlessHost::Describe(r);
        // Written after the tap has succeeded: a failed tap leaves no line, and whatever the game
        // writes during TapNode stands above this one. Transcripts that are compared depend on
        // that order.
        Note("tap " + a[0]);
        return std::string();
    });
    AddCommand("press", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "press PATH"); !e.empty()) return e;
        auto r = host_.PressNode(a[0]);
        if (r != HeadlessHost::TapResult::Tapped) return "cannot press " + a[0] + ": " + HeadlessHost::Describe(r);
        Note("press " + a[0]);
        return std::string();
    });
    AddCommand("drag", [this, needs](const auto& a) {
        if (auto e = needs(a, 2, "drag DX DY"); !e.empty()) return e;
        float dx = 0, dy = 0;
        if (!ParseDistance(a[0], dx) || !ParseDistance(a[1], dy)) return std::string("usage: drag DX DY");
        host_.DragPointer(dx, dy);
        // Repeats the script's own words rather than the parsed floats, so "drag 1.50 0" appears
        // unchanged whatever the rounding.
        Note("drag " + a[0] + " " + a[1]);
        return std::string();
    });
    AddCommand("release", [this, needs](const auto& a) {
        if (auto e = needs(a, 0, "release"); !e.empty()) return e;
        host_.ReleasePointer();
        Note("release");
        return std::string();
    });
    AddCommand("back", [this, needs](const auto& a) {
        if (auto e = needs(a, 0, "back"); !e.empty()) return e;
        host_.PressBack();
        Note("back");
        return std::string();
    });
    AddCommand("type", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "type TEXT"); !e.empty()) return e;
        if (!host_.TypeText(a[0])) return std::string("no text field is being edited: tap one first");
        Note("type " + a[0]);
        return std::string();
    });
    AddCommand("key", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "key enter|backspace"); !e.empty()) return e;
        // Both accepted words assign it, and any other word returns before it is read.
        EditKey key;
        if (a[0] == "enter") key = EditKey::Enter;
        else if (a[0] == "backspace") key = EditKey::Backspace;
        else return std::string("usage: key enter|backspace");
        if (!host_.PressKey(key)) return std::string("no text field is being edited: tap one first");
        Note("key " + a[0]);
        return std::string();
    });
    AddCommand("expect-scene", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "expect-scene NAME"); !e.empty()) return e;
        Scene* s = host_.App().Scenes().GetActiveScene();
        // Without an active scene the name becomes "(none)", which keeps the message readable and
        // lets expect-scene (none) pass.
        std::string name = s ? s->Name() : "(none)";
        return name == a[0] ? std::string() : "the active scene is " + name + ", not " + a[0];
    });
    AddCommand("expect-shown", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "expect-shown PATH"); !e.empty()) return e;
        // Asked first so that a wrong path and a node that is merely hidden give different
        // messages.
        if (!host_.FindNode(a[0])) return a[0] + " does not exist";
        return host_.IsShown(a[0]) ? std::string() : a[0] + " is not shown";
    });
    AddCommand("expect-hidden", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "expect-hidden PATH"); !e.empty()) return e;
        return host_.IsShown(a[0]) ? a[0] + " is shown" : std::string();
    });
    AddCommand("screenshot", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "screenshot FILE"); !e.empty()) return e;
        // Empty until SetScreenshotter is called; calling an empty std::function would throw.
        if (!screenshotter_) return std::string("screenshots are not available in this run");
        if (!InsideWorkingFolder(a[0])) return OutsideError("screenshot");
        std::string err;
        if (!screenshotter_(a[0], &err)) return "screenshot failed: " + err;
        Note("screenshot " + a[0]);
        return std::string();
    });
    AddCommand("dump-store", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "dump-store FILE"); !e.empty()) return e;
        if (a[0] == "-") {
            // Into the transcript, so a golden file holds every key.
            std::istringstream lines(DumpStore(host_.App().Store()));
            for (std::string line; std::getline(lines, line);) Note("store " + line);
            return std::string();
        }
        if (!InsideWorkingFolder(a[0])) return OutsideError("dump-store");
        // Binary mode keeps the line ends as single newlines on every platform, so dumps can be
        // compared byte by byte.
        std::ofstream f(a[0], std::ios::binary);
        f << DumpStore(host_.App().Store());
        // If the file did not open, the stream is already in a failed state and the write does
        // nothing, so this one test covers that case too.
        if (!f) return "cannot write " + a[0];
        Note("dump-store " + a[0]);
        return std::string();
    });
    AddCommand("expect-store", [this, needs](const auto& a) {
        if (auto e = needs(a, 3, "expect-store KEY int|float|text VALUE"); !e.empty()) return e;
        const PersistentStore& store = host_.App().Store();
        auto type = store.TypeOf(a[0]);
        if (!type) return a[0] + " is not in the store";
        std::string have, typeName;
        switch (*type) {
            case PersistentStore::Type::Int: typeName = "int"; have = std::to_string(store.GetInt(a[0])); break;
            case PersistentStore::Type::Float: {
                typeName = "float";
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(store.GetFloat(a[0])));
                have = buf;
                // Lets a script write the short form of a float. For a stored 0.1f the text above
                // is 0.100000001; "0.1" parses to a double which, cast to float, equals the stored
                // value, so the script's own text is taken and the comparison below passes.
                if (double want; ParseSeconds(a[2], want) && static_cast<float>(want) == store.GetFloat(a[0]))
                    have = a[2];
                break;
            }
            case PersistentStore::Type::Text: typeName = "text"; have = store.GetString(a[0]); break;
        }
        // The type is compared before the value because the int 1 and the text "1" look the same
        // once both are text.
        if (typeName != a[1]) return a[0] + " is stored as " + typeName + ", not " + a[1];
        if (have != a[2]) return a[0] + " is " + have + ", not " + a[2];
        return std::string();
    });
    AddCommand("expect-file", [needs](const auto& a) {
        if (auto e = needs(a, 1, "expect-file PATH"); !e.empty()) return e;
        // Existence is tested by opening the file, so one that cannot be opened for reading is
        // reported as missing too.
        std::ifstream f(a[0], std::ios::binary);
        return f ? std::string() : a[0] + " does not exist";
    });
    AddCommand("write-file", [this, needs](const auto& a) {
        if (auto e = needs(a, 2, "write-file PATH TEXT"); !e.empty()) return e;
        // Only below the working folder: a script prepares its own run.
        if (!InsideWorkingFolder(a[0])) return OutsideError("write-file");
        const std::filesystem::path p(a[0]);
        std::error_code ec;
        // The error code keeps this from throwing and is not looked at: if the folder could not be
        // made, opening the file fails and is reported below.
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        // A script line cannot hold a double quote inside an argument: a
        // single quote stands for one (JSON files).
        std::string text = a[1];
        // Every single quote is replaced, so {'a':1} is written as {"a":1} and an apostrophe in
        // the text becomes a double quote as well.
        std::replace(text.begin(), text.end(), '\'', '"');
        std::ofstream f(p, std::ios::binary);
        f << text;
        if (!f) return "cannot write " + a[0];
        Note("write-file " + a[0]);
        return std::string();
    });
    AddCommand("expect-text", [this, needs](const auto& a) {
        if (auto e = needs(a, 2, "expect-text PATH TEXT"); !e.empty()) return e;
        Node* n = host_.FindNode(a[0]);
        if (!n) return a[0] + " does not exist";
        Text* t = n->GetComponentInChildren<Text>();
        if (!t) return a[0] + " has no text";
        // The whole text has to match exactly. SplitArgs drops double quotes and, unlike in
        // write-file, single quotes are not turned into them, so a text containing a double quote
        // cannot be matched.
        return t->text == a[1] ? std::string() : a[0] + " reads \"" + t->text + "\", not \"" + a[1] + "\"";
    });
}

// Service lookups happen when a command runs, not here, so a run without some service fails only
// on the line that needs it. The handlers keep a reference to the application, which belongs to
// the host and not to this function.
void ScriptRunner::InstallServiceCommands() {
    using namespace platform;
    Application& app = host_.App();
    PlatformCalls::Of(app).transcript = [this](const std::string& line) { Note(line); };
    AddCommand("network", [this, &app](const auto& a) {
        if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return std::string("usage: network on|off");
        auto* r = app.TryService<Reachability>();
        if (!r) return std::string("no reachability service in this run");
        r->Force(a[0] == "on");
        Note("network " + a[0]);
        return std::string();
    });
    AddCommand("service", [this, &app](const auto& a) {
        const auto& names = PlatformCalls::CallNames();
        CallMode mode;
        // A word that parses as Normal is refused, because scripts ask for that behaviour with ok,
        // which is turned into Normal below.
        if (a.size() != 2 || !ParseMode(a[1], mode) || mode == CallMode::Normal)
            return std::string("usage: service NAME ok|fail|never");
        // A misspelt name fails at its own line instead of leaving the script to run on without
        // the forced answer.
        if (std::find(names.begin(), names.end(), a[0]) == names.end()) return "no service call named " + a[0];
        // ok: the local service answers as it does; fail and never are forced.
        PlatformCalls::Of(app).SetMode(a[0], mode == CallMode::Ok ? CallMode::Normal : mode);
        Note("service " + a[0] + " " + a[1]);
        return std::string();
    });
    // The return type is spelled out because some branches return literals and others strings,
    // which could not be deduced as one type.
    AddCommand("call-service", [this, &app](const auto& a) -> std::string {
        if (a.empty()) return "usage: call-service NAME [ARGS]";
        const std::string& name = a[0];
        // Index 0 is the call's name, so 1 is its first argument. "call-service post 120" posts
        // 120, and "call-service post" falls back to 0.
        auto arg = [&](std::size_t i, const char* fallback) { return a.size() > i ? a[i] : std::string(fallback); };
        const std::string board = "board", slot = arg(1, "ScriptSlot");
        auto* gs = app.TryService<GameService>();
        // Each game service branch asks this before using gs, which may be null. It is not asked
        // up front, so the other calls work in a run without a game service.
        auto needGs = [&]() { return gs ? std::string() : std::string("no game service in this run"); };
        SavedGameMeta meta;
        meta.name = slot;
        // The callback drops its answer, since the transcript receives answers through the
        // platform calls. It is generic because the services answer with different types.
        auto ignore = [](auto) {};
        if (name == "reachability") {
            auto* r = app.TryService<Reachability>();
            if (!r) return "no reachability service in this run";
            Note(std::string("reachability ") + (r->IsReachable() ? "on" : "off"));
        } else if (name == "sign-in") {
            if (auto e = needGs(); !e.empty()) return e;
            gs->SignIn(callOwner_, ignore);
        } else if (name == "post") {
            if (auto e = needGs(); !e.empty()) return e;
            // std::stoll throws on text that is not a number; Run catches that and fails the line.
            gs->PostScore(callOwner_, board, std::stoll(arg(1, "0")), ignore);
        } else if (name == "load") {
            if (auto e = needGs(); !e.empty()) return e;
            gs->LoadScores(callOwner_, board, ignore);
        } else if (name == "load-top") {
            if (auto e = needGs(); !e.empty()) return e;
            gs->LoadTop(callOwner_, board, ignore);
        } else if (name == "view") {
            if (auto e = needGs(); !e.empty()) return e;
            gs->ShowLeaderboard(callOwner_, board, ignore);
        } else if (name == "open-save") {
            if (auto e = needGs(); !e.empty()) return e;
            gs->OpenSave(callOwner_, slot, ConflictPolicy::UseOriginal, ignore);
        } else if (name == "read-save") {
            if (auto e = needGs(); !e.empty()) return e;
            gs->ReadSave(callOwner_, meta, ignore);
        } else if (name == "commit-save") {
            if (auto e = needGs(); !e.empty()) return e;
            gs->CommitSave(callOwner_, meta, "Saved by a script", arg(2, ""), ignore);
        } else if (name == "delete-save") {
            if (auto e = needGs(); !e.empty()) return e;
            gs->DeleteSave(callOwner_, meta, ignore);
        } else if (name == "remote-settings") {
            auto* rs = app.TryService<RemoteSettings>();
            if (!rs) return "no remote settings in this run";
            rs->Fetch(callOwner_, ignore);
        } else if (name == "web-view") {
            auto* wv = app.TryService<WebView>();
            if (!wv) return "no web view in this run";
            // A request to close is only noted here; the web-view-close command is what calls
            // Close.
            wv->Open(callOwner_, arg(1, "https://example.com/"), ignore, [this] { Note("web-view close requested"); });
        } else if (name == "web-view-close") {
            auto* wv = app.TryService<WebView>();
            if (!wv) return "no web view in this run";
            wv->Close();
        } else if (name == "capture") {
            auto* sc = app.TryService<ScreenCapture>();
            if (!sc) return "no screen capture in this run";
            const std::string file = arg(1, "capture.png");
            if (!InsideWorkingFolder(file)) return OutsideError("call-service capture");
            sc->Capture(callOwner_, file, ignore);
        } else if (name == "share") {
            auto* sf = app.TryService<ShareFacility>();
            if (!sf) return "no share facility in this run";
            std::optional<std::string> text, image;
            // An empty argument counts as absent, so that an image can be shared without text:
            // share package "" pic.png leaves text unset and sets image.
            if (a.size() > 2 && !a[2].empty()) text = a[2];
            if (a.size() > 3 && !a[3].empty()) image = a[3];
            if (!sf->Share(arg(1, "package"), text, image)) return "the share was not written";
        } else if (name == "open-url") {
            auto* op = app.TryService<AddressOpener>();
            if (!op) return "no address opener in this run";
            // A refusal is noted and the command still succeeds, unlike share above, so a script
            // can record the refusal and go on.
            if (!op->Open(arg(1, ""))) Note("open-url refused");
        } else {
            return "no service call named " + name;
        }
        return std::string();
    });
}

// The application keeps the Transcript service after the runner is gone. Its hook holds this
// runner, so it is emptied here.
ScriptRunner::~ScriptRunner() {
    if (auto* t = host_.App().TryService<Transcript>()) t->note = nullptr;
}

// A name that is already in the table gets the new handler, so a game can replace a built-in
// command by adding its own later.
void ScriptRunner::AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

void ScriptRunner::Note(const std::string& event) {
    char stamp[32];
    // Eight places hold times up to 9999.999 in line; from 10000 seconds on the stamp simply grows
    // wider.
    std::snprintf(stamp, sizeof stamp, "[%8.3f] ", host_.App().GetTime().time);
    out_ << stamp << event << '\n';
}

int ScriptRunner::Run(std::istream& script, const std::string& name) {
    // The game asked to quit (or a termination signal did): the run ends
    // there, as the program would, and that is no failure.
    auto quit = [&] {
        if (!host_.App().QuitRequested()) return false;
        Note("quit");
        return true;
    };
    if (quit()) return 0;
    // The script is read whole before anything runs, because the expect-hidden paths must be known
    // from the start. The index plus one is the line number in messages.
    std::vector<std::string> lines;
    for (std::string line; std::getline(script, line);) {
        // SplitArgs does not treat a carriage return as a blank, so in a script with CRLF line
        // ends it would stick to the last argument and spoil a path.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    // "expect-hidden" passes for a node that is missing, so a misspelt path
    // would pass for ever: each such path must exist at some point of the run
    // (before or after the line that names it).
    struct Named {
        std::string path;
        int line;
        bool seen = false;
    };
    std::vector<Named> hidden;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto args = SplitArgs(lines[i]);
        // Only well-formed lines are collected; one with the wrong number of arguments fails in
        // its own handler.
        if (args.size() == 2 && args[0] == "expect-hidden") hidden.push_back({args[1], static_cast<int>(i + 1)});
    }
    // Existence is sampled only where this is called: before the first command, after the first
    // frame and after each command.
    auto look = [&] {
        for (auto& h : hidden)
            if (!h.seen && host_.FindNode(h.path)) h.seen = true;
    };
    auto fail = [&](int number, const std::string& error) {
        // Brings the transcript out before the error, so the two appear in order when both go to
        // one terminal.
        out_.flush();
        // The script, a file the game read or an exception may have put outside text in the message.
        std::cerr << PrintableText(name) << ':' << number << ": " << PrintableText(error) << '\n';
        return 1;
    };
    // The game's first frame runs once, before the first command that needs it.
    auto firstFrame = [&] {
        if (!firstFrame_) return;
        auto frame = std::move(firstFrame_);
        // A moved-from std::function is not guaranteed to be empty, so it is emptied explicitly.
        // Doing so before the call keeps the frame from running twice, even in a later Run.
        firstFrame_ = nullptr;
        frame();
        look();
    };
    look();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        auto args = SplitArgs(lines[i]);
        // Blanks may precede the #, but a # after a command is an ordinary argument: "tap A #
        // note" fails with the usage text.
        if (args.empty() || args[0][0] == '#') continue;
        // An expect-fault line counts as needing the frame, yet it can still declare a fault of
        // that frame, because faults are checked only after the handler has run.
        if (args[0] != "service" && args[0] != "network") firstFrame();
        auto it = commands_.find(args[0]);
        std::string error;
        if (it == commands_.end()) {
            error = "unknown command '" + args[0] + "'";
        } else {
            std::vector<std::string> rest(args.begin() + 1, args.end());
            // ZANBEL_SHORT_NAMES=FILE lists, for each long path a command
            // reached, the short name that reaches the same node (before the
            // command runs: a tap may take the node away).
            std::string shortName;
            static const char* shortNames = std::getenv("ZANBEL_SHORT_NAMES");
            if (shortNames && !rest.empty() && kNodeCommands.contains(args[0])) shortName = host_.ShortName(rest[0]);
            try {
                error = it->second(rest);
            } catch (const std::exception& e) {
                error = std::string("the game failed: ") + e.what();
            }
            // Only commands that succeeded are listed. The file is opened for appending and closed
            // again for each entry, so several scripts can add to the same list.
            if (error.empty() && !shortName.empty())
                std::ofstream(shortNames, std::ios::app) << name << '\t' << number << '\t' << rest[0] << '\t' << shortName << '\n';
        }
        look();
        // Comes before the error check, so a wait-shown cut short by the quit does not fail the
        // run. It also skips the test for hidden paths that never existed.
        if (quit()) return 0;
        // The command's own error takes precedence; faults are asked for only when it succeeded.
        if (error.empty()) error = UnexpectedFault();
        if (!error.empty()) return fail(number, error);
    }
    // Gives a script made up only of service and network lines, comments or blanks its first frame
    // as well.
    firstFrame();
    for (const auto& h : hidden)
        if (!h.seen) return fail(h.line, h.path + " never existed during the run (a misspelt path?)");
    return 0;
}

// Goes through all reported faults each time and returns the first that contains none of the
// declared texts. One declaration covers any number of faults: "cannot load" allows both "cannot
// load A" and "cannot load B".
std::string ScriptRunner::UnexpectedFault() const {
    for (const std::string& fault : host_.App().Faults()) {
        bool expected = false;
        for (const std::string& part : expectedFaults_) expected = expected || fault.find(part) != std::string::npos;
        if (!expected) return fault;
    }
    return {};
}

// The path doubles as the script's name in messages. An unreadable file gives 1, the same result
// as a failed line.
int ScriptRunner::RunFile(const std::string& path) {
    std::ifstream f(path);
    if (!f) {
        std::cerr << PrintableText(path) << ": cannot read the script\n";
        return 1;
    }
    return Run(f, path);
}

}  // namespace engine
