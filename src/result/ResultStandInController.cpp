/*
 * Reads the stored play when the scene starts and turns it into a score line and a
 * correct-out-of-total line. The first tap then drops the stored answers and fades to the title
 * scene, so the record has to be read before that tap.
 */
#include "result/ResultStandInController.h"

#include <string>

#include "app/FadeManagement.h"
#include "common/SceneNames.h"
#include "engine/scene/Application.h"
#include "quiz/ResultQuizData.h"

namespace zanbel {

void ResultStandInController::OnViewBuilt() {
    if (!view.tap) return;
    view.tap->onClick.AddListener([this] {
        // The flag is not cleared again, so repeated taps during the fade cannot start a second
        // scene change.
        if (leaving_) return;
        leaving_ = true;
        if (ResultQuizData* record = ResultQuizData::Instance(App())) record->RemoveListDatas();
        if (FadeManagement* fade = FadeManagement::Instance(App())) fade->FadeOutWithScene(SceneNames::Title);
    });
}

void ResultStandInController::Start() {
    if (FadeManagement* fade = FadeManagement::Instance(App())) fade->FadeIn();
    ResultQuizData* record = ResultQuizData::Instance(App());
    if (!view.summary || !record) return;
    int correct = 0;
    for (const auto& r : record->ReturnResultData()) correct += ResultQuizData::IsCorrect(r) ? 1 : 0;
    view.summary->text = "スコア " + std::to_string(record->ReturnResultScore()) + "\n正解 " + std::to_string(correct) +
                         " / " + std::to_string(record->ReturnResultData().size()) + " 問";
}

}  // namespace zanbel
