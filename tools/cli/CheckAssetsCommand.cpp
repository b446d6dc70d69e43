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

// A finding of the newer checks ends with its key in brackets, as the list
// of known findings names it.
void PrintProblem(const zanbel::checker::Problem& p, const char* prefix) {
    const std::string key = p.pendingKey.empty() ? "" : " [" + p.pendingKey + "]";
    if (p.line > 0)
        std::printf("%s%s:%d: %s%s\n", prefix, p.file.c_str(), p.line, p.message.c_str(), key.c_str());
    else
        std::printf("%s%s: %s%s\n", prefix, p.file.c_str(), p.message.c_str(), key.c_str());
}

// zanbel-tool check-assets [DIR]: prints every problem as FILE:LINE: message
// (FILE relative to DIR; a whole-file problem has no line) and exits 1 when
// there is any, 0 with a one-line summary otherwise. The known findings that
// QuizCheckPending.tsv lists follow, each line starting "pending: ", and then
// what the statistical checks measured, each line starting "note: "; neither
// changes the exit status.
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
    std::vector<zanbel::checker::Problem> pending;
    std::vector<std::string> notes;
    const auto problems = zanbel::checker::CheckAssets(dir, &counts, &pending, &notes);
    if (!problems.empty()) {
        std::printf("check-assets: %zu problem(s) in %s\n", problems.size(), dir.c_str());
        for (const auto& p : problems) PrintProblem(p, "");
    } else {
        std::printf("check-assets: ok: %d questions (%d retired) in %d quiz files, %d title ranges, %d ranks, "
                    "%d roulette prizes in %s\n",
                    counts.questions, counts.retiredQuestions, counts.quizFiles, counts.titleRanges, counts.ranks,
                    counts.roulettePrizes, dir.c_str());
    }
    if (!pending.empty())
        std::printf("check-assets: %zu known finding(s) still to mend (QuizCheckPending.tsv)\n", pending.size());
    for (const auto& p : pending) PrintProblem(p, "pending: ");
    for (const auto& n : notes) std::printf("note: %s\n", n.c_str());
    return problems.empty() ? 0 : 1;
}

}  // namespace

ZANBEL_COMMAND("check-assets", "check-assets [DIR]   validate the shipped content files", CheckAssetsCommand);
