// The game's executable: parses the options, opens the store, and runs the
// game in a window or on the headless host with a script.
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "scenes/AlreadyRunningScene.h"
#include "scenes/Game.h"
#include "scenes/ScriptCommands.h"
#include "scenes/ScriptFixtures.h"
#include "engine/audio/AudioServices.h"
#include "engine/backend/QuitSignals.h"
#include "engine/backend/headless/RecordingAudioDevice.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/headless/HeadlessHost.h"
#include "engine/backend/headless/ScriptRunner.h"
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/OffscreenCapture.h"
#include "engine/backend/sdl/SdlWindowHost.h"
#include "engine/platform/LocalPlatform.h"
#include "engine/platform/Reachability.h"
#include "engine/core/PrintableText.h"
#include "engine/scene/Application.h"
#include "engine/storage/AssetDir.h"
#include "common/SavePolicy.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/DataDirLock.h"
#include "engine/storage/SqliteStore.h"

// Where the assets lie relative to the executable's folder: beside it in the
// build tree, in the data folder once installed (from CMake's install rules).
#ifndef ZANBEL_INSTALLED_ASSET_DIR
#define ZANBEL_INSTALLED_ASSET_DIR "../share/games/quiz-zanbel"
#endif
#ifndef ZANBEL_VERSION_TEXT
#define ZANBEL_VERSION_TEXT "1.0.0"
#endif

namespace {

struct Options {
    std::string dataDir, assets, script, date, cloudDir, versionText = ZANBEL_VERSION_TEXT;
    std::string server, serverCa;
    std::uint64_t seed = 0;
    bool seeded = false, headless = false, offline = false, debugMenu = false;
    int width = 540, height = 960;
};

const char* kUsage =
    "usage: zanbel [--data-dir DIR] [--assets DIR] [--seed N] [--date \"yyyy/MM/dd HH:mm:ss\"]\n"
    "              [--window WxH] [--headless --script FILE]\n"
    "              [--offline] [--cloud-dir DIR] [--version-text TEXT] [--debug-menu]\n"
    "              [--server URL [--server-ca FILE]]\n";

// The game server chosen in the data folder's server.json, if there is one.
// False (with why) when the file is there but unusable.
bool ReadServerSettings(const std::filesystem::path& file, std::string& url, std::string& ca, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("url") || !j["url"].is_string() ||
        (j.contains("ca") && !j["ca"].is_string())) {
        why = file.string() + ": not a server setting ({\"url\": \"https://…\", \"ca\": \"FILE\"})";
        return false;
    }
    url = j["url"].get<std::string>();
    ca = j.value("ca", std::string());
    if (std::string refusal = engine::platform::HttpClient::RefusalOf(url); !refusal.empty()) {
        why = file.string() + ": " + url + ": " + refusal;
        return false;
    }
    return true;
}

// A folder with at least one entry.
bool HoldsFiles(const std::string& dir) {
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return false;
    return std::filesystem::directory_iterator(dir, ec) != std::filesystem::directory_iterator() && !ec;
}

