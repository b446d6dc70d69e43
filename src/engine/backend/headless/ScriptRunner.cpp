#include "engine/backend/headless/ScriptRunner.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/backend/headless/HeadlessHost.h"
#include "engine/scene/Application.h"
#include "engine/scene/Transcript.h"

namespace engine {
namespace {

bool ParseSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && out >= 0 && out < 1e6;
    } catch (...) {
        return false;
    }
}

}  // namespace

std::string DumpStore(const PersistentStore& store) {
    std::ostringstream out;
    for (const auto& key : store.Keys()) {
        out << key << '\t';
        switch (*store.TypeOf(key)) {
            case PersistentStore::Type::Int: out << "int\t" << store.GetInt(key); break;
            case PersistentStore::Type::Float: {
                char buf[32];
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

std::vector<std::string> ScriptRunner::SplitArgs(const std::string& line) {
    // Words split on blanks; "double quotes" keep blanks inside one argument.
    std::vector<std::string> args;
    std::string cur;
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) args.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur.push_back(c);
            any = true;
        }
    }
    if (any) args.push_back(cur);
    return args;
}

ScriptRunner::ScriptRunner(HeadlessHost& host, std::ostream& transcript) : host_(host), out_(transcript) {
    host_.App().ProvideService(std::make_unique<Transcript>()).note = [this](const std::string& line) { Note(line); };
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
        if (!host_.RunUntil([&] { return host_.IsShown(a[0]); }, s))
            return a[0] + " was not shown within " + std::to_string(s) + " s";
        return std::string();
    });
    AddCommand("tap", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "tap PATH"); !e.empty()) return e;
        auto r = host_.TapNode(a[0]);
        if (r != HeadlessHost::TapResult::Tapped) return "cannot tap " + a[0] + ": " + HeadlessHost::Describe(r);
        Note("tap " + a[0]);
        return std::string();
    });
    AddCommand("back", [this, needs](const auto& a) {
        if (auto e = needs(a, 0, "back"); !e.empty()) return e;
        host_.PressBack();
        Note("back");
        return std::string();
    });
    AddCommand("expect-scene", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "expect-scene NAME"); !e.empty()) return e;
        Scene* s = host_.App().Scenes().GetActiveScene();
        std::string name = s ? s->Name() : "(none)";
        return name == a[0] ? std::string() : "the active scene is " + name + ", not " + a[0];
    });
    AddCommand("expect-shown", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "expect-shown PATH"); !e.empty()) return e;
        if (!host_.FindNode(a[0])) return a[0] + " does not exist";
        return host_.IsShown(a[0]) ? std::string() : a[0] + " is not shown";
    });
    AddCommand("expect-hidden", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "expect-hidden PATH"); !e.empty()) return e;
        return host_.IsShown(a[0]) ? a[0] + " is shown" : std::string();
    });
    AddCommand("screenshot", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "screenshot FILE"); !e.empty()) return e;
        if (!screenshotter_) return std::string("screenshots are not available in this run");
        std::string err;
        if (!screenshotter_(a[0], &err)) return "screenshot failed: " + err;
        Note("screenshot " + a[0]);
        return std::string();
    });
    AddCommand("dump-store", [this, needs](const auto& a) {
        if (auto e = needs(a, 1, "dump-store FILE"); !e.empty()) return e;
        std::ofstream f(a[0], std::ios::binary);
        f << DumpStore(host_.App().Store());
        if (!f) return "cannot write " + a[0];
        Note("dump-store " + a[0]);
        return std::string();
    });
}

ScriptRunner::~ScriptRunner() {
    if (auto* t = host_.App().TryService<Transcript>()) t->note = nullptr;
}

void ScriptRunner::AddCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

void ScriptRunner::Note(const std::string& event) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%8.3f] ", host_.App().GetTime().time);
    out_ << stamp << event << '\n';
}

int ScriptRunner::Run(std::istream& script, const std::string& name) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto args = SplitArgs(line);
        if (args.empty() || args[0][0] == '#') continue;
        auto it = commands_.find(args[0]);
        std::string error;
        if (it == commands_.end()) {
            error = "unknown command '" + args[0] + "'";
        } else {
            std::vector<std::string> rest(args.begin() + 1, args.end());
            try {
                error = it->second(rest);
            } catch (const std::exception& e) {
                error = std::string("the game failed: ") + e.what();
            }
        }
        if (!error.empty()) {
            out_.flush();
            std::cerr << name << ':' << number << ": " << error << '\n';
            return 1;
        }
    }
    return 0;
}

int ScriptRunner::RunFile(const std::string& path) {
    std::ifstream f(path);
    if (!f) {
        std::cerr << path << ": cannot read the script\n";
        return 1;
    }
    return Run(f, path);
}

}  // namespace engine
