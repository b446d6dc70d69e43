// The presenter on SDL's software renderer: a frame that shows what was
// presented last is not drawn again, one that changed in part is drawn again
// there only, and the shortcuts it takes (covered
// calls dropped, full-screen fills merged, panels composed once at their
// size, opaque pictures copied unblended) leave the pixels as drawing every
// call one by one does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/backend/sdl/SdlPresenter.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

constexpr int kW = 270, kH = 480;  // a quarter of the canvas: quick, and every piece is scaled

struct Output {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    ~Output() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    std::vector<Uint8> Pixels() const {
        const auto* p = static_cast<const Uint8*>(surface->pixels);
        return {p, p + static_cast<std::size_t>(surface->pitch) * kH};
    }
};

// The largest difference of any channel of any pixel.
int MaxDifference(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
    int worst = a.size() == b.size() ? 0 : 255;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

// A background, two dims over it, a panel, a picture and a button face.
struct Screen {
    FontLibrary& fonts;
    AppConfig Config() {
        AppConfig c;
        c.assetRoot = ZANBEL_ASSET_DIR;
        return c;
    }
    Application app{Config()};
    Image* panel = nullptr;
    Image* button = nullptr;
    Image* veil = nullptr;  // a dim over everything, clear until a test shows it
    explicit Screen(FontLibrary& f) : fonts(f) {
        app.Scenes().Register("S", [this](Scene& s) {
            Node& canvas = s.Root().AddChild("Canvas");
            canvas.rect = {0, 0, kCanvasWidth, kCanvasHeight};
            canvas.AddComponent<Image>(Color{240, 236, 228, 255});
            Node& dim = canvas.AddChild("Dim");
            dim.rect = canvas.rect;
            dim.AddComponent<Image>(Color{0, 0, 0, 90});
            Node& dim2 = canvas.AddChild("Dim2");
            dim2.rect = canvas.rect;
            dim2.AddComponent<Image>(Color{20, 40, 60, 100});
            Node& p = canvas.AddChild("Panel");
            p.rect = {60, 300, 957, 1111};
            panel = &p.AddComponent<Image>(Color{255, 250, 240, 230});
            panel->sprite = app.Res().LoadTexture("UI/Panel");
            panel->slice = 96;
            panel->sliceScale = 0.5f;
            Node& b = canvas.AddChild("Button");
            b.rect = {141, 1500, 801, 181};
            auto& face = b.AddComponent<Image>();
            button = &face;
            face.sprite = app.Res().LoadTexture("UI/Button");
            face.slice = 112;
            face.sliceScale = 0.5f;
            Node& v = canvas.AddChild("Veil");
            v.rect = canvas.rect;
            veil = &v.AddComponent<Image>(Color{0, 0, 0, 0});
        });
        app.Scenes().LoadScene("S");
        app.Step(1.0f / 60);
    }
};

// The frame as every call draws it, one by one, on a cleared output.
std::vector<Uint8> DrawnCallByCall(Screen& screen, FontLibrary& fonts) {
    Output out;
    SdlRenderer r(out.sdl, fonts);
    r.FitCanvas(kW, kH);
    r.BeginFrame();
    // The plain renderer of the base class: every piece of a panel on its own.
    struct PieceByPiece final : Renderer {
        SdlRenderer& to;
        explicit PieceByPiece(SdlRenderer& t) : to(t) {}
        void FillRect(const Rect& rect, Color c) override { to.FillRect(rect, c); }
        void DrawTexture(const Texture& t, const Rect& d, Color c, float rot) override { to.DrawTexture(t, d, c, rot); }
        void DrawTexturePart(const Texture& t, const Rect& s, const Rect& d, Color c) override {
            to.DrawTexturePart(t, s, d, c);
        }
        void DrawText(std::string_view s, float size, Vec2 p, Color c, bool bold) override {
            to.DrawText(s, size, p, c, bold);
        }
        const FontMetrics& Metrics() const override { return to.Metrics(); }
        void PushClip(const Rect& rect) override { to.PushClip(rect); }
        void PopClip() override { to.PopClip(); }
    } pieces(r);
    screen.app.Draw(pieces);
    r.EndFrame();
    SDL_RenderPresent(out.sdl);
    return out.Pixels();
}

TEST(SdlPresenter, LooksAsEveryCallDrawnOneByOne) {
    FontLibrary fonts;
    Screen screen(fonts);
    ASSERT_TRUE(screen.panel->sprite);
    const std::vector<Uint8> reference = DrawnCallByCall(screen, fonts);

    Output out;
    SdlPresenter presenter(out.sdl, fonts, out.surface);
    // Every frame draws the panels from the composed pictures (a new panel is composed at its first draw).
    for (int frame = 0; frame < 3; ++frame) {
        presenter.Invalidate();
        ASSERT_TRUE(presenter.Present(screen.app, kW, kH));
        EXPECT_LE(MaxDifference(reference, out.Pixels()), 2) << "frame " << frame;
    }
    EXPECT_EQ(presenter.Renderer().ComposedCount(), 2u);
    // The background hides the clear, and the dims merge: one fill, two panels.
    EXPECT_EQ(presenter.DrawnCalls(), 3u);
}

TEST(SdlPresenter, DrawsOnlyWhatChangedSinceTheLastPresent) {
    // Each case changes the screen (or not), steps a frame and presents it.
    FontLibrary fonts;
    Screen screen(fonts);
    Output out;
    SdlPresenter presenter(out.sdl, fonts, out.surface);
    struct Case {
        const char* what;
        std::function<void()> change;
        int width;
        bool drawn;
    } cases[] = {
        {"the first frame", [] {}, kW, true},
        {"nothing changed", [] {}, kW, false},
        {"still nothing", [] {}, kW, false},
        {"a panel's alpha", [&] { screen.panel->SetAlpha(0.5f); }, kW, true},
        {"the same alpha again", [&] { screen.panel->SetAlpha(0.5f); }, kW, false},
        {"a node moved", [&] { screen.panel->GetNode().offset.x += 4; }, kW, true},
        {"moved a little", [&] { screen.panel->GetNode().offset.y += 40; }, kW, true},
        {"moved back", [&] { screen.panel->GetNode().offset = {}; }, kW, true},
        {"a node hidden", [&] { screen.panel->GetNode().SetActive(false); }, kW, true},
        {"exposed", [&] { presenter.Invalidate(); }, kW, true},
        {"another output size", [] {}, kW - 2, true},
        {"that size again", [] {}, kW - 2, false},
        {"back to the first size", [] {}, kW, true},
        {"a veil over all", [&] { screen.veil->SetAlpha(0.2f); }, kW, true},
        {"the veil darkens", [&] { screen.veil->SetAlpha(0.3f); }, kW, true},
        {"and darkens (over a kept layer)", [&] { screen.veil->SetAlpha(0.4f); }, kW, true},
        {"and darkens again", [&] { screen.veil->SetAlpha(0.5f); }, kW, true},
        {"the panel under it shows again", [&] { screen.panel->GetNode().SetActive(true); }, kW, true},
        {"the panel hidden again", [&] { screen.panel->GetNode().SetActive(false); }, kW, true},
        {"the hidden panel moves", [&] { screen.panel->GetNode().offset.x += 30; }, kW, false},
        {"the veil lightens", [&] { screen.veil->SetAlpha(0.45f); }, kW, true},
        {"and lightens (the layer again)", [&] { screen.veil->SetAlpha(0.4f); }, kW, true},
        {"the button beneath turns red", [&] { screen.button->color = Color{255, 60, 60, 255}; }, kW, true},
        {"the veil lightens over the red button", [&] { screen.veil->SetAlpha(0.35f); }, kW, true},
    };
    for (const Case& c : cases) {
        c.change();
        screen.app.Step(1.0f / 60);
        EXPECT_EQ(presenter.Present(screen.app, c.width, kH), c.drawn) << c.what;
        // Drawn again only where it changed, or over a kept layer, the output still shows the whole frame.
        if (c.width == kW) {
            EXPECT_LE(MaxDifference(DrawnCallByCall(screen, fonts), out.Pixels()), 2) << c.what;
        }
    }
}

TEST(SdlPresenter, AWindowsSoftwareRendererIsDrawnStraightIntoTheWindowsSurface) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(sdl) << SDL_GetError();
    {
        FontLibrary fonts;
        Screen screen(fonts);
        screen.veil->SetAlpha(0.3f);  // a translucent fill over a tinted panel
        screen.app.Step(1.0f / 60);
        SdlPresenter presenter(sdl, fonts);
        ASSERT_TRUE(presenter.Present(screen.app, kW, kH));
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        EXPECT_EQ(presenter.Renderer().OutputSurface(), shown);
        SDL_Surface* pixels = SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGBA32, 0);
        ASSERT_TRUE(pixels);
        const auto* p = static_cast<const Uint8*>(pixels->pixels);
        EXPECT_LE(MaxDifference(DrawnCallByCall(screen, fonts), {p, p + static_cast<std::size_t>(pixels->pitch) * kH}), 2);
        SDL_FreeSurface(pixels);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(SdlPresenter, UnderADarkVeilLeavesOutWhatIsNotReadyAndCatchesUp) {
    struct Case {
        const char* what;
        float veil;
        double budget;  // seconds
        bool leavesOut;
    } cases[] = {
        // No time to make anything ready: one call not ready is drawn a frame.
        {"a fade near its darkest", 0.9f, 0.0, true},
        {"a fade letting a fifth through", 0.8f, 0.0, false},
        {"no veil", 0.0f, 0.0, false},
        {"a screenshot near the darkest", 0.9f, -1.0, false},
    };
    FontLibrary fonts;
    for (const Case& c : cases) {
        Screen screen(fonts);
        screen.veil->SetAlpha(c.veil);
        screen.app.Step(1.0f / 60);
        Output out;
        SdlPresenter presenter(out.sdl, fonts, out.surface);
        presenter.SetPrepareBudget(c.budget);
        ASSERT_TRUE(presenter.Present(screen.app, kW, kH)) << c.what;
        EXPECT_EQ(presenter.LeftOutCalls() > 0, c.leavesOut) << c.what;
        // The frames after it are drawn whole until nothing is left out; then nothing changes.
        int frames = 1;
        while (presenter.LeftOutCalls() > 0 && frames < 10) {
            screen.app.Step(1.0f / 60);
            ASSERT_TRUE(presenter.Present(screen.app, kW, kH)) << c.what << " frame " << frames;
            ++frames;
        }
        EXPECT_EQ(presenter.LeftOutCalls(), 0u) << c.what;
        EXPECT_LE(MaxDifference(DrawnCallByCall(screen, fonts), out.Pixels()), 2) << c.what;
        screen.app.Step(1.0f / 60);
        EXPECT_FALSE(presenter.Present(screen.app, kW, kH)) << c.what;
    }
}

}  // namespace
}  // namespace engine
