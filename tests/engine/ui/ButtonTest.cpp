/*
 * Sends pointer events through a UI world and checks when a Button counts a click and how its
 * state tints the image beside it. ButtonWorld holds the button, a label on it, a hidden blocker
 * and a click counter. Pointer events are queued and take effect when a frame is stepped, so tests
 * step between press and release to see the pressed state. Looks are read from the calls
 * RecordingRenderer captures, because the Image's own colour has to stay as it was set.
 */
#include <gtest/gtest.h>

#include "RecordingRenderer.h"
#include "UiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

constexpr Color kFace = {40, 120, 240, 255};

// A button at (100, 100, 200, 100) and, above it on a higher sorting order,
// a full-screen blocker that starts hidden.
struct ButtonWorld : UiWorld {
    Button* button = nullptr;
    Image* face = nullptr;
    Node* blocker = nullptr;
    int clicks = 0;
    ButtonWorld() {
        Load([this](Node& c) {
              auto& n = c.AddChild("Button");
              n.rect = {100, 100, 200, 100};
              face = &n.AddComponent<Image>(kFace);
              button = &n.AddComponent<Button>();
              n.AddChild("Label").rect = {0, 0, 200, 100};  // not a target: the button takes it
              // The overlay hangs from the root beside the canvas, so its sorting order lifts it
              // above the canvas as a whole.
              auto& overlay = c.GetScene()->Root().AddChild("Overlay");
              overlay.sortingOrder = 10;
              blocker = &overlay.AddChild("PreventTouch");
              blocker->rect = {0, 0, kCanvasWidth, kCanvasHeight};
              // Fully transparent, yet it still takes the pointer: hit testing does not look at
              // alpha.
              blocker->AddComponent<Image>(Color{0, 0, 0, 0});
              blocker->SetActive(false);
          });
        // The listener holds this, so a world must stay where it was built and not be copied or
        // moved.
        button->onClick.AddListener([this] { ++clicks; });
    }
};

}  // namespace

// The button covers x 100 to 300 and y 100 to 200, so (290, 190) is still on it and on its label,
// while (50, 50) misses both.
TEST(Button, ClicksOnlyWhenInteractableActiveAndNotBlocked) {
    struct Case {
        const char* what;
        std::function<void(ButtonWorld&)> setup;
        Vec2 at;
        int clicks;
    } cases[] = {
        {"plain tap", [](ButtonWorld&) {}, {150, 150}, 1},
        {"tap on its label", [](ButtonWorld&) {}, {290, 190}, 1},
        {"outside", [](ButtonWorld&) {}, {50, 50}, 0},
        {"not interactable", [](ButtonWorld& w) { w.button->SetInteractable(false); }, {150, 150}, 0},
        {"component disabled", [](ButtonWorld& w) { w.button->SetEnabled(false); }, {150, 150}, 0},
        {"node hidden", [](ButtonWorld& w) { w.button->GetNode().SetActive(false); }, {150, 150}, 0},
        {"blocker above", [](ButtonWorld& w) { w.blocker->SetActive(true); }, {150, 150}, 0},
        {"interactable again",
         [](ButtonWorld& w) {
             w.button->SetInteractable(false);
             w.button->SetInteractable(true);
         },
         {150, 150}, 1},
    };
    for (const auto& c : cases) {
        ButtonWorld w;
        c.setup(w);
        w.Tap(c.at);
        EXPECT_EQ(w.clicks, c.clicks) << c.what;
    }
}

TEST(Button, PressAndReleaseMustBothLandOnIt) {
    ButtonWorld w;
    w.app.GetInput().QueuePointerDown({150, 150});
    w.Step();
    // The pointer leaves before it is released, in the same frame; a press that began on the
    // button is not enough for a click.
    w.app.GetInput().QueuePointerMove({600, 600});
    w.app.GetInput().QueuePointerUp({600, 600});
    w.Step();
    EXPECT_EQ(w.clicks, 0);
}

