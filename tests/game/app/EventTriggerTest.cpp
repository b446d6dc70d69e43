/*
 * Checks which of two nested click targets gets a tap. CardWorld builds a button with an icon
 * inside it that has its own click entry, and counts the clicks of each. The test sends a press
 * and a release in separate frames, so that the card's pressed look can be read in between.
 */
#include <gtest/gtest.h>

#include "../GameTestWorld.h"
#include "app/EventTrigger.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace zanbel {
namespace {

using testing::GameTestWorld;

// A card that is a button, holding an icon with its own click entry (a
// "details" mark on a gallery card, say).
struct CardWorld {
    GameTestWorld world;
    engine::Button* card = nullptr;
    engine::Node* icon = nullptr;
    int cardClicks = 0, iconClicks = 0;

    CardWorld() {
        world.Load([&](engine::Scene& s) {
            engine::Node& c = s.Root().AddChild("Card");
            c.rect = {100, 100, 600, 300};
            c.AddComponent<engine::Image>();
            card = &c.AddComponent<engine::Button>();
            // The listeners keep a pointer to this CardWorld, so it must stay where it was built.
            card->onClick.AddListener([this] { ++cardClicks; });
            engine::Node& i = c.AddChild("Icon");
            // Relative to the card, so on screen the icon covers 120 to 240 both ways: (180, 180)
            // is its middle, while (500, 300) lies on the card alone.
            i.rect = {20, 20, 120, 120};
            i.AddComponent<engine::Image>();
            i.AddComponent<EventTrigger>().AddPointerClick([this] { ++iconClicks; });
            icon = &i;
        });
    }
};

TEST(EventTrigger, TheIconTakesItsTapAndTheCardAroundItNeitherClicksNorLooksPressed) {
    struct Case {
        const char* what;
        engine::Vec2 down, up;
        int iconClicks, cardClicks;
        bool cardPressed;  // while the pointer is down
    } cases[] = {
        {"on the icon", {180, 180}, {180, 180}, 1, 0, false},
        {"on the card beside the icon", {500, 300}, {500, 300}, 0, 1, true},
        {"pressed on the icon, released on the card", {180, 180}, {500, 300}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case starts both counters at zero.
        CardWorld w;
        w.world.App().GetInput().QueuePointerDown(c.down);
        w.world.Step();
        EXPECT_EQ(w.card->IsPressed(), c.cardPressed);
        w.world.App().GetInput().QueuePointerMove(c.up);
        w.world.App().GetInput().QueuePointerUp(c.up);
        w.world.Step();
        EXPECT_EQ(w.iconClicks, c.iconClicks);
        EXPECT_EQ(w.cardClicks, c.cardClicks);
        EXPECT_FALSE(w.card->IsPressed());
    }
}

}  // namespace
}  // namespace zanbel
