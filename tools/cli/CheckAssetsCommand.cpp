#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"
#include "checker/AssetChecker.h"
#include "engine/storage/AssetDir.h"

// The game's assets relative to this tool's folder once installed.
#ifndef ZANBEL_INSTALLED_ASSET_DIR
#define ZANBEL_INSTALLED_ASSET_DIR "../share/games/quiz-zanbel"
#endif

namespace {

// zanbel-tool check-assets [DIR]: prints every problem as FILE:LINE: message
// (FILE relative to DIR; a whole-file problem has no line) and exits 1 when
// there is any, 0 with a one-line summary otherwise.
int CheckAssetsCommand(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "usage: zanbel-tool check-assets [DIR]\n");
        return 2;
    }
    // Without DIR: the assets beside the tool (the build tree), else the installed ones.
    const std::string dir =
        args.empty() ? engine::AssetDirBesideExecutable({"assets", ZANBEL_INSTALLED_ASSET_DIR}, nullptr).string()
                     : args[0];

    zanbel::checker::AssetCounts counts;
    const auto problems = zanbel::checker::CheckAssets(dir, &counts);
    if (!problems.empty()) {
        std::printf("check-assets: %zu problem(s) in %s\n", problems.size(), dir.c_str());
        for (const auto& p : problems) {
            if (p.line > 0)
                std::printf("%s:%d: %s\n", p.file.c_str(), p.line, p.message.c_str());
            else
                std::printf("%s: %s\n", p.file.c_str(), p.message.c_str());
        }
        return 1;
    }
    std::printf("check-assets: ok: %d questions (%d retired) in %d quiz files, %d title ranges, %d ranks, "
                "%d roulette prizes in %s\n",
                counts.questions, counts.retiredQuestions, counts.quizFiles, counts.titleRanges, counts.ranks,
                counts.roulettePrizes, dir.c_str());
    return 0;
}

}  // namespace

ZANBEL_COMMAND("check-assets", "check-assets [DIR]   validate the shipped content files", CheckAssetsCommand);
