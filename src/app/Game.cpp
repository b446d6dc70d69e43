#include "app/Game.h"

#include "engine/scene/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zanbel {
namespace {

using engine::Color;
using engine::Node;
using engine::Rect;
using engine::Scene;

constexpr float kW = engine::kCanvasWidth;
constexpr float kH = engine::kCanvasHeight;

// A plain black fade between scenes: cover, load, uncover. It lives on a
// kept overlay, so its flow survives the scene load it asks for.
class PlainFade : public engine::Component {
public:
    float seconds = 0.5f;

    void FadeTo(std::string scene) {
        if (busy_) return;
        busy_ = true;
        StartFlow(Run(std::move(scene)));
    }

private:
    engine::Flow<> Run(std::string scene) {
        auto* image = GetNode().GetComponent<engine::Image>();
        GetNode().SetActive(true);
        for (float t = 0; t < seconds; t += App().GetTime().deltaTime) {
            image->SetAlpha(t / seconds);
            co_await engine::Wait::NextFrame();
        }
        image->SetAlpha(1);
        App().Scenes().LoadScene(scene);
        co_await engine::Wait::NextFrame();
        for (float t = 0; t < seconds; t += App().GetTime().deltaTime) {
            image->SetAlpha(1 - t / seconds);
            co_await engine::Wait::NextFrame();
        }
        image->SetAlpha(0);
        busy_ = false;
        // Deactivating the overlay would stop this flow: stop drawing it instead.
        image->raycastTarget = false;
    }
    bool busy_ = false;
};

Node& Panel(Node& parent, const std::string& name, Rect r, Color c) {
    Node& n = parent.AddChild(name);
    n.rect = r;
    n.AddComponent<engine::Image>(c);
    return n;
}

engine::Text& Label(Node& parent, const std::string& name, Rect r, const std::string& text, float size,
                    Color c = {60, 40, 20, 255}) {
    Node& n = parent.AddChild(name);
    n.rect = r;
    auto& t = n.AddComponent<engine::Text>(text, size);
    t.color = c;
    return t;
}

Node& TapPanel(Node& parent, const std::string& name, Rect r, const std::string& caption, std::function<void()> onTap) {
    Node& n = Panel(parent, name, r, Color::Rgb(0xE8743B));
    auto& b = n.AddComponent<engine::Button>();
    b.onClick.AddListener(std::move(onTap));
    auto& t = Label(n, "Label", {0, 0, r.w, r.h}, caption, 64, Color::Rgb(0xFFFFFF));
    t.horizontalAlignment = engine::Text::HorizontalAlignment::Center;
    t.verticalAlignment = engine::Text::VerticalAlignment::Middle;
    t.bold = true;
    return n;
}

PlainFade* Fader(engine::Application& app) { return app.FindObjectOfType<PlainFade>(); }

void BuildPersistent(Scene& s) {
    Node& overlay = s.Root().AddChild("FadeCanvas");
    overlay.sortingOrder = 1000;
    Node& black = Panel(overlay, "Fade", {0, 0, kW, kH}, Color{0, 0, 0, 0});
    black.GetComponent<engine::Image>()->raycastTarget = false;
    black.AddComponent<PlainFade>();
    s.App().Scenes().KeepAcrossLoads(overlay);
}

void BuildTitle(Scene& s) {
    engine::Application& app = s.App();
    Node& canvas = s.Root().AddChild("Canvas");
    canvas.rect = {0, 0, kW, kH};
    Panel(canvas, "Background", {0, 0, kW, kH}, Color::Rgb(0xFFF4DC));
    auto& title = Label(canvas, "TitleText", {0, 260, kW, 200}, "クイズザンベル", 140);
    title.horizontalAlignment = engine::Text::HorizontalAlignment::Center;
    title.bold = true;
    Label(canvas, "Intro", {110, 560, 860, 700},
          "「クイズザンベル」へようこそ！歴史、地理、科学から食べ物、生き物まで、たくさんの問題が"
          "「あなたの挑戦」を待っています。制限時間のうちに五問正解すればクリア、クリアのあとには"
          "「ザンベルチャンス」が訪れることも。さあ、はじめましょう。",
          52);
    TapPanel(canvas, "StartPanel", {190, 1400, 700, 180}, "タップしてスタート", [&app] {
        if (auto* f = Fader(app)) f->FadeTo("Quiz");
    });
}

void BuildQuiz(Scene& s) {
    engine::Application& app = s.App();
    Node& canvas = s.Root().AddChild("Canvas");
    canvas.rect = {0, 0, kW, kH};
    Panel(canvas, "Background", {0, 0, kW, kH}, Color::Rgb(0xE3F1FF));
    auto& t = Label(canvas, "Message", {0, 700, kW, 200}, "ここでクイズが始まります", 72);
    t.horizontalAlignment = engine::Text::HorizontalAlignment::Center;
    TapPanel(canvas, "BackPanel", {190, 1400, 700, 180}, "タイトルへもどる", [&app] {
        if (auto* f = Fader(app)) f->FadeTo("Title");
    });
}

}  // namespace

void InstallGame(engine::Application& app) {
    auto& scenes = app.Scenes();
    scenes.Register("Persistent", BuildPersistent);
    scenes.Register("Title", BuildTitle);
    scenes.Register("Quiz", BuildQuiz);
    scenes.AddStartupHook([&scenes] {
        if (!scenes.GetScene("Persistent")) scenes.LoadScene("Persistent", engine::SceneManager::LoadMode::Additive);
    });
    scenes.LoadScene("Title");
}

}  // namespace zanbel