bool Parse(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
            if (o.dataDir.empty()) {
                error = "--data-dir wants a folder";
                return false;
            }
        } else if (a == "--assets") {
            if (!value(o.assets)) return false;
            if (!HoldsFiles(o.assets)) {
                error = "--assets wants the game's asset folder: \"" + o.assets + "\" is not a folder with files in it";
                return false;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--date") {
            if (!value(o.date)) return false;
            if (!engine::DateTime::ParseStamp(o.date)) {
                error = "--date wants \"yyyy/MM/dd HH:mm:ss\", not \"" + o.date + "\"";
                return false;
            }
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Digits only: strtoull would take "-1" and clamp too large numbers.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
            if (v.empty() || ec != std::errc() || end != v.data() + v.size()) {
                error = "--seed wants a whole number from 0 to 18446744073709551615";
                return false;
            }
            o.seeded = true;
        } else if (a == "--window") {
            if (!value(v)) return false;
            if (std::sscanf(v.c_str(), "%dx%d", &o.width, &o.height) != 2 || o.width < 90 || o.height < 160 ||
                o.width > 8192 || o.height > 8192) {
                error = "--window wants WIDTHxHEIGHT, e.g. 540x960";
                return false;
            }
        } else if (a == "--cloud-dir") {
            if (!value(o.cloudDir)) return false;
            if (o.cloudDir.empty()) {
                error = "--cloud-dir wants a folder";
                return false;
            }
        } else if (a == "--server") {
            if (!value(o.server)) return false;
            if (std::string why = engine::platform::HttpClient::RefusalOf(o.server); !why.empty()) {
                error = "--server " + o.server + ": " + why;
                return false;
            }
        } else if (a == "--server-ca") {
            if (!value(o.serverCa)) return false;
            if (std::error_code ec; !std::filesystem::is_regular_file(o.serverCa, ec)) {
                error = "--server-ca wants a certificate file: \"" + o.serverCa + "\" is not one";
                return false;
            }
        } else if (a == "--version-text") {
            if (!value(o.versionText)) return false;
        } else if (a == "--debug-menu") {
            o.debugMenu = true;
        } else if (a == "--offline") {
            o.offline = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    if (o.assets.empty())
        o.assets = engine::AssetDirBesideExecutable({"assets", ZANBEL_INSTALLED_ASSET_DIR}, argc > 0 ? argv[0] : nullptr)
                       .string();
    if (o.headless && o.script.empty()) {
        error = "--headless needs --script FILE";
        return false;
    }
    if (!o.headless && !o.script.empty()) {
        error = "--script runs on the headless host: add --headless";
        return false;
    }
    if (std::error_code ec; !o.script.empty() && !std::filesystem::is_regular_file(o.script, ec)) {
        error = "--script wants a script file: \"" + o.script + "\" is not one";
        return false;
    }
    return true;
}

// Every orderly end of a run (the window closed, the game quit, a script
// ended, SIGTERM or SIGINT) writes the pending store changes first: a prize
// just won or a finished play is kept. Only a killed process loses them.
int FinishRun(engine::Application& app, int rc) {
    if (!zanbel::SaveAt(app, zanbel::SavePoint::GameQuit)) {
        std::fprintf(stderr, "zanbel: the player's data could not be saved; the latest changes are lost\n");
        if (rc == 0) rc = 1;
    }
    if (const int sig = engine::QuitSignals::Received()) return 128 + sig;
    return rc;
}

// A second copy on a data folder in use: it says so, in the window when
// there is one (a scripted run may look at that screen), touches nothing in
// the folder, and ends with status 2.
int RunAlreadyRunning(const Options& o, const std::filesystem::path& dir) {
    std::fprintf(stderr, "zanbel: the game is already running on the data folder %s; use that copy or quit it first\n",
                 engine::PrintableText(dir.string()).c_str());
    engine::FontLibrary fonts;
    engine::AppConfig config;
    config.assetRoot = o.assets;
    config.versionText = o.versionText;
    engine::Application app(std::move(config));
    app.SetTextMetrics(fonts, fonts.Bold());
    IMG_Init(IMG_INIT_PNG);
    if (o.headless) {
        engine::HeadlessHost host(app);
        engine::ScriptRunner runner(host, std::cout);
        runner.SetScreenshotter([&](const std::string& path, std::string* err) {
            return engine::RenderToPng(app, fonts, path, static_cast<int>(engine::kCanvasWidth),
                                       static_cast<int>(engine::kCanvasHeight), err);
        });
        zanbel::InstallAlreadyRunning(app, dir.string());
        runner.SetFirstFrame([&host] { host.Frame(); });
        runner.RunFile(o.script);
        std::cout.flush();
        return 2;
    }
    engine::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.title = "クイズザンベル";
    std::string error;
    auto window = engine::SdlWindowHost::Create(wo, fonts, &error);
    if (!window) return 2;
    zanbel::InstallAlreadyRunning(app, dir.string());
    window->Run(app);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    engine::QuitSignals::Install();
    Options o;
    std::string error;
    if (!Parse(argc, argv, o, error)) {
        std::fprintf(stderr, "zanbel: %s\n%s", error.c_str(), kUsage);
        return 2;
    }

    auto dir = engine::DataDir::Resolve(o.dataDir);
    if (!dir) {
        std::fprintf(stderr, "zanbel: no folder for the player's data: set --data-dir or $HOME\n");
        return 1;
    }
    // One run per data folder, held until the process ends; taken before the
    // store is opened, since opening may already recover (move) files.
    std::string report, folderError;
    engine::DataDir::Create(*dir, &folderError);  // a failure is the store's to report
    const engine::DataDirLock lock = engine::DataDirLock::Acquire(*dir);
    if (lock.GetState() == engine::DataDirLock::State::Busy) return RunAlreadyRunning(o, *dir);
    if (lock.GetState() == engine::DataDirLock::State::Unavailable && folderError.empty())
        report += engine::PrintableText("zanbel: running without a lock on the data folder (" + lock.Reason() + ")") + "\n";
    // A player's game logs into its data folder (the copy that holds the
    // folder's lock); scripted runs keep the log on standard error.
    if (!o.headless && lock.GetState() == engine::DataDirLock::State::Held) engine::Log::ToFile(*dir / "zanbel.log");
    engine::AppConfig config;
    config.store = engine::OpenStoreOrFallback(*dir, &report);
    if (!report.empty()) std::fprintf(stderr, "%s", report.c_str());
    config.assetRoot = o.assets;
    config.versionText = o.versionText;
    config.seed = o.seeded ? o.seed : static_cast<std::uint64_t>(SDL_GetPerformanceCounter());

    // Declared first, so it outlives the application that measures with it.
    engine::FontLibrary fonts;
    if (!fonts.Available()) std::fprintf(stderr, "zanbel: %s\n", fonts.Error().c_str());
    engine::Application app(std::move(config));
    app.SetTextMetrics(fonts, fonts.Bold());
    // --date starts the clock at that time; the headless host's clock always
    // runs on virtual time, so scripted runs are repeatable.
    engine::RunningClock* clock = nullptr;
    if (!o.date.empty() || o.headless) {
        const engine::DateTime start = o.date.empty() ? engine::DateTime{2026, 1, 1, 9, 0, 0}
                                                      : *engine::DateTime::ParseStamp(o.date);
        std::function<double()> elapsed;
        if (o.headless) {
            elapsed = [&app] { return app.GetTime().time; };
        } else {
            const auto launched = std::chrono::steady_clock::now();
            elapsed = [launched] {
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
            };
        }
        auto owned = std::make_unique<engine::RunningClock>(start, std::move(elapsed));
        clock = owned.get();
        app.SetClock(std::move(owned));
    }
    IMG_Init(IMG_INIT_PNG);

    // The platform services: local implementations on the data and cloud folders.
    engine::platform::LocalPlatformOptions po;
    po.dataDir = *dir;
    po.cloudDir = o.cloudDir;
    po.offline = o.offline;
    po.serverUrl = o.server;
    po.serverCa = o.serverCa;
    // The game's one leaderboard is the server's "total" board.
    // The game's one leaderboard (SocialAPIManager::androidLeaderboardId) and the board the
    // scripts' call-service commands name are the server's "total" board.
    po.serverBoards = {{"zanbel.total_score", "total"}, {"board", "total"}};
    if (po.serverUrl.empty()) {
        // The same choice kept in the data folder: server.json {"url": …, "ca": …}.
        std::string why;
        if (!ReadServerSettings(*dir / "server.json", po.serverUrl, po.serverCa, why)) {
            std::fprintf(stderr, "zanbel: %s\n", engine::PrintableText(why).c_str());
            return 2;
        }
    }
    po.capturer = [&app, &fonts](const std::string& path, std::string* err) {
        return engine::RenderToPng(app, fonts, path, static_cast<int>(engine::kCanvasWidth),
                                   static_cast<int>(engine::kCanvasHeight), err);
    };
    if (o.headless) {
        // A scripted run never starts a browser or touches the clipboard; the
        // transcript shows what was asked.
        po.launcher = [](const std::vector<std::string>&) { return true; };
        po.clipboard = [](const std::string&) { return false; };
    }
    engine::platform::InstallLocalPlatform(app, po);
    // A scripted run must read the same on every machine, whatever its
    // network interfaces: the network counts as up unless the run says not.
    if (o.headless && !o.offline)
        if (auto* reach = app.TryService<engine::platform::Reachability>()) reach->Force(true);

    if (o.headless) {
        engine::HeadlessHost host(app);
        engine::ScriptRunner runner(host, std::cout);
        runner.InstallServiceCommands();
        app.Scenes().observer = [&](const std::string& scene, const char* what) { runner.Note(std::string(what) + " " + scene); };
        app.Store().SetSaveObserver([&](std::size_t keys) { runner.Note("store save " + std::to_string(keys) + " keys"); });
        runner.AddCommand("set-date", [&](const std::vector<std::string>& a) -> std::string {
            auto when = a.size() == 1 ? engine::DateTime::ParseStamp(a[0]) : std::nullopt;
            if (!when) return "usage: set-date \"yyyy/MM/dd HH:mm:ss\"";
            clock->Set(*when);
            runner.Note("date " + when->StampText());
            return {};
        });
        // Enter a screen without walking to it: a seeded play record, then a load.
        runner.AddCommand("play-record", [&](const std::vector<std::string>& a) -> std::string {
            int v[3] = {0, 0, 0};
            if (a.size() != 3) return "usage: play-record RESULT SCORE TOTAL";
            for (int i = 0; i < 3; ++i) {
                char* end = nullptr;
                const long n = std::strtol(a[i].c_str(), &end, 10);
                if (a[i].empty() || *end || n < -1 || n > 2147483647L) return "play-record wants whole numbers";
                v[i] = static_cast<int>(n);
            }
            zanbel::SeedPlayRecord(app, v[0], v[1], v[2]);
            return {};
        });
        runner.AddCommand("load-scene", [&](const std::vector<std::string>& a) -> std::string {
            if (a.size() != 1 || !app.Scenes().IsRegistered(a[0])) return "usage: load-scene NAME (a registered scene)";
            app.Scenes().LoadScene(a[0]);
            return {};
        });
        // Change one stored key in the middle of a run (a counter reached, a
        // rank filled) without playing up to it; the store is not saved.
        runner.AddCommand("store-set", [&](const std::vector<std::string>& a) -> std::string {
            if (a.size() != 3) return "usage: store-set KEY int|float|text VALUE";
            char* end = nullptr;
            if (a[1] == "int") {
                const long n = std::strtol(a[2].c_str(), &end, 10);
                if (a[2].empty() || *end || n < INT32_MIN || n > INT32_MAX) return "not a 32-bit integer: " + a[2];
                app.Store().SetInt(a[0], static_cast<std::int32_t>(n));
            } else if (a[1] == "float") {
                const float f = std::strtof(a[2].c_str(), &end);
                if (a[2].empty() || *end || !std::isfinite(f)) return "not a finite number: " + a[2];
                app.Store().SetFloat(a[0], f);
            } else if (a[1] == "text") {
                app.Store().SetString(a[0], a[2]);
            } else {
                return "usage: store-set KEY int|float|text VALUE";
            }
            runner.Note("store-set " + a[0] + " " + a[1] + " " + a[2]);
            return {};
        });
        runner.SetScreenshotter([&](const std::string& path, std::string* err) {
            return engine::RenderToPng(app, fonts, path, static_cast<int>(engine::kCanvasWidth),
                                       static_cast<int>(engine::kCanvasHeight), err);
        });
        auto device = std::make_unique<engine::RecordingAudioDevice>(app.GetTime());
        device->onStart = [&](const std::string& clip, bool loop) {
            runner.Note("sound " + clip + (loop ? " (loop)" : ""));
        };
        engine::InstallAudio(app, std::move(device));
        zanbel::InstallGame(app, {o.debugMenu});
        zanbel::InstallScriptCommands(runner, host);
        runner.SetFirstFrame([&host] { host.Frame(); });
        int rc = FinishRun(app, runner.RunFile(o.script));
        std::cout.flush();
        return rc;
    }

    engine::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.title = "クイズザンベル";
    auto window = engine::SdlWindowHost::Create(wo, fonts, &error);
    if (!window) {
        std::fprintf(stderr, "zanbel: %s\n", error.c_str());
        return 1;
    }
    engine::InstallAudio(app, std::make_unique<engine::SdlAudioDevice>(app.GetTime()));
    zanbel::InstallGame(app, {o.debugMenu});
    window->Run(app);
    return FinishRun(app, 0);
}
