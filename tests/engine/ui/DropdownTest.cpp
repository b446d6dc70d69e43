/*
 * Opens, picks from and closes a Dropdown in a UI world and checks its list, value, caption and
 * change events. DropdownWorld adds a second button, far from the control, whose click count shows
 * whether a tap got past the blocker of the open list. The list is a node of its own that exists
 * while the control is expanded, so tests open first and look items up afterwards. IsExpanded
 * changes at once, whereas the removal of the list node is checked after further frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "UiWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A title drop-down with a "Label" caption, and a button elsewhere on the
// screen that the open list's blocker must cover.
struct DropdownWorld : UiWorld {
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    // Values in the order they were announced; an empty list proves that no event was sent.
    std::vector<int> changes;
    int otherClicks = 0;

    DropdownWorld() {
        Load([this](Node& c) {
            auto& other = c.AddChild("Other");
            // The open list ends at y 1100 (400 + 100 + 600), so a tap at (540, 1800) is on this
            // button and clear of the list.
            other.rect = {0, 1700, 1080, 200};
            other.AddComponent<Image>();
            other.AddComponent<Button>().onClick.AddListener([this] { ++otherClicks; });

            auto& n = c.AddChild("Window").AddChild("TitleDropdown");
            n.rect = {200, 400, 600, 100};
            n.AddComponent<Image>();
            dropdown = &n.AddComponent<Dropdown>();
            dropdown->itemHeight = 200;
            caption = &n.AddChild("Label").AddComponent<Text>();
            dropdown->AddOptions({"人間", "女性", "怪物"});
            dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
        });
    }
    // Gives null when the list is closed or has no such item. The pointer belongs to the open
    // list, so look it up again after reopening.
    Node* Item(int i) const {
        Node* list = dropdown->ListNode();
        return list ? list->Find("Viewport/Content/Item " + std::to_string(i)) : nullptr;
    }
    // A real tap on the control, so the tests that expect it to stay closed can use it too.
    void Open() { Tap(dropdown->GetNode().WorldRect().Center()); }
};

}  // namespace

TEST(Dropdown, OpensAListAboveEverythingAndPickingSetsTheValue) {
    DropdownWorld w;
    EXPECT_EQ(w.caption->text, "人間");
    w.Open();
    ASSERT_TRUE(w.dropdown->IsExpanded());
    Node* list = w.dropdown->ListNode();
    EXPECT_EQ(list->Name(), "Dropdown List");
    EXPECT_EQ(list->sortingOrder, Dropdown::kOverlayOrder);
    EXPECT_FLOAT_EQ(list->rect.h, 600.0f) << "three items of 200";
    EXPECT_FLOAT_EQ(list->rect.y, 500.0f) << "just below the control";

    RecordingRenderer r;
    r.Capture(w.app);
    auto texts = r.Texts();
    // The next check steps back three from the end, which needs at least three texts.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 3, texts.end()),
              (std::vector<std::string>{"人間", "女性", "怪物"}))
        << "the options are drawn last, above the rest";

    ASSERT_NE(w.Item(2), nullptr);
    EXPECT_EQ(w.host.TapNode(w.Item(2)->Path()), HeadlessHost::TapResult::Tapped);
    EXPECT_FALSE(w.dropdown->IsExpanded());
    EXPECT_EQ(w.dropdown->Value(), 2);
    EXPECT_EQ(w.caption->text, "怪物");
    EXPECT_EQ(w.changes, std::vector<int>{2});
    w.Step();
    EXPECT_EQ(w.GetScene().Find("Dropdown List"), nullptr) << "the overlay is gone";
}

TEST(Dropdown, PickingTheSameValueOrClosingOutsideChangesNothing) {
    DropdownWorld w;
    w.Open();
    w.host.TapNode(w.Item(0)->Path());
    EXPECT_FALSE(w.dropdown->IsExpanded());
    EXPECT_TRUE(w.changes.empty()) << "value unchanged: no event";

    w.Open();
    // The tap is used up by closing the list. The same tap after the list is closed, further down,
    // does reach the button.
    w.Tap({540, 1800});  // on the other button, under the blocker
    EXPECT_FALSE(w.dropdown->IsExpanded());
    EXPECT_EQ(w.otherClicks, 0);
    EXPECT_TRUE(w.changes.empty());

    w.Open();
    w.host.PressBack();
    EXPECT_FALSE(w.dropdown->IsExpanded());
    w.Tap({540, 1800});
    EXPECT_EQ(w.otherClicks, 1) << "closed lists block nothing";
}

// The index is clamped first and then compared with the current value, and an event is sent just
// when they differ. So 7 becomes 2 and announces 2, while -1 becomes 0, which is already the
// value, and stays silent.
TEST(Dropdown, ValuesAreClampedAndSetWithOrWithoutNotice) {
    struct Case {
        int set;
        bool notify;
        int value;
        std::vector<int> changes;
    } cases[] = {
        {1, true, 1, {1}},
        {1, false, 1, {}},
        {-1, true, 0, {}},  // a stored -1 selects the first option
        {7, true, 2, {2}},
        {7, false, 2, {}},
    };
    for (const auto& c : cases) {
        DropdownWorld w;
        if (c.notify) w.dropdown->SetValue(c.set);
        else w.dropdown->SetValueWithoutNotify(c.set);
        EXPECT_EQ(w.dropdown->Value(), c.value) << c.set;
        // The caption follows in both cases, with or without an event.
        EXPECT_EQ(w.caption->text, w.dropdown->Options()[static_cast<std::size_t>(c.value)]);
        EXPECT_EQ(w.changes, c.changes) << c.set;
    }
}

TEST(Dropdown, ClearedOptionsEmptyTheCaptionAndCannotOpen) {
    DropdownWorld w;
    // Starts from 2 so that the fall back to 0 can be seen.
    w.dropdown->SetValueWithoutNotify(2);
    w.dropdown->ClearOptions();
    EXPECT_EQ(w.dropdown->Value(), 0);
    EXPECT_EQ(w.caption->text, "");
    // With no options there is nothing to select, so the value stays 0 and no event is sent.
    w.dropdown->SetValue(1);
    EXPECT_EQ(w.dropdown->Value(), 0);
    w.Open();
    EXPECT_FALSE(w.dropdown->IsExpanded());
    w.dropdown->AddOptions({"ランク 1", "ランク 2"});
    w.dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(w.caption->text, "ランク 2");
    EXPECT_TRUE(w.changes.empty());
}

TEST(Dropdown, NotInteractableDoesNotOpen) {
    DropdownWorld w;
    w.dropdown->SetInteractable(false);
    w.Open();
    EXPECT_FALSE(w.dropdown->IsExpanded());
}

TEST(Dropdown, HidingOrDestroyingTheControlClosesItsList) {
    DropdownWorld w;
    w.Open();
    // The list lies outside the window, at the top of the scene, so hiding the window does not
    // hide it by itself; the control has to close it.
    w.GetScene().Find("Canvas/Window")->SetActive(false);
    w.Step();
    EXPECT_FALSE(w.dropdown->IsExpanded());

    w.GetScene().Find("Canvas/Window")->SetActive(true);
    w.Open();
    ASSERT_TRUE(w.dropdown->IsExpanded());
    // The dropdown pointer must not be used from here on, so the checks below go through the
    // scene.
    w.dropdown->GetNode().Destroy();
    w.Step(2);
    EXPECT_EQ(w.GetScene().Find("Dropdown List"), nullptr);
    // The click shows that the blocker went together with the list.
    w.Tap({540, 1800});
    EXPECT_EQ(w.otherClicks, 1);
}

TEST(Dropdown, ALongListFitsTheScreenAndScrolls) {
    DropdownWorld w;
    std::vector<std::string> ranks;
    for (int i = 1; i <= 20; ++i) ranks.push_back("ランク " + std::to_string(i));
    w.dropdown->ClearOptions();
    w.dropdown->AddOptions(ranks);
    // Items count from 0, so 19 is the last of the twenty. Twenty items of 200 need 4000, far more
    // than the list may take, and this one starts outside the visible part.
    w.dropdown->SetValueWithoutNotify(19);
    w.Open();
    Node* list = w.dropdown->ListNode();
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->rect.h, w.dropdown->maxListHeight);
    EXPECT_EQ(w.host.TapNode(w.Item(19)->Path()), HeadlessHost::TapResult::Tapped)
        << "the chosen option is scrolled into view";
    EXPECT_EQ(w.dropdown->Value(), 19);
    EXPECT_TRUE(w.changes.empty());
}

TEST(Dropdown, AnOpenListGoesWithItsScene) {
    // On the heap, so that the world can be torn down in the middle of the test.
    auto w = std::make_unique<DropdownWorld>();
    w->Open();
    ASSERT_TRUE(w->dropdown->IsExpanded());
    w->app.Scenes().Register("Next", [](Scene&) {});
    w->app.Scenes().LoadScene("Next");
    w->Step(2);
    EXPECT_EQ(w->app.Scenes().GetScene("S"), nullptr);
    w.reset();  // and a whole world torn down with a list open
    DropdownWorld again;
    // No check follows: this world is destroyed at the end of the test with its list still open,
    // and that must not crash.
    again.Open();
}
