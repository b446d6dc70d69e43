/*
 * Taps toggles through the scene's input and checks their on/off state, their checkmarks and the
 * order of their change events, alone and in a ToggleGroup. ToggleWorld builds the row and logs
 * the events; States() and Marks() turn the toggles into digit strings in index order, so one
 * comparison covers the whole row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiWorld.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

// Three toggles side by side, each with a "Checkmark" child as its graphic,
// optionally in one group; every change is logged as "<index>:<on|off>".
struct ToggleWorld : UiWorld {
    // Plain pointers to components owned by their nodes; a test that destroys a toggle must erase
    // its entry before using States(), Marks() or Click() again.
    std::vector<Toggle*> toggles;
    ToggleGroup* group = nullptr;
    std::vector<std::string> log;

    explicit ToggleWorld(bool grouped, bool allowSwitchOff = false) {
        Load([this, grouped, allowSwitchOff](Node& c) {
              group = grouped ? &c.AddComponent<ToggleGroup>() : nullptr;
              if (group) group->allowSwitchOff = allowSwitchOff;
              toggles.clear();
              for (int i = 0; i < 3; ++i) {
                  auto& n = c.AddChild("Toggle" + std::to_string(i));
                  n.rect = {100.0f + 300.0f * static_cast<float>(i), 500, 200, 200};
                  auto& t = n.AddComponent<Toggle>();
                  t.graphic = &n.AddChild("Checkmark");
                  t.SetGroup(group);
                  // The listener is attached after SetGroup, so nothing that happens inside that
                  // call can reach the log.
                  t.onValueChanged.AddListener(
                      [this, i](bool on) { log.push_back(std::to_string(i) + (on ? ":on" : ":off")); });
                  toggles.push_back(&t);
              }
          });
    }

    // Goes through a real tap at the toggle's centre instead of calling SetIsOn, so
    // interactability and the group's rules both apply.
    void Click(int i) { Tap(toggles[static_cast<std::size_t>(i)]->GetNode().WorldRect().Center()); }
    std::string States() const {
        std::string s;
        for (Toggle* t : toggles) s += t->IsOn() ? '1' : '0';
        return s;
    }
    std::string Marks() const {
        std::string s;
        for (Toggle* t : toggles) s += t->graphic->ActiveSelf() ? '1' : '0';
        return s;
    }
};

}  // namespace

TEST(Toggle, ClicksFollowTheGroupRules) {
    struct Case {
        const char* what;
        bool grouped, allowSwitchOff;
        std::vector<int> clicks;
        std::string states;
        std::vector<std::string> log;
    } cases[] = {
        {"free toggles flip", false, false, {0, 2, 0}, "001", {"0:on", "2:on", "0:off"}},
        {"a group without switch-off starts with its first on", true, false, {}, "100", {}},
        {"turning one on turns the other off", true, false, {1}, "010", {"0:off", "1:on"}},
        {"the last one on cannot be turned off", true, false, {1, 1}, "010", {"0:off", "1:on"}},
        {"with switch-off the last may go off", true, true, {1, 1}, "000", {"1:on", "1:off"}},
        {"switch-off group, moving between toggles", true, true, {0, 2}, "001", {"0:on", "0:off", "2:on"}},
    };
    // In a group the toggle being replaced reports first: from "100", a click on 1 logs "0:off"
    // and then "1:on". A second click on 1 adds no entry unless allowSwitchOff is set.
    for (const auto& c : cases) {
        ToggleWorld w(c.grouped, c.allowSwitchOff);
        for (int i : c.clicks) w.Click(i);
        EXPECT_EQ(w.States(), c.states) << c.what;
        EXPECT_EQ(w.Marks(), c.states) << c.what << ": the checkmark shows exactly when on";
        EXPECT_EQ(w.log, c.log) << c.what;
    }
}

TEST(Toggle, SettingWithoutNotifyKeepsTheGroupRulesButStaysSilent) {
    ToggleWorld w(true);
    // Toggle 0 starts on in this group, so this also turns it off, and neither change may be
    // logged.
    w.toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(w.States(), "001");
    EXPECT_TRUE(w.log.empty());
    w.toggles[2]->SetIsOn(true);  // no change: no event
    EXPECT_TRUE(w.log.empty());
    // Clears the group even though it does not allow switching off; passing false keeps the change
    // out of the log, as the final check shows.
    w.group->SetAllTogglesOff(false);
    EXPECT_EQ(w.States(), "000");
    EXPECT_EQ(w.Marks(), "000");
    w.toggles[1]->SetIsOn(true);
    EXPECT_EQ(w.log, std::vector<std::string>{"1:on"});
}

TEST(Toggle, ANonInteractableToggleIgnoresClicks) {
    ToggleWorld w(false);
    // The toggle is ungrouped, so an accepted click would have given "100".
    w.toggles[0]->SetInteractable(false);
    w.Click(0);
    EXPECT_EQ(w.States(), "000");
}

TEST(Toggle, GroupAndTogglesOutliveEachOther) {
    ToggleWorld w(true);
    w.toggles[0]->GetNode().Destroy();
    // Lets the destruction take effect before the group's list is counted.
    w.Step();
    w.toggles.erase(w.toggles.begin());
    EXPECT_EQ(w.group->Toggles().size(), 2u);
    // Indices have shifted after the erase: 1 now means the toggle created as "Toggle2", though
    // its log entries would still carry the number 2.
    w.Click(1);
    EXPECT_EQ(w.States(), "01");

    w.group->Destroy();
    w.Step();
    for (Toggle* t : w.toggles) EXPECT_EQ(t->Group(), nullptr);
    // With the group gone, turning this one on no longer turns the other off, hence "11" instead
    // of "10".
    w.Click(0);
    EXPECT_EQ(w.States(), "11") << "free toggles once the group is gone";
}
