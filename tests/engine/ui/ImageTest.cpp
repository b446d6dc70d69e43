/*
 * Draws a single Image through RecordingRenderer and checks the recorded calls for fill amount,
 * sprite fitting and combined alpha, then asks the app which node a point hits. ImageWorld puts a
 * 200 by 40 bar under an empty parent at (100, 100), so drawn rectangles are expected in screen
 * coordinates.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "RecordingRenderer.h"
#include "UiWorld.h"
#include "engine/assets/Texture.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// A surface that nobody paints: the tests need its size, not its pixels.
std::shared_ptr<Texture> Picture(int w, int h) {
    return std::make_shared<Texture>("test.png", SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
}

struct ImageWorld : UiWorld {
    Image* image = nullptr;
    Node* parent = nullptr;
    RecordingRenderer r;
    ImageWorld() {
        Load([this](Node& c) {
            parent = &c.AddChild("Gauge");
            parent->rect = {100, 100, 0, 0};
            auto& n = parent->AddChild("Bar");
            n.rect = {0, 0, 200, 40};
            image = &n.AddComponent<Image>(Color{255, 0, 0, 255});
        });
    }
    // Captures a new frame and returns the calls of one kind; the full sequence stays in r.calls
    // for tests that check the order.
    std::vector<RecordingRenderer::Call> Draw(RecordingRenderer::Kind kind) {
        r.Capture(app);
        return r.Of(kind);
    }
};

}  // namespace

// The share is clamped to 0 to 1 before use: 0.25 of 200 is 50, 1.5 draws the full 200, and -1
// draws nothing.
TEST(Image, FillAmountDrawsAShareOfTheWidthFromTheLeft) {
    struct Case {
        float fill;
        float width;  // drawn width; 0: nothing drawn
    } cases[] = {{1.0f, 200}, {0.25f, 50}, {0.5f, 100}, {0.0f, 0}, {1.5f, 200}, {-1.0f, 0}};
    for (const auto& c : cases) {
        ImageWorld w;
        w.image->fillAmount = c.fill;
        auto fills = w.Draw(RecordingRenderer::Kind::Fill);
        // An empty share must give no call at all, not a rectangle of width 0.
        if (c.width == 0) {
            EXPECT_TRUE(fills.empty()) << c.fill;
            continue;
        }
        ASSERT_EQ(fills.size(), 1u) << c.fill;
        EXPECT_FLOAT_EQ(fills[0].rect.x, 100.0f);
        EXPECT_FLOAT_EQ(fills[0].rect.w, c.width) << c.fill;
        EXPECT_FLOAT_EQ(fills[0].rect.h, 40.0f);
    }
}

// The sprite keeps its full width of 200 and a clip of 60 (0.3 × 200) cuts it. The clip must be
// popped afterwards, or it would also cut what is drawn next.
TEST(Image, APartlyFilledSpriteIsClippedNotSquashed) {
    ImageWorld w;
    w.image->sprite = Picture(64, 16);
    w.image->fillAmount = 0.3f;
    w.Draw(RecordingRenderer::Kind::Texture);
    ASSERT_EQ(w.r.calls.size(), 3u);
    EXPECT_EQ(w.r.calls[0].kind, RecordingRenderer::Kind::PushClip);
    EXPECT_FLOAT_EQ(w.r.calls[0].rect.w, 60.0f);
    EXPECT_EQ(w.r.calls[1].kind, RecordingRenderer::Kind::Texture);
    EXPECT_FLOAT_EQ(w.r.calls[1].rect.w, 200.0f);
    EXPECT_EQ(w.r.calls[2].kind, RecordingRenderer::Kind::PopClip);
}

TEST(Image, SpritesSizeAndFitTheirRectangle) {
    ImageWorld w;
    w.image->SetSprite(Picture(400, 200));
    w.image->SetNativeSize();
    EXPECT_FLOAT_EQ(w.image->GetNode().rect.w, 400.0f);
    EXPECT_FLOAT_EQ(w.image->GetNode().rect.h, 200.0f);

    // A 400 by 200 sprite fits at the smaller scale, 300 / 400 = 0.75, which gives 300 by 150.
    // Half of the 150 left over goes above it: 100 + 75 = 175.
    w.image->GetNode().rect = {0, 0, 300, 300};
    w.image->preserveAspect = true;
    auto drawn = w.Draw(RecordingRenderer::Kind::Texture);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_FLOAT_EQ(drawn[0].rect.x, 100.0f);
    EXPECT_FLOAT_EQ(drawn[0].rect.y, 175.0f) << "centred";
    EXPECT_FLOAT_EQ(drawn[0].rect.w, 300.0f);
    EXPECT_FLOAT_EQ(drawn[0].rect.h, 150.0f);
    EXPECT_EQ(drawn[0].texture, w.image->sprite.get());
}

TEST(Image, AlphaCombinesTheColourAndTheNodesAbove) {
    ImageWorld w;
    w.image->SetAlpha(0.5f);
    w.parent->alpha = 0.5f;
    auto fills = w.Draw(RecordingRenderer::Kind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    // 255 × 0.5 × 0.5 is 63.75; the margin of one allows for rounding.
    EXPECT_NEAR(fills[0].color.a, 64, 1);
    EXPECT_EQ(fills[0].color.r, 255);
    w.parent->alpha = 0.0f;
    EXPECT_TRUE(w.Draw(RecordingRenderer::Kind::Fill).empty());
}

TEST(Image, OnlyRaycastTargetsTakeThePointer) {
    ImageWorld w;
    EXPECT_EQ(w.app.HitTest({150, 110}), &w.image->GetNode());
    w.image->raycastTarget = false;
    EXPECT_EQ(w.app.HitTest({150, 110}), nullptr);
}
