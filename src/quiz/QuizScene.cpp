/*
 * Lays out a small quiz screen in code and runs it with one component. The build function hands
 * the component its two digit nodes and ties the back panel to it. On start the component draws 0
 * and the goal of 5, fades in and starts random music; a tap on the back panel fades the scene
 * out.
 */
#include "quiz/QuizScene.h"

#include "app/FadeManagement.h"
#include "app/PlaceholderViews.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "result/NumberImages.h"

namespace zanbel {

namespace {

using engine::Color;
using engine::Node;

constexpr float kW = engine::kCanvasWidth;
constexpr float kH = engine::kCanvasHeight;

constexpr int kClearNumber = 5;

class PlaceholderPlay : public engine::Component {
public:
    Node* correctCounter = nullptr;
    Node* clearNumber = nullptr;

    // Both node pointers must be set before this runs. A manager whose Instance is null is passed
    // over, so the screen still opens without it.
    void Start() override {
        engine::Application& app = App();
        if (NumberImages* digits = NumberImages::Instance(app)) {
            digits->OneBiteChangeNumberImage_Red(correctCounter, 0);
            digits->OneBiteChangeNumberImage_White2(clearNumber, kClearNumber);
        }
        if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeIn();
        if (SoundManager* sound = SoundManager::Instance(app)) {
            SoundManager::ChosenBGM music = sound->LoadRandomBGM();
            sound->PlayBGMSound(music.clip, music.delay);
            sound->SetLastBGMName(music.name);
        }
    }

    void OnBack() {
        // The flag is set on the first tap and never cleared, so more taps during the fade cannot
        // repeat the sound or the fade-out.
        if (leaving_) return;
        leaving_ = true;
        engine::Application& app = App();
        if (SoundManager* sound = SoundManager::Instance(app))
            if (SoundData* data = SoundData::Instance(app)) sound->PlaySESound(data->PersistentSes().cancel);
        if (FadeManagement* fade = FadeManagement::Instance(app)) fade->FadeOutWithSceneAndAds();
    }

private:
    bool leaving_ = false;
};

}  // namespace

void BuildQuizScene(engine::Scene& s) {
    Node& canvas = s.Root().AddChild("Canvas");
    canvas.rect = {0, 0, kW, kH};
    views::Panel(canvas, "Background", {0, 0, kW, kH}, Color::Rgb(0xE3F1FF));
    auto& t = views::Label(canvas, "Message", {0, 700, kW, 200}, "ここでクイズが始まります", 72);
    t.horizontalAlignment = engine::Text::HorizontalAlignment::Center;
    auto& play = canvas.AddComponent<PlaceholderPlay>();
    Node& counter = views::Panel(canvas, "CounterPanel", {290, 980, 500, 200}, Color::Rgb(0x2E5E8C));
    auto& caption = views::Label(counter, "Label", {30, 0, 200, 200}, "正解", 56, Color::Rgb(0xFFFFFF));
    caption.verticalAlignment = engine::Text::VerticalAlignment::Middle;
    caption.bold = true;
    // With one slot, front() is the only digit. It spans x 220 to 316, the slash 316 to 376 and
    // the goal digit 376 to 472, inside the 500-wide panel.
    play.correctCounter = views::DigitRow(counter, "Correct", 220, 34, 1, 96, 132).front();
    auto& slash = views::Label(counter, "Slash", {316, 0, 60, 200}, "/", 72, Color::Rgb(0xFFFFFF));
    slash.horizontalAlignment = engine::Text::HorizontalAlignment::Center;
    slash.verticalAlignment = engine::Text::VerticalAlignment::Middle;
    play.clearNumber = views::DigitRow(counter, "Clear", 376, 34, 1, 96, 132).front();
    // The handler holds a reference to the component, which must live as long as the panel can be
    // tapped.
    views::TapPanel(canvas, "BackPanel", {190, 1400, 700, 180}, "タイトルへもどる", [&play] { play.OnBack(); });
}

}  // namespace zanbel
