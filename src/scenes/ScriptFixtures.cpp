/*
 * Fills the quiz record with three fixed questions, then stores the outcome and the total score,
 * so a script can enter the result screen directly. The calls follow the order of a play:
 * questions first, then the result.
 */
#include "scenes/ScriptFixtures.h"

#include "common/SaveDataKey.h"
#include "engine/scene/Application.h"
#include "common/ResultQuizData.h"

namespace zanbel {

void SeedPlayRecord(engine::Application& app, int result, int score, int total) {
    ResultQuizData* record = ResultQuizData::Instance(app);
    // Without a record nothing is written, not even the total score.
    if (!record) return;
    // Cleared first, so that repeated seeding still leaves only these three questions.
    record->RemoveListDatas();
    record->SaveQuestionAndJudgeResult(1, "日本でいちばん長い川は？", {"信濃\n川"},
                                       {std::string(ResultQuizData::WrongAnswerText)}, "incorrect", nullptr,
                                       "長さはおよそ367キロメートル。長野県では千曲川と呼ばれます。");
    record->SaveQuestionAndJudgeResult(1, "この時計は何時何分をさしている？", {"1時40分"}, {"1時40分"}, "correct",
                                       app.Res().LoadTexture("QuizImages/clock_0140"),
                                       "短い針は1と2のあいだ、長い針は8をさしています。");
    record->SaveQuestionAndJudgeResult(2, "次のうち、日本の世界遺産をすべて選べ。", {"姫路城", "白川郷"}, {"白川郷"},
                                       "incorrect", nullptr,
                                       "姫路城は1993年、白川郷・五箇山の合掌造り集落は1995年に登録されました。");
    record->SaveGameResult(result, score, false);
    // The total is stored exactly as given; the play's score isn't added to it.
    app.Store().SetInt(SaveDataKey::TotalScore, total);
}

}  // namespace zanbel
