/*
 * Adds three commands to a script runner, each as a lambda that checks its words, acts on the
 * running application and notes what it did. A returned text is the failure message, and an empty
 * one means success. Nothing is noted on a failure. Answers go through simulated taps, while the
 * switch and item commands change the game's data directly.
 */
#include "scenes/ScriptCommands.h"

#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessHost.h"
#include "engine/backend/headless/ScriptRunner.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "common/DebugData.h"
#include "items/ItemData.h"
#include "quiz/QuizController.h"

namespace zanbel {

namespace {

// Looks for the controller on the root of the active scene, so it gives null when there is no
// active scene or when another screen is active.
QuizController* ActivePlay(engine::Application& app) {
    engine::Scene* scene = app.Scenes().GetActiveScene();
    return scene ? scene->Root().GetComponent<QuizController>() : nullptr;
}

}  // namespace

// The lambdas keep references to the runner and the host, so both must outlive the registered
// commands.
void InstallScriptCommands(engine::ScriptRunner& runner, engine::HeadlessHost& host) {
    runner.AddCommand("answer", [&runner, &host](const std::vector<std::string>& a) -> std::string {
        if (a.size() != 1 || (a[0] != "correct" && a[0] != "wrong")) return "usage: answer correct|wrong";
        // The play may still be fading in, and a question is answerable a second
        // after its set-up: wait for both.
        QuizController* play = nullptr;
        // Each check looks the play up again, since the scene may change while waiting; the null
        // test must come before IsAnswerable. After a timeout, the last value of play tells a
        // missing play from one that wasn't ready.
        if (!host.RunUntil([&] { return (play = ActivePlay(host.App())) && play->IsAnswerable(); }, 10))
            return play ? "no question could be answered within 10 s" : "no play is running";
        // Gives the nodes to tap in order, which may be several for one answer. An empty list
        // means that no tap can produce the wanted result.
        const std::vector<engine::Node*> taps = play->AnswerTaps(a[0] == "correct");
        if (taps.empty()) return "no choice answers " + a[0];
        // Stops at the first tap that fails and names its node; taps already made are not undone.
        for (engine::Node* node : taps) {
            const std::string path = node->Path();
            const auto r = host.TapNode(path);
            if (r != engine::HeadlessHost::TapResult::Tapped)
                return "cannot tap " + path + ": " + engine::HeadlessHost::Describe(r);
        }
        runner.Note("answer " + a[0]);
        return {};
    });

    // A missing DebugData gives the same usage text as wrong words do.
    runner.AddCommand("debug-switch", [&runner, &host](const std::vector<std::string>& a) -> std::string {
        DebugData* debug = DebugData::Instance(host.App());
        if (a.size() != 2 || (a[1] != "on" && a[1] != "off") || !debug) return "usage: debug-switch NAME on|off";
        // Picks the address of the matching switch, so one assignment below serves all four names.
        // Names must match exactly, and an unknown one leaves the pointer null.
        bool* flag = a[0] == "ZanbelChanceEveryTimeFlag" ? &debug->ZanbelChanceEveryTimeFlag
                     : a[0] == "OnlyMultiAnswerQuizFlag" ? &debug->OnlyMultiAnswerQuizFlag
                     : a[0] == "OnlyImageQuizFlag"       ? &debug->OnlyImageQuizFlag
                     : a[0] == "ClearInstantlyFlag"      ? &debug->ClearInstantlyFlag
                                                         : nullptr;
        if (!flag) return "unknown switch " + a[0];
        *flag = a[1] == "on";
        runner.Note("debug-switch " + a[0] + " " + a[1]);
        return {};
    });

    runner.AddCommand("give-item", [&runner, &host](const std::vector<std::string>& a) -> std::string {
        if (a.size() != 2) return "usage: give-item TYPE PLAYS";
        ItemData* items = ItemData::Instance(host.App());
        if (!items) return "no item inventory";
        // Initialize runs before the item is looked up and changed.
        items->Initialize();
        ItemData::Item* item = items->GetItem(std::string_view(a[0]));
        int plays = 0;
        // std::stoi throws both for text without a leading number and for a value too large for an
        // int; either becomes a message instead of ending the run.
        try {
            plays = std::stoi(a[1]);
        } catch (...) {
            return "not a number of plays: " + a[1];
        }
        // Everything is checked before the item is touched, so a refused command changes no count.
        // A plays value of 0 is accepted.
        if (!item || plays < 0 || plays > ItemData::MaxRemainingPlayNumber) return "usage: give-item TYPE PLAYS (0-99)";
        item->SetRemainingPlayNumber(plays);
        // Saving comes after the new count is set, so that the count is part of what is saved.
        items->Save();
        runner.Note("give-item " + a[0] + " " + a[1]);
        return {};
    });
}

}  // namespace zanbel
