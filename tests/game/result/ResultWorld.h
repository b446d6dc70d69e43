#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../app/PersistentWorld.h"
#include "common/SaveDataKey.h"
#include "common/SceneNames.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/FakeGameService.h"
#include "engine/platform/GameService.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/Reachability.h"
#include "common/ResultQuizData.h"
#include "result/AchievementDataManager.h"
#include "result/ResultController.h"
#include "result/TitleName.h"

namespace zanbel::testing {

// The whole game on the headless host with a fake game service, forced
// reachability and a recording address opener, entered straight into the
// result screen with a play record the test writes.
class ResultWorld {
public:
    using Record = ResultQuizData::ResultData;

    ResultWorld() {
        auto& app = w.App();
        engine::platform::PlatformCalls::Of(app);
        reach = &app.ProvideService(std::make_unique<engine::platform::Reachability>([] { return true; }));
        auto fakeService = std::make_unique<engine::platform::FakeGameService>();
        fake = fakeService.get();
        service = &app.ProvideService(std::make_unique<engine::platform::GameService>(app, std::move(fakeService)));
        app.ProvideService(std::make_unique<engine::platform::AddressOpener>(
            app, [this](const std::vector<std::string>& argv) {
                launched.push_back(argv);
                return true;
            }));
    }

    // A short normal question answered as given.
    static Record Normal(std::string question, std::string correct, bool right) {
        Record r;
        r.type = 1;
        r.questionText = std::move(question);
        r.correctTexts = {correct};
        r.answerTexts = {right ? correct : std::string(ResultQuizData::WrongAnswerText)};
        r.judgeResult = right ? "correct" : "incorrect";
        return r;
    }

    // Writes the play record and the total, then loads "Result" and lets it
    // fade in. With newTitles false the title names of the total are stored
    // first, so the screen earns none.
    ResultController& Enter(int result, int score, std::vector<Record> records, int total, bool newTitles = false) {
        auto& app = w.App();
        app.Store().SetInt(SaveDataKey::TotalScore, total);
        if (!newTitles) {
            auto* names = TitleName::Instance(app);
            if (names->datas.empty()) names->StartDataRead();
            names->SendTitleNames(0);
        }
        auto& record = *ResultQuizData::Instance(app);
        record.SaveGameResult(result, score, false);
        record.resultDataList = std::move(records);
        app.Scenes().LoadScene(SceneNames::Result);
        w.Host().RunFor(1.2);
        return Controller();
    }

    ResultController& Controller() {
        auto* scene = w.App().Scenes().GetScene(SceneNames::Result);
        return *scene->Root().GetComponent<ResultController>();
    }
    AchievementDataManager& Achievements() { return *AchievementDataManager::Instance(w.App()); }
    bool Shown(const engine::Handle<engine::Node>& n) { return n && n->ActiveInHierarchy(); }
    bool Overlay() { return w.Host().IsShown("Persistent/ConnectingManagement/ConnectingCanvas"); }
    std::string Active() { return w.ActiveScene(); }

    PersistentWorld w{PersistentWorld::Start::Game};
    engine::platform::Reachability* reach = nullptr;
    engine::platform::FakeGameService* fake = nullptr;
    engine::platform::GameService* service = nullptr;
    std::vector<std::vector<std::string>> launched;
};

}  // namespace zanbel::testing
