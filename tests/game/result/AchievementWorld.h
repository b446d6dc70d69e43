#pragma once
// A world with the achievement manager whose rank files are small texts made
// by the test.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "../GameTestWorld.h"
#include "FixtureFolder.h"
#include "result/AchievementDataManager.h"

namespace zanbel::testing {

using Information = AchievementDataManager::Information;

// The text of an information file: line i is "<label>\t<value i>".
inline std::string InformationText(const std::array<std::int32_t, 22>& values) {
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) text += "line" + std::to_string(i) + "\t" + std::to_string(values[i]) + "\n";
    return text;
}

struct AchievementWorld {
    FixtureFolder files;
    GameTestWorld world;
    AchievementDataManager& manager = world.Add<AchievementDataManager>("AchievementDataManager");
    float m = 583.0f;

    // `ranks` pairs of file names; the files themselves are written by the test.
    explicit AchievementWorld(int ranks = 2) {
        world.App().Res().SetRoot(files.Root());
        manager.DataFile.clear();
        manager.InformationFile.clear();
        for (int r = 1; r <= ranks; ++r) {
            manager.DataFile.push_back(DataName(r));
            manager.InformationFile.push_back(InformationName(r));
        }
    }
    static std::string DataName(int rank) { return "ranks/Data" + std::to_string(rank) + ".tsv"; }
    static std::string InformationName(int rank) { return "ranks/Information" + std::to_string(rank) + ".tsv"; }

    void WriteInformation(int rank, const std::array<std::int32_t, 22>& values) {
        files.Write(InformationName(rank), InformationText(values));
    }
    void WriteData(int rank, const std::string& text) { files.Write(DataName(rank), text); }

    engine::MemoryStore& Store() { return world.Store(); }
    void SetRank(int rank) { Store().SetInt("AchievementMaxNumber", rank); }
    float P(const std::string& key) { return Store().GetFloat(key); }
};

}  // namespace zanbel::testing
