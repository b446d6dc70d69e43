// Generates the result screen's outcome pictures and the leaderboard
// dialog's message pictures into the build tree. The messages are pictures
// (not labels) because the dialog sizes its image to the picture it shows.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Generator.h"
#include "Sprite.h"
#include "common/Theme.h"
#include "engine/backend/sdl/FontLibrary.h"

namespace {

namespace fs = std::filesystem;
using namespace zanbel::gen;

struct Outcome {
    const char* file;
    const char* text;
    engine::Color fill;
};

// The outcome banner: large outlined text, in the reward colours for a clear.
const Outcome kOutcomes[] = {
    {"Result/TimeUp.png", "タイムアップ", zanbel::theme::Wrong},
    {"Result/Clear.png", "クリア！", zanbel::theme::Accent},
    {"Result/Perfect.png", "パーフェクト！", zanbel::theme::Gold},
};

struct Message {
    const char* file;
    std::vector<const char*> lines;
};

// One picture per leaderboard message, in the order of RankingDialog::Message.
const Message kMessages[] = {
    {"Ranking/ReportedRanking.png", {"ランキングに", "スコアを登録しました！"}},
    {"Ranking/NoInternet.png", {"インターネットに", "接続できません"}},
    {"Ranking/SignIn.png", {"サインインが", "できませんでした"}},
    {"Ranking/AlreadyReported.png", {"このスコアは", "登録ずみです"}},
    {"Ranking/FailedToReport.png", {"登録できませんでした", "もう一度お試しください"}},
    {"Ranking/FailedToLoad.png", {"ランキングを", "読み込めませんでした"}},
};

int GenerateResultSprites(const GeneratorContext& ctx) {
    engine::FontLibrary fonts;
    if (!fonts.Available()) {
        std::fprintf(stderr, "result-sprites: %s\n", fonts.Error().c_str());
        return 1;
    }
    std::vector<fs::path> failures;
    for (const auto& o : kOutcomes) {
        Sprite s(900, 220);
        const Rgba outline = o.fill == zanbel::theme::Gold ? FromTheme(zanbel::theme::WoodDark) : Rgba{255, 255, 255, 255};
        // Full-width characters are about one em wide: a long word gets a
        // smaller size so it fits the picture with its outline.
        int chars = 0;
        for (const char* p = o.text; *p; ++p) chars += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
        const int px = std::min(150, 820 / std::max(1, chars));
        OutlinedText(s, fonts, o.text, px, FromTheme(o.fill), outline, 10);
        if (!s.Save(ctx.out / o.file)) failures.push_back(o.file);
    }
    const Rgba ink = FromTheme(zanbel::theme::Ink);
    for (const auto& m : kMessages) {
        Sprite s(840, 240);
        const int lineHeight = 80;
        const int first = -lineHeight * (static_cast<int>(m.lines.size()) - 1) / 2;
        for (std::size_t i = 0; i < m.lines.size(); ++i)
            OutlinedText(s, fonts, m.lines[i], 56, ink, {0, 0, 0, 0}, 0, first + lineHeight * static_cast<int>(i));
        if (!s.Save(ctx.out / m.file)) failures.push_back(m.file);
    }
    for (const auto& f : failures) std::fprintf(stderr, "result-sprites: cannot write %s\n", f.string().c_str());
    return failures.empty() ? 0 : 1;
}

}  // namespace

ZANBEL_GENERATOR("result-sprites", GenerateResultSprites);
