/*
 * Starts the play scene of the whole game on a question bank made from QuizLine values and gives
 * tests short ways to wait, tap and read the screen. The free functions build the lines for plain,
 * hard and multiple-answer questions, and PlayWorld's constructor turns them into the bank before
 * loading the scene. Answers go through the host's hit test, so a covered or inactive button fails
 * the test. The accessors fetch their objects from the running game on each call.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../app/PersistentWorld.h"
#include "QuizRows.h"
#include "common/SceneNames.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/QuizController.h"
#include "quiz/QuizData.h"
#include "common/ResultQuizData.h"

namespace zanbel::testing {

// Ten plain questions of difficulty 1; the right choice is always the first
// column, as in the shipped files.
inline std::vector<QuizLine> PlainQuestions(int count = 10, std::string difficulty = "1") {
    std::vector<QuizLine> lines;
    for (int i = 1; i <= count; ++i) {
        QuizLine l;
        // Numbers start at 101, so ten questions get 101 to 110.
        l.number = std::to_string(100 + i);
        l.genre = "歴史";
        l.difficulty = difficulty;
        l.question = "問題" + std::to_string(i);
        const std::string n = std::to_string(i);
        // Each choice carries its question's number, such as 正3 and 誤a3, so a label tells which
        // question it belongs to.
        l.choices = {"正" + n, "誤a" + n, "誤b" + n, "誤c" + n};
        lines.push_back(l);
    }
    return lines;
}
// A chance question: hardest difficulty, one answer.
inline QuizLine HardQuestion() {
    // The genre is not set and keeps QuizLine's default.
    QuizLine l;
    l.number = "900";
    l.difficulty = "4";
    l.question = "難問";
    l.choices = {"難正", "難誤1", "難誤2", "難誤3"};
    return l;
}
// A chance question with the first `correct` choices right.
inline QuizLine MultiQuestion(int correct = 2, std::array<std::string, 4> choices = {"甲", "乙", "丙", "丁"}) {
    // The right choices are the leading ones: with correct at 2, 甲 and 乙. It should not exceed the
    // four choices given.
    QuizLine l;
    l.number = "901";
    l.difficulty = "3";
    l.type = "2";
    l.question = "正しいものをすべて";
    l.choices = choices;
    l.correctCount = std::to_string(correct);
    return l;
}

// The whole game on the headless host, with the play started straight on a
// bank made of the given lines.
class PlayWorld {
public:
    using GS = QuizController::GameState;

    // The order matters: the before hook runs first, for example to prepare the store, then the
    // bank is replaced, and only then is the quiz scene loaded, so the play starts on the given
    // lines. The single frame lets the scene begin.
    explicit PlayWorld(std::vector<QuizLine> lines = PlainQuestions(), std::function<void(engine::Application&)> before = {})
        : world_(PersistentWorld::Start::Game) {
        if (before) before(App());
        QuizData::Instance(App())->SetDataFileAssets({engine::TextAsset("play.tsv", Lines(lines))});
        App().Scenes().LoadScene(SceneNames::Quiz);
        Host().Frame();
    }

    engine::Application& App() { return world_.App(); }
    engine::HeadlessHost& Host() { return world_.Host(); }
    engine::PersistentStore& Store() { return App().Store(); }
    PersistentWorld& World() { return world_; }
    // Valid only while the quiz scene is loaded, because the scene and its controller are used
    // unchecked. View depends on it as well.
    QuizController& Play() {
        engine::Scene* s = App().Scenes().GetScene(SceneNames::Quiz);
        return *s->Root().GetComponent<QuizController>();
    }
    const QuizView& View() { return Play().Screen(); }
    ResultQuizData& Record() { return *ResultQuizData::Instance(App()); }
    QuizData& Bank() { return *QuizData::Instance(App()); }

    bool RunUntil(const std::function<bool()>& p, double seconds = 30) { return Host().RunUntil(p, seconds); }
    bool RunUntilState(GS state, double seconds = 30) {
        return RunUntil([&] { return Play().gameState() == state; }, seconds);
    }
    // A timeout is reported as a failure, but the ASSERT ends only this function, so the caller
    // continues.
    void WaitAnswerable() { ASSERT_TRUE(RunUntil([&] { return Play().IsAnswerable(); })); }
    // Answers the open question through the real hit test.
    void Answer(bool correct) {
        WaitAnswerable();
        // There may be several nodes to tap, as with a multiple-answer question. They are tapped
        // in the order given, and the first missed tap ends the answer.
        for (engine::Node* n : Play().AnswerTaps(correct))
            ASSERT_EQ(Host().TapNode(n->Path()), engine::HeadlessHost::TapResult::Tapped) << n->Path();
    }
    void Tap(engine::Node* n) { ASSERT_EQ(Host().TapNode(n->Path()), engine::HeadlessHost::TapResult::Tapped) << n->Path(); }
    void Tap(engine::Component* c) { Tap(&c->GetNode()); }
    // Accepts null, which counts as not shown. A node that is active itself but has an inactive
    // parent is not shown either.
    bool Shown(engine::Node* n) { return n && n->ActiveInHierarchy(); }

    // Returns copies, so labels taken from one question can still be compared after the next one
    // is on screen.
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < View().answerLabels.size(); ++i) out.push_back(View().answerLabels[i]->text);
        return out;
    }

private:
    PersistentWorld world_;
};

}  // namespace zanbel::testing
