/*
 * Checks entrance and closing animations, and the sinking of held buttons, by stepping a small UI
 * world frame by frame and reading the nodes or the recorded draw calls. Activating a node with a
 * Motion starts its entrance, which works on the node's offset, scale and alpha; deactivating it
 * can leave a fading afterimage. Values set on a node beforehand, such as its offset, are the rest
 * state that the animations must return to. Frames advance through Step, so each expectation
 * depends on how many steps came before it.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Motion.h"
#include "RecordingRenderer.h"
#include "engine/assets/Texture.h"

#include <SDL.h>

using namespace engine;

namespace {

// The window is left inactive, so each test decides when the entrance starts and can change the
// Motion settings first. The tests use both pointers straight after construction, so the Load
// callback has to have filled them by then.
struct MotionWorld : UiWorld {
    Node* window = nullptr;
    Motion* motion = nullptr;
    MotionWorld() {
        Load([this](Node& c) {
            window = &c.AddChild("Window");
            window->rect = {100, 400, 800, 600};
            window->offset = {0, -10};  // a resting offset of its own is kept
            window->AddComponent<Image>();
            motion = &window->AddComponent<Motion>();
            motion->duration = 0.25f;
            motion->from = {0, 60};
            window->SetActive(false);
        });
    }
};

}  // namespace

// The bounds follow from the fixture: the window rests at y = -10 and starts 60 lower, so the
// highest offset allowed after one frame is -10 + 60 = 50. At frame 6 the lower bound of -8
// demands that it has not arrived yet.
TEST(Motion, EachShowingRisesAndFadesInThenRestsExactlyWhereItWas) {
    MotionWorld w;
    struct Case {
        int frames;  // after being shown
        float alphaMin, alphaMax, offsetMin, offsetMax;
    } cases[] = {
        {1, 0.0f, 0.4f, 30.0f, 50.0f},    // just in: mostly clear, well below its place
        {6, 0.6f, 1.0f, -8.0f, 15.0f},    // half way: faded in, most of the rise done (eased out)
        {16, 1.0f, 1.0f, -10.0f, -10.0f}, // past 0.25 s: exactly at rest
        {60, 1.0f, 1.0f, -10.0f, -10.0f},
    };
    // Repeated showings expose errors that add up: a rest position taken from a displaced window
    // would move further with every round.
    for (int showing = 0; showing < 3; ++showing) {
        w.window->SetActive(true);
        int stepped = 0;
        for (const auto& c : cases) {
            // The table counts frames from the showing, so only the difference is stepped: 1, then
            // 5, 10 and 44.
            w.Step(c.frames - stepped);
            stepped = c.frames;
            EXPECT_GE(w.window->alpha, c.alphaMin) << showing << " @" << c.frames;
            EXPECT_LE(w.window->alpha, c.alphaMax) << showing << " @" << c.frames;
            EXPECT_GE(w.window->offset.y, c.offsetMin) << showing << " @" << c.frames;
            EXPECT_LE(w.window->offset.y, c.offsetMax) << showing << " @" << c.frames;
        }
        // Hidden half way through the next entrance: no drift is left behind.
        w.window->SetActive(false);
        w.Step(2);
        w.window->SetActive(true);
        w.Step(3);
        w.window->SetActive(false);
        w.Step(2);
    }
    // The last interrupted entrance of the loop is followed by no table check, so one more full
    // showing verifies it.
    w.window->SetActive(true);
    w.Step(30);
    EXPECT_FLOAT_EQ(w.window->offset.y, -10.0f);
    EXPECT_FLOAT_EQ(w.window->alpha, 1.0f);
    EXPECT_FLOAT_EQ(w.window->scale, 1.0f);
}

// Clearing the offset leaves only scale and opacity to animate. The peak is collected over all
// frames because the overshoot is gone by the time the window settles. Opacity is checked on every
// frame, as an overshooting curve applied to it would pass 1.
TEST(Motion, APopOvershootsItsSizeButNeverItsOpacityAndSettlesAtOne) {
    MotionWorld w;
    w.motion->from = {0, 0};
    w.motion->fromScale = 0.4f;
    w.motion->overshoot = true;
    w.window->SetActive(true);
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        w.Step();
        largest = std::max(largest, w.window->scale);
        EXPECT_LE(w.window->alpha, 1.0f);
    }
    EXPECT_GT(largest, 1.02f);
    EXPECT_FLOAT_EQ(w.window->scale, 1.0f);
    EXPECT_FLOAT_EQ(w.window->alpha, 1.0f);
}

TEST(Motion, AWindowIsTappableFromItsFirstFrame) {
    // Declared before the world because the click listener holds a reference to it.
    int clicks = 0;
    Node* button = nullptr;
    UiWorld w([&](Node& c) {
        auto& win = c.AddChild("Window");
        win.rect = {0, 0, kCanvasWidth, kCanvasHeight};
        win.AddComponent<Motion>();
        button = &win.AddChild("OK");
        button->rect = {340, 900, 400, 160};
        button->AddComponent<Image>();
        button->AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    });
    // Still rising: the tap lands where the button is drawn now.
    const Rect r = button->WorldRect();
    // WorldRect is read at this moment rather than using the resting centre (540, 980), since the
    // entrance may still displace the button.
    w.Tap({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_EQ(clicks, 1);
}

// The node has an offset of 3 of its own, so the press must add pressDepth to it and the release
// must give back 3, not 0. The pointer position (300, 180) is the centre of the button's rect.
TEST(Selectable, AHeldControlSinksInTheSameFrameAndComesBackUp) {
    Node* node = nullptr;
    Button* button = nullptr;
    UiWorld w([&](Node& c) {
        node = &c.AddChild("B");
        node->rect = {100, 100, 400, 160};
        node->offset = {0, 3};
        node->AddComponent<Image>();
        button = &node->AddComponent<Button>();
    });
    // Queued input takes effect in the next Step, so a single Step has to cover both the press and
    // the sinking.
    w.app.GetInput().QueuePointerDown({300, 180});
    w.Step();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(node->offset.y, 3 + button->pressDepth);
    w.Step(5);  // held: it stays down, it does not keep sinking
    EXPECT_FLOAT_EQ(node->offset.y, 3 + button->pressDepth);
    w.app.GetInput().QueuePointerUp({300, 180});
    w.Step();
    EXPECT_FLOAT_EQ(node->offset.y, 3);
    // A greyed control does not move.
    button->SetInteractable(false);
    w.app.GetInput().QueuePointerDown({300, 180});
    w.Step();
    EXPECT_FLOAT_EQ(node->offset.y, 3);
    w.app.GetInput().QueuePointerUp({300, 180});
    w.Step();
}

TEST(Motion, AClosedWindowIsHiddenAtOnceWhileItsAfterimageFadesAndSinks) {
    int clicks = 0;
    Node* window = nullptr;
    UiWorld w([&](Node& c) {
        window = &c.AddChild("Window");
        window->rect = {0, 0, kCanvasWidth, kCanvasHeight};
        window->AddComponent<Image>(Color{10, 20, 30, 200});
        auto& m = window->AddComponent<Motion>();
        m.closeSeconds = 0.2f;
        m.closeDrop = 30.0f;
        auto& ok = window->AddChild("OK");
        ok.rect = {340, 900, 400, 160};
        ok.AddComponent<Image>();
        ok.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    });
    // Lets the entrance end first, so that the fade is measured from the backdrop's full alpha of
    // 200.
    w.Step(30);
    // Finds the backdrop by its red value of 10. The result points into the recorder's own list,
    // so it is valid only while that recorder lives.
    auto backdrop = [&](RecordingRenderer& r) -> const RecordingRenderer::Call* {
        for (const auto& c : r.calls)
            if (c.kind == RecordingRenderer::Kind::Fill && c.color.r == 10) return &c;
        return nullptr;
    };
    window->SetActive(false);
    // Hidden: the tap falls through, the scripts see it hidden.
    w.Tap({540, 980});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(window->ActiveInHierarchy());
    // The first drawn frame must already be fainter than 200, while a start of -1 lets it still be
    // at y = 0. After that, both values must change strictly from frame to frame.
    std::uint8_t lastAlpha = 200;
    float lastY = -1;
    for (int frame = 0; frame < 8; ++frame) {
        RecordingRenderer r;
        w.app.Draw(r);
        const auto* b = backdrop(r);
        ASSERT_TRUE(b) << frame;
        EXPECT_LT(b->color.a, lastAlpha) << frame;  // fading
        EXPECT_GT(b->rect.y, lastY) << frame;       // sinking
        lastAlpha = b->color.a;
        lastY = b->rect.y;
        w.Step();
    }
    w.Step(10);
    RecordingRenderer after;
    w.app.Draw(after);
    EXPECT_FALSE(backdrop(after));
    // The afterimage is a node under the scene root, and it must be removed, not merely left there
    // invisible.
    EXPECT_FALSE(w.GetScene().Root().Child("WindowAfterimage"));
    // Shown again mid-fade: the afterimage goes at once, the window is whole.
    window->SetActive(false);
    w.Step(3);
    window->SetActive(true);
    w.Step(30);
    RecordingRenderer again;
    w.app.Draw(again);
    int drawn = 0;
    for (const auto& c : again.calls) drawn += c.kind == RecordingRenderer::Kind::Fill && c.color.r == 10 ? 1 : 0;
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(backdrop(again)->color.a, 200);
    EXPECT_FALSE(w.GetScene().Root().Child("WindowAfterimage"));
}

TEST(Motion, AnAfterimageDrawsANinePiecePanelAsOneCall) {
    // A renderer that composes nine-piece panels once must be handed the
    // panel whole by the afterimage too, not its nine parts.
    struct Counting final : Renderer {
        FixedFontMetrics metrics;
        // Fully transparent sliced calls are not counted, whereas parts are counted whatever their
        // tint.
        int sliced = 0, parts = 0;
        void FillRect(const Rect&, Color) override {}
        void DrawTexture(const Texture&, const Rect&, Color, float) override {}
        void DrawTexturePart(const Texture&, const Rect&, const Rect&, Color) override { ++parts; }
        void DrawTextureSliced(const Texture&, float, float, const Rect&, Color tint) override {
            if (tint.a != 0) ++sliced;
        }
        void DrawText(std::string_view, float, Vec2, Color, bool) override {}
        const FontMetrics& Metrics() const override { return metrics; }
        void PushClip(const Rect&) override {}
        void PopClip() override {}
    };
    // The picture's content does not matter, since the renderer only counts calls.
    auto picture = std::make_shared<Texture>("Panel", SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32));
    Node* window = nullptr;
    UiWorld w([&](Node& c) {
        window = &c.AddChild("Window");
        window->rect = {100, 400, 800, 600};
        auto& face = window->AddComponent<Image>();
        face.sprite = picture;
        face.slice = 16;
        window->AddComponent<Motion>().closeSeconds = 0.2f;
    });
    w.Step(30);
    // The baseline: the open window itself draws its panel as one sliced call, which the
    // afterimage then has to match.
    Counting shown;
    w.app.Draw(shown);
    EXPECT_EQ(shown.sliced, 1);
    window->SetActive(false);
    // One step is well inside the 0.2 s fade, so the afterimage is still visible and its call has
    // a non-zero alpha.
    w.Step();
    Counting closing;
    w.app.Draw(closing);
    EXPECT_EQ(closing.sliced, 1);
    EXPECT_EQ(closing.parts, 0);
}
