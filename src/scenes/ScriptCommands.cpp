#include "scenes/ScriptCommands.h"

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessHost.h"
#include "engine/backend/headless/ScriptRunner.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "quiz/QuizController.h"

namespace zanbel {

namespace {

QuizController* ActivePlay(engine::Application& app) {
    engine::Scene* scene = app.Scenes().GetActiveScene();
    return scene ? scene->Root().GetComponent<QuizController>() : nullptr;
}

}  // namespace

void InstallScriptCommands(engine::ScriptRunner& runner, engine::HeadlessHost& host) {
    runner.AddCommand("answer", [&runner, &host](const std::vector<std::string>& a) -> std::string {
        if (a.size() != 1 || (a[0] != "correct" && a[0] != "wrong")) return "usage: answer correct|wrong";
        QuizController* play = ActivePlay(host.App());
        if (!play) return "no play is running";
        // The question is answerable a second after it was set up; wait for it.
        if (!host.RunUntil([&] { return play->IsAnswerable(); }, 10))
            return "no question could be answered within 10 s";
        const std::vector<engine::Node*> taps = play->AnswerTaps(a[0] == "correct");
        if (taps.empty()) return "no choice answers " + a[0];
        for (engine::Node* node : taps) {
            const std::string path = node->Path();
            const auto r = host.TapNode(path);
            if (r != engine::HeadlessHost::TapResult::Tapped)
                return "cannot tap " + path + ": " + engine::HeadlessHost::Describe(r);
        }
        runner.Note("answer " + a[0]);
        return {};
    });
}

}  // namespace zanbel
