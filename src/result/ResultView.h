#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Particles.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"
#include "home/RankingDialog.h"

namespace engine {
class Texture;
}

namespace zanbel {

// The result screen's nodes that its controller drives, and the templates of
// the pieces it adds at run time (a question block, an answer row, the row
// after the last block, a name label).
struct ResultView : engine::View {
    engine::Handle<engine::Node> canvas{this, "canvas"};
    // The outcome banner: the picture and a mask over it that flashes when
    // "Clear" plays.
    engine::Handle<engine::Animator> resultAnimator{this, "resultAnimator"};
    engine::Handle<engine::Image> resultImage{this, "resultImage"};
    engine::Handle<engine::Image> resultMaskImage{this, "resultMaskImage"};
    // Digit slots, most significant first: the play's score, the total score.
    engine::HandleList<engine::Node> totalCounter{this, "totalCounter"};
    engine::HandleList<engine::Node> scoreCounter{this, "scoreCounter"};
    // The question list.
    engine::Handle<engine::ScrollView> scrollRect{this, "scrollRect"};
    engine::Handle<engine::Node> scrollContent{this, "scrollContent"};
    engine::Handle<engine::Animator> triangles{this, "triangles"};
    engine::Handle<engine::Node> toast{this, "toast"};
    engine::Handle<engine::Text> toastText{this, "toastText"};
    // The bottom bar: the posting button in its holder, and the way on.
    engine::Handle<engine::Node> registrationButtonParent{this, "registrationButtonParent"};
    engine::Handle<engine::Button> registrationButton{this, "registrationButton"};
    engine::Handle<engine::Button> nextButton{this, "nextButton"};
    // Windows.
    engine::Handle<engine::Node> titleNameWindow{this, "titleNameWindow"};
    engine::Handle<engine::Node> titleScrollContent{this, "titleScrollContent"};
    engine::Handle<engine::Node> achievementNameWindow{this, "achievementNameWindow"};
    engine::Handle<engine::Node> achievementScrollContent{this, "achievementScrollContent"};
    engine::Handle<engine::Node> reviewWindow{this, "reviewWindow"};
    engine::Handle<engine::Button> reviewButton{this, "reviewButton"};
    engine::Handle<engine::Button> neverShowButton{this, "neverShowButton"};
    engine::Handle<engine::Button> closeButton{this, "closeButton"};
    engine::Handle<engine::Particles> newRecordParticle{this, "newRecordParticle"};
    engine::Handle<RankingDialog> dialog{this, "dialog"};

    // The outcome pictures.
    std::shared_ptr<engine::Texture> timeupImage, clearImage, perfectImage;

    static void Build(engine::Node& root, ResultView& view);

    // One question block (questionPrefab), added as the last child of the
    // list's content; `number` counts from 1.
    struct QuestionBlock {
        engine::Node* root = nullptr;
        engine::Text* question = nullptr;
        engine::Node* pictureHolder = nullptr;
        engine::Image* picture = nullptr;
        engine::Node* answers = nullptr;  // the block's vertical layout of answer rows
        engine::Text* judgeMark = nullptr;
        engine::Node* remarksBox = nullptr;
        engine::Text* remarks = nullptr;
    };
    static QuestionBlock AddQuestionBlock(engine::Node& content, int number);
    // Sizes the block's question label to its text and shows or hides the
    // picture holder, the picture scaled uniformly to fit the holder's room.
    static void SetQuestion(QuestionBlock& block, const std::string& text);
    static void SetPicture(QuestionBlock& block, std::shared_ptr<engine::Texture> picture);
    // The explanation as the bank writes it: its readings drawn above their
    // words while showReadings.
    static void SetRemarks(QuestionBlock& block, const std::string& text, bool showReadings = true);
    static void SetJudgement(QuestionBlock& block, bool correct);

    // One answer row (choicePrefab) under a block's answers.
    struct AnswerRow {
        engine::Node* root = nullptr;
        engine::Button* button = nullptr;
        engine::Text* label = nullptr;
        engine::Node* mark = nullptr;  // the ○ of an answer the player chose
    };
    static AnswerRow AddAnswerRow(engine::Node& answers, const std::string& text);

    // The row placed after the last block (buttonObject).
    static void AddListEnd(engine::Node& content);
    // A name label (titleNamePrefab, achievementNamePrefab) under a window's list.
    static engine::Node& AddNameLabel(engine::Node& content, const std::string& text);
};

}  // namespace zanbel
