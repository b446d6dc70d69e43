/*
 * Tests small button components of the screens in scenes built by hand: buttons that share a
 * group, a picture that follows a touch panel, and the reset of the answer boxes. Taps are queued
 * as input and take effect in the next step of the world, so what shares a step shares a frame.
 * The group tests depend on this, because a group lets one press through per frame and is ready
 * again in the next.
 */
#include <gtest/gtest.h>

#include "../GameTestWorld.h"
#include "app/EventTrigger.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "home/ButtonGroup.h"
#include "home/ButtonImageChange.h"
#include "app/ButtonLayoutReset.h"
#include "home/CustomButton.h"

namespace zanbel {
namespace {

using testing::GameTestWorld;

// Two buttons side by side in one group; each counts the actions it ran.
struct GroupWorld {
    // The click actions keep a pointer to this struct, so it must stay where it was built.
    GameTestWorld world;
    ButtonGroup* group = nullptr;
    int runs[2] = {0, 0};
    engine::Node* buttons[2] = {nullptr, nullptr};

    // withTrigger: the buttons also carry a click entry, so a tap arrives twice.
    explicit GroupWorld(bool grouped = true, bool withTrigger = false) {
        world.Load([&](engine::Scene& s) {
            engine::Node& root = s.Root().AddChild("Window");
            root.rect = {0, 0, 1080, 1920};
            group = &root.AddComponent<ButtonGroup>();
            for (int i = 0; i < 2; ++i) {
                engine::Node& b = root.AddChild("Button" + std::to_string(i));
                // Button 0 spans x 100 to 400 and button 1 spans 600 to 900, so a tap on the
                // centre of one cannot hit the other.
                b.rect = {100.0f + 500.0f * static_cast<float>(i), 100, 300, 200};
                b.AddComponent<engine::Image>();
                auto& custom = b.AddComponent<CustomButton>();
                if (withTrigger) custom.eventTrigger = &b.AddComponent<EventTrigger>();
                custom.button = &b.AddComponent<engine::Button>();
                // Without grouping the group still exists in the scene, but the buttons do not
                // know it.
                custom.group = grouped ? group : nullptr;
                custom.onClick.AddListener([this, i] { ++runs[i]; });
                buttons[i] = &b;
            }
        });
    }
    // Queues press and release together without running a frame, so several calls before one Step
    // arrive in the same frame.
    void QueueTap(int i) {
        const engine::Vec2 p = buttons[i]->WorldRect().Center();
        world.App().GetInput().QueuePointerDown(p);
        world.App().GetInput().QueuePointerUp(p);
    }
};

TEST(ButtonGroup, OnlyTheFirstPressOfAFrameActs) {
    GroupWorld w;
    w.QueueTap(0);
    w.QueueTap(1);
    w.world.Step();
    EXPECT_EQ(w.runs[0], 1);
    EXPECT_EQ(w.runs[1], 0) << "same frame as the first press";
    EXPECT_FALSE(w.group->IsClickedButtonInThisFrame()) << "cleared at the end of the frame";

    // With a frame for each tap both act, which brings the counts to 2 and 1.
    w.QueueTap(1);
    w.world.Step();
    w.QueueTap(0);
    w.world.Step();
    EXPECT_EQ(w.runs[0], 2);
    EXPECT_EQ(w.runs[1], 1);
}

TEST(ButtonGroup, OneTapThatArrivesTwiceActsOnce) {
    GroupWorld w(true, true);
    // These two counters show that the tap really came in by both ways. Otherwise a single run
    // could just mean that one of them was dead.
    int viaTrigger = 0, viaButton = 0;
    w.buttons[0]->GetComponent<EventTrigger>()->AddPointerClick([&] { ++viaTrigger; });
    w.buttons[0]->GetComponent<engine::Button>()->onClick.AddListener([&] { ++viaButton; });
    w.QueueTap(0);
    w.world.Step();
    ASSERT_EQ(viaTrigger, 1);
    ASSERT_EQ(viaButton, 1);
    EXPECT_EQ(w.runs[0], 1);
    // A later tap acts again, so the doubled one was dropped for its frame and not for good.
    w.QueueTap(0);
    w.world.Step();
    EXPECT_EQ(w.runs[0], 2);
}

TEST(ButtonGroup, AButtonWithoutAGroupNeverActs) {
    GroupWorld w(false);
    w.QueueTap(0);
    w.world.Step();
    // Calls the handler directly as well, so the result does not hang on whether the tap reached
    // the button.
    w.buttons[1]->GetComponent<CustomButton>()->OnClickEvent();
    EXPECT_EQ(w.runs[0], 0);
    EXPECT_EQ(w.runs[1], 0);
}

TEST(ButtonGroup, TheFlagDoesNotOutliveItsFrameWhenTheGroupIsHiddenInIt) {
    GroupWorld w;
    w.QueueTap(0);
    w.world.Step();
    // A press whose group is hidden in the same frame: its end-of-frame step never runs.
    auto& custom = *w.buttons[1]->GetComponent<CustomButton>();
    // Pressed between two steps, so the group's flag is set and still waits for the end of a
    // frame.
    custom.OnClickEvent();
    EXPECT_EQ(w.runs[1], 1);
    w.group->GetNode().SetActive(false);
    w.world.Step();
    w.group->GetNode().SetActive(true);
    // A flag left over from the earlier frame would swallow this press and keep the count at 1.
    custom.OnClickEvent();
    EXPECT_EQ(w.runs[1], 2);
}

TEST(ButtonImageChange, TheLookFollowsTheTouchPanelInTheFrameAFlowChangesIt) {
    GameTestWorld world;
    auto& res = world.App().Res();
    auto enabled = res.LoadTexture("UI/Button");
    auto disabled = res.LoadTexture("UI/ButtonBlue");
    auto other = res.LoadTexture("UI/Panel");
    engine::Image* image = nullptr;
    engine::Node* panel = nullptr;

    // Changes the panel from a flow, in the middle of a frame, once per step: hidden in the first,
    // shown again in the second.
    struct Hider : engine::Component {
        engine::Node* panel = nullptr;
        engine::Flow<> Toggle() {
            co_await engine::Wait::NextFrame();
            panel->SetActive(false);
            co_await engine::Wait::NextFrame();
            panel->SetActive(true);
        }
    };
    Hider* hider = nullptr;
    world.Load([&](engine::Scene& s) {
        engine::Node& b = s.Root().AddChild("CloudButton");
        image = &b.AddComponent<engine::Image>();
        image->sprite = enabled;
        auto& change = b.AddComponent<ButtonImageChange>();
        change.enableSprite = enabled;
        change.disableSprite = disabled;
        panel = &b.AddChild("TouchPanel");
        hider = &s.Root().AddChild("Flow").AddComponent<Hider>();
        hider->panel = panel;
    });
    // An active touch panel goes with the enabled look and a hidden one with the disabled look.
    EXPECT_EQ(image->sprite, enabled);
    hider->StartFlow(hider->Toggle());
    world.Step();
    EXPECT_FALSE(panel->ActiveSelf());
    // The picture must change in the same step in which the flow hid the panel, not one frame
    // late.
    EXPECT_EQ(image->sprite, disabled);
    world.Step();
    EXPECT_EQ(image->sprite, enabled);

    image->sprite = other;
    panel->SetActive(false);
    world.Step();
    EXPECT_EQ(image->sprite, other) << "a picture that is neither look is left alone";
}

TEST(ButtonLayoutReset, ResetsTheFirstChoiceBoxes) {
    GameTestWorld world;
    auto face = world.App().Res().LoadTexture("UI/Button");
    std::vector<engine::Node*> boxes;
    ButtonLayoutReset* reset = nullptr;
    world.Load([&](engine::Scene& s) {
        reset = &s.Root().AddChild("Question").AddComponent<ButtonLayoutReset>();
        // Each box starts with its mark showing, its button locked and another picture, so every
        // part of the reset can be seen.
        for (int i = 0; i < 4; ++i) {
            engine::Node& box = s.Root().AddChild("AnswerBox" + std::to_string(i));
            box.AddChild("Mark").AddComponent<engine::Image>();
            engine::Node& button = box.AddChild("Button");
            button.AddComponent<engine::Image>();
            button.AddComponent<engine::Button>().SetInteractable(false);
            boxes.push_back(&box);
        }
    });
    auto button = [&](int i) { return boxes[static_cast<std::size_t>(i)]->Child("Button"); };

    // A count of 0 touches no box and leaves answerBox null.
    reset->ImageReset(face, 0, boxes);
    EXPECT_EQ(reset->answerBox, nullptr);
    EXPECT_TRUE(boxes[0]->Child("Mark")->ActiveSelf());

    reset->ImageReset(face, 3, boxes);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // With a count of 3, boxes 0 to 2 get the picture, unlock and lose their mark, while box 3
        // stays as built.
        const bool reached = i < 3;
        EXPECT_EQ(button(i)->GetComponent<engine::Image>()->sprite == face, reached);
        EXPECT_EQ(button(i)->GetComponent<engine::Button>()->Interactable(), reached);
        EXPECT_EQ(boxes[static_cast<std::size_t>(i)]->Child("Mark")->ActiveSelf(), !reached);
    }
    // answerBox ends on the last box that was reset: index 2 for a count of 3, and index 3 below,
    // where 6 is cut to the four there are.
    EXPECT_EQ(reset->answerBox, boxes[2]);

    reset->ImageReset(face, 6, boxes);  // more than there are: the four
    EXPECT_EQ(reset->answerBox, boxes[3]);
}

}  // namespace
}  // namespace zanbel
