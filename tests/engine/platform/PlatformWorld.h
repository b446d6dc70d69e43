#pragma once
// An application on the headless host with the platform hub, a fresh temp
// folder, and helpers to step frames and count answers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/backend/headless/HeadlessHost.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/scene/Application.h"

namespace platformtest {

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zanbel-platform-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

struct World {
    TempDir dir;
    engine::Application app;
    engine::HeadlessHost host{app};
    engine::platform::PlatformCalls& calls = engine::platform::PlatformCalls::Of(app);
    engine::LifeTokenOwner owner;

    World() { app.Step(engine::HeadlessHost::kStep); }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) host.Frame();
    }
    // Steps until the flag is set, at most `seconds` of game time.
    template <class T>
    bool Await(const std::optional<T>& v, double seconds = 1.0) {
        return host.RunUntil([&] { return v.has_value(); }, seconds);
    }
};

}  // namespace platformtest
