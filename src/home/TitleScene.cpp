/*
 * Builds a simple title screen from placeholder views and drives it with one component.
 * BuildTitleScene creates the nodes and hands the digit rows to PlaceholderTitle, whose Start
 * fills them from the store and the clock behind a black overlay. A tap on the start panel goes to
 * OnStart, which fades to the quiz scene.
 */
#include "home/TitleScene.h"

#include "common/SceneNames.h"

#include <vector>

#include "app/FadeManagement.h"
#include "app/PlaceholderViews.h"
#include "engine/audio/ClipCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "home/SaveDataInitialize.h"
#include "common/SaveDataKey.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "result/NumberImages.h"

namespace zanbel {

namespace {

using engine::Color;
using engine::Node;

constexpr float kW = engine::kCanvasWidth;
constexpr float kH = engine::kCanvasHeight;
constexpr const char* kTitleMusic = "Sounds/BGM/TitleBGM1";

// Arrives under the black overlay (a fade-out or the first start), sets up
// the stored data and the digit rows, then uncovers the screen and starts
// the music.
class PlaceholderTitle : public engine::Component {
public:
    // Assigned by BuildTitleScene and drawn into by Start, so they must be set before Start runs.
    std::vector<Node*> totalScoreRow, yearRow, monthRow, dayRow;

    void Start() override {
        engine::Application& app = App();
        FadeManagement* fade = FadeManagement::Instance(app);
        if (fade) fade->BlackOutInstantly();
        // Comes before the total score is read below, so the read finds the store already set up.
        SaveDataInitialize::SaveDataInitialized(app);
        if (NumberImages* digits = NumberImages::Instance(app)) {
            digits->SetImages();
            // The last argument is the place value of the leftmost digit and must fit the row's
            // length: 10000000 for eight digits, 1000 for the four of the year, 10 for the two of
            // a month or day.
            digits->ChangeTotalScoreImage_White1(totalScoreRow, app.Store().GetInt(SaveDataKey::TotalScore), 10000000);
            const engine::DateTime today = app.GetClock().Now();
            digits->ChangeTotalScoreImage_Date(yearRow, today.year, 1000);
            digits->ChangeTotalScoreImage_Date(monthRow, today.month, 10);
            digits->ChangeTotalScoreImage_Date(dayRow, today.day, 10);
        }
        // Uncovers the screen only now, so the digit rows are never seen half filled.
        if (fade) fade->ResetFadeWindow();
        if (SoundManager* sound = SoundManager::Instance(app)) {
            auto* clips = app.TryService<engine::ClipCache>();
            sound->PlayBGMSound(clips ? clips->Load(kTitleMusic) : nullptr, 0.0f);
        }
    }

    void OnStart() {
        if (leaving_) return;
        // A second tap during the fade would otherwise play the sound and request the scene again.
        leaving_ = true;
        engine::Application& app = App();
        if (SoundManager* sound = SoundManager::Instance(app))
            if (SoundData* data = SoundData::Instance(app)) sound->PlaySESound(data->PersistentSes().tap);
        if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeOutWithScene(SceneNames::Quiz);
    }

private:
    bool leaving_ = false;
};

// Returns the label so a caller can adjust it further, as the two slashes do to centre themselves.
engine::Text& Caption(Node& parent, const std::string& name, engine::Rect r, const std::string& text) {
    auto& t = views::Label(parent, name, r, text, 48, Color::Rgb(0xFFFFFF));
    t.verticalAlignment = engine::Text::VerticalAlignment::Middle;
    t.bold = true;
    return t;
}

}  // namespace

void BuildTitleScene(engine::Scene& s) {
    Node& canvas = s.Root().AddChild("Canvas");
    canvas.rect = {0, 0, kW, kH};
    views::Panel(canvas, "Background", {0, 0, kW, kH}, Color::Rgb(0xFFF4DC));
    auto& title = views::Label(canvas, "TitleText", {0, 240, kW, 200}, "クイズザンベル", 140);
    title.horizontalAlignment = engine::Text::HorizontalAlignment::Center;
    title.bold = true;
    views::Label(canvas, "Intro", {110, 500, 860, 560},
                 "「クイズザンベル」へようこそ！歴史、地理、科学から食べ物、生き物まで、たくさんの問題が"
                 "「あなたの挑戦」を待っています。制限時間のうちに五問正解すればクリア、クリアのあとには"
                 "「ザンベルチャンス」が訪れることも。さあ、はじめましょう。",
                 46);

    auto& controller = canvas.AddComponent<PlaceholderTitle>();
    Node& record = views::Panel(canvas, "RecordPanel", {90, 1090, 900, 250}, Color::Rgb(0x8A5A2B));
    Caption(record, "TotalScoreLabel", {40, 20, 300, 100}, "累計スコア");
    // Eight digits of width 64 from x 340 end at 852, inside the panel's 900.
    controller.totalScoreRow = views::DigitRow(record, "TotalScore", 340, 20, 8, 64, 100);
    Caption(record, "DateLabel", {40, 150, 300, 80}, "きょう");
    const float y = 155, w = 48, h = 70, gap = 30;
    // x walks along the date: year at 340, slash at 532, month at 562, slash at 658, day at 688,
    // ending at 784. Changing w or gap moves everything after it.
    float x = 340;
    controller.yearRow = views::DigitRow(record, "Year", x, y, 4, w, h);
    x += 4 * w;
    Caption(record, "Slash1", {x, y, gap, h}, "/").horizontalAlignment = engine::Text::HorizontalAlignment::Center;
    x += gap;
    controller.monthRow = views::DigitRow(record, "Month", x, y, 2, w, h);
    x += 2 * w;
    Caption(record, "Slash2", {x, y, gap, h}, "/").horizontalAlignment = engine::Text::HorizontalAlignment::Center;
    x += gap;
    controller.dayRow = views::DigitRow(record, "Day", x, y, 2, w, h);

    // The lambda keeps a reference to the component, so the component must stay on the canvas as
    // long as the panel can be tapped.
    views::TapPanel(canvas, "StartPanel", {190, 1420, 700, 180}, "タップしてスタート", [&controller] { controller.OnStart(); });
}

}  // namespace zanbel