TEST(Button, PressAndReleaseMayLandOnDifferentPartsOfIt) {
    // An icon with its own image on the left of the face: the press and the
    // release belong to the button wherever on it they land.
    struct Case {
        const char* what;
        Vec2 down, up;
        int clicks;
    } cases[] = {
        {"icon to face", {120, 150}, {250, 150}, 1},
        {"face to icon", {250, 150}, {120, 150}, 1},
        {"icon to icon", {120, 150}, {130, 150}, 1},
        {"icon to outside", {120, 150}, {600, 600}, 0},
    };
    for (const auto& c : cases) {
        ButtonWorld w;
        Node& icon = w.button->GetNode().AddChild("Icon");
        // The icon covers x 100 to 150 on the screen, so 120 hits the icon and 250 the bare face.
        // The two points hit different nodes, and both must count as the button.
        icon.rect = {0, 0, 50, 100};
        icon.AddComponent<Image>();
        w.app.GetInput().QueuePointerDown(c.down);
        w.Step();
        w.app.GetInput().QueuePointerMove(c.up);
        w.app.GetInput().QueuePointerUp(c.up);
        w.Step();
        EXPECT_EQ(w.clicks, c.clicks) << c.what;
    }
}

TEST(Button, PressedAndDisabledLooksTintTheImageAndLeaveItsColour) {
    ButtonWorld w;
    RecordingRenderer r;
    auto drawn = [&] {
        r.Capture(w.app);
        // The face is the first fill while the blocker is hidden. If nothing was drawn, at throws
        // and the test fails instead of reading past the end.
        return r.Of(RecordingRenderer::Kind::Fill).at(0).color;
    };
    EXPECT_EQ(drawn(), kFace);

    w.app.GetInput().QueuePointerDown({150, 150});
    w.Step();
    EXPECT_TRUE(w.button->IsPressed());
    const Color pressed = drawn();
    EXPECT_LT(pressed.b, kFace.b);
    EXPECT_LT(pressed.g, kFace.g);
    // The tint is kept apart from the colour, so a release has no saved colour to put back.
    EXPECT_EQ(w.face->color, kFace);

    w.app.GetInput().QueuePointerUp({150, 150});
    w.Step();
    EXPECT_EQ(drawn(), kFace);

    w.button->SetInteractable(false);
    const Color grey = drawn();
    EXPECT_LT(grey.a, kFace.a);
    EXPECT_EQ(w.face->color, kFace);
    w.button->SetInteractable(true);
    EXPECT_EQ(drawn(), kFace);
}

TEST(Button, AReleaseMissedWhileHiddenDoesNotLeaveItPressed) {
    ButtonWorld w;
    w.app.GetInput().QueuePointerDown({150, 150});
    w.Step();
    w.button->GetNode().SetActive(false);
    // The release comes while the button is hidden and cannot reach it, so hiding has to drop the
    // press, or the button would come back pressed.
    w.app.GetInput().QueuePointerUp({150, 150});
    w.Step();
    w.button->GetNode().SetActive(true);
    w.Step();
    EXPECT_FALSE(w.button->IsPressed());
    // A default Color is the neutral tint.
    EXPECT_EQ(w.face->stateTint, Color{});
}

TEST(Button, ListenersMayChangeTheListWhileItFires) {
    ButtonWorld w;
    int second = 0;
    // This listener runs after the counting one and empties the list in the middle of the call.
    // Both have run once by then, and the second tap finds no listeners.
    w.button->onClick.AddListener([&] {
        ++second;
        w.button->onClick.RemoveAllListeners();
    });
    w.Tap({150, 150});
    w.Tap({150, 150});
    EXPECT_EQ(w.clicks, 1);
    EXPECT_EQ(second, 1);
    w.button->onClick.Invoke();  // tests and scripts may fire it directly
    EXPECT_EQ(w.clicks, 1);
}
