#include <gtest/gtest.h>

#include <cmath>

#include "RecordingRenderer.h"
#include "UiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

// A 600-high viewport at y 200 over content 1600 high: ten rows of 160, each a button.
struct ScrollWorld : UiWorld {
    ScrollView* view = nullptr;
    Node* content = nullptr;
    std::vector<int> clicked;

    ScrollWorld() {
        Load([this](Node& c) {
            auto& v = c.AddChild("Scroll View");
            v.rect = {100, 200, 800, 600};
            v.AddComponent<Image>(Color{230, 230, 230, 255});
            view = &v.AddComponent<ScrollView>();
            content = &v.AddChild("Content");
            content->rect = {0, 0, 800, 1600};
            view->content = content;
            for (int i = 0; i < 10; ++i) {
                auto& row = content->AddChild("Row" + std::to_string(i));
                row.rect = {0, 160.0f * static_cast<float>(i), 800, 160};
                row.AddComponent<Image>();
                row.AddComponent<Button>().onClick.AddListener([this, i] { clicked.push_back(i); });
            }
        });
    }
};

}  // namespace

TEST(ScrollView, NormalisedPositionMapsOntoTheScrollRangeAndIsClamped) {
    struct Case {
        float set, position, contentY;
    } cases[] = {
        {1.0f, 1.0f, 0.0f},      // top
        {0.0f, 0.0f, -1000.0f},  // bottom: content is 1000 higher than the viewport
        {0.25f, 0.25f, -750.0f},
        {1.5f, 1.0f, 0.0f},
        {-2.0f, 0.0f, -1000.0f},
    };
    for (const auto& c : cases) {
        ScrollWorld w;
        w.view->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(w.view->VerticalNormalizedPosition(), c.position) << c.set;
        EXPECT_FLOAT_EQ(w.content->rect.y, c.contentY) << c.set;
    }
    ScrollWorld w;
    w.view->SetVerticalNormalizedPosition(0.5f);
    w.view->SetVerticalNormalizedPosition(std::nanf(""));
    EXPECT_FLOAT_EQ(w.view->VerticalNormalizedPosition(), 0.5f) << "NaN is ignored";
    w.content->rect.h = 300;  // fits now
    w.Step();
    EXPECT_FLOAT_EQ(w.view->VerticalNormalizedPosition(), 1.0f);
    EXPECT_FLOAT_EQ(w.content->rect.y, 0.0f) << "re-clamped after the content shrank";
}

TEST(ScrollView, DraggingScrollsWithinTheRangeUnlessScrollingIsOff) {
    struct Case {
        const char* what;
        bool vertical;
        float dragBy;  // pointer travel, upwards positive
        float offset;  // expected scroll offset
    } cases[] = {
        // The first 20 units only start the drag.
        {"up a bit", true, 320, 300},
        {"far up: clamped at the bottom", true, 5000, 1000},
        {"down at the top: clamped", true, -400, 0},
        {"scrolling off", false, 320, 0},
    };
    for (const auto& c : cases) {
        ScrollWorld w;
        w.view->vertical = c.vertical;
        w.Drag({500, 700}, {500, 700 - c.dragBy}, 10);
        EXPECT_NEAR(w.view->ScrollOffset(), c.offset, 0.01f) << c.what;
        EXPECT_FALSE(w.view->IsDragging());
        EXPECT_TRUE(w.clicked.empty()) << c.what << ": a drag is not a click";
    }
}

TEST(ScrollView, RowsTakeTapsOnlyWhereTheyAreSeen) {
    ScrollWorld w;
    w.Tap({500, 250});  // row 0
    w.view->SetVerticalNormalizedPosition(0.0f);
    w.Step();
    w.Tap({500, 790});  // row 9 at the bottom of the viewport
    w.Tap({500, 1000});  // row 9's old place below the viewport: content there is scrolled away
    EXPECT_EQ(w.clicked, (std::vector<int>{0, 9}));
}

TEST(ScrollView, ChildrenAreClippedToTheViewport) {
    ScrollWorld w;
    RecordingRenderer r;
    r.Capture(w.app);
    ASSERT_GE(r.calls.size(), 3u);
    // Background first, then the clip, the rows, and the end of the clip.
    EXPECT_EQ(r.calls[0].kind, RecordingRenderer::Kind::Fill);
    EXPECT_EQ(r.calls[1].kind, RecordingRenderer::Kind::PushClip);
    EXPECT_FLOAT_EQ(r.calls[1].rect.y, 200.0f);
    EXPECT_FLOAT_EQ(r.calls[1].rect.h, 600.0f);
    EXPECT_EQ(r.calls.back().kind, RecordingRenderer::Kind::PopClip);
    EXPECT_EQ(r.Of(RecordingRenderer::Kind::Fill).size(), 11u);
}

TEST(ScrollView, RowsScrolledOutOfSightDoNotTakeTapsMeantForWhatLiesBelow) {
    ScrollWorld w;
    int below = 0;
    // A button under the viewport, where hidden rows 4..9 overlap it.
    auto& under = w.canvas->AddChild("Under");
    under.rect = {100, 900, 800, 200};
    under.AddComponent<Image>();
    under.AddComponent<Button>().onClick.AddListener([&] { ++below; });
    under.SetAsFirstSibling();  // drawn first: the scroll view lies above it
    w.Step();
    w.Tap({500, 1000});
    EXPECT_EQ(below, 1);
    EXPECT_TRUE(w.clicked.empty());
}

TEST(ScrollView, ContentThatIsDestroyedLeavesAViewWithNothingToScroll) {
    ScrollWorld w;
    w.view->SetVerticalNormalizedPosition(0.5f);
    w.content->Destroy();
    w.Step();  // the content is gone now; the view must not read it
    EXPECT_EQ(w.view->content.Get(), nullptr);
    w.Drag({500, 700}, {500, 300});
    EXPECT_FLOAT_EQ(w.view->VerticalNormalizedPosition(), 1.0f);
    RecordingRenderer r;
    w.app.Draw(r);
}
