#pragma once
#include <array>
#include <string>
#include <vector>

#include "../GameTestWorld.h"
#include "engine/assets/TextAsset.h"
#include "quiz/QuizData.h"

namespace zanbel::testing {

// One line of a quiz file with all 16 columns; unread columns are filled so a
// test that reads the wrong column sees text it does not expect.
struct QuizLine {
    std::string number = "1";
    std::string genre = "genre";
    std::string difficulty = "2";
    std::string question = "question";
    std::array<std::string, 4> choices = {"A", "B", "C", "D"};
    std::string type = "1";
    std::string image = "";
    std::string correctCount = "";
    std::string rate = "";
    std::string remarks = "col10";

    std::string Text() const {
        const std::vector<std::string> f = {number,     genre,      "col2", difficulty, question,     "col5",
                                            choices[0], choices[1], choices[2], choices[3], remarks,  type,
                                            image,      correctCount, "col14", rate};
        std::string line;
        for (std::size_t i = 0; i < f.size(); ++i) line += (i ? "\t" : "") + f[i];
        return line;
    }
};

inline std::string Lines(const std::vector<QuizLine>& lines) {
    std::string text;
    for (const QuizLine& l : lines) text += l.Text() + "\n";
    return text;
}

// A world with a quiz bank in it, fed with quiz files given as text.
struct BankWorld {
    GameTestWorld world;
    QuizData& bank = world.Add<QuizData>("QuizData");

    BankWorld() = default;
    explicit BankWorld(GameTestWorld::Options options) : world(std::move(options)) {}

    int Read(const std::vector<std::string>& files) {
        std::vector<engine::TextAsset> assets;
        for (std::size_t i = 0; i < files.size(); ++i)
            assets.emplace_back("quiz" + std::to_string(i) + ".tsv", files[i]);
        bank.SetDataFileAssets(std::move(assets));
        return bank.Read();
    }
    int Read(const std::vector<QuizLine>& lines) { return Read(std::vector<std::string>{Lines(lines)}); }

    // Makes the row with this index the current question; false when the
    // row is not in the play order.
    bool PointAt(int row) {
        for (std::size_t i = 0; i < bank.random.size(); ++i) {
            if (bank.random[i] == row) {
                bank.currentRandomIndex = static_cast<int>(i);
                return true;
            }
        }
        return false;
    }
};

}  // namespace zanbel::testing
