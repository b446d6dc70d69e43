/*
 * Opens the home screen's item window on a headless host, writes item counts into the records,
 * taps rows by node path, and compares the resulting pictures, sounds and stored values. The Items
 * fixture holds the running game and the shortcuts into it. A test sets a row with Set and reads
 * it back through Shown, Digit and Container. Textures are compared by pointer, so a match means
 * the same loaded picture. The last test builds a sector panel in a scene of its own and needs no
 * item window.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../app/PersistentWorld.h"
#include "common/SaveDataKey.h"
#include "engine/ui/Layout.h"
#include "engine/scene/Node.h"
#include "engine/storage/PersistentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "home/TitleController.h"
#include "items/ItemContainer.h"
#include "items/ItemInfoPanel.h"
#include "items/ItemUsePopup.h"
#include "items/ItemViewSetting.h"
#include "items/ItemViews.h"
#include "items/ItemWindow.h"

namespace zanbel {
namespace {

using testing::PersistentWorld;
using T = ItemData::ItemType;

// A prefix, not a whole path: Row appends the type's number, so the type with value 2 is looked up
// at ".../Rows/Item2".
constexpr const char* kRows = "Canvas/ItemWindow/Panel/Content/Rows/Item";
constexpr const char* kYes = "Canvas/ItemWindow/ItemUsePopup/Panel/Content/Answers/Yes";
constexpr const char* kUsePopup = "Canvas/ItemWindow/ItemUsePopup";

// The home screen with its item window open.
struct Items {
    // Must stay the first member. The references below are set in declaration order, each from one
    // above it, and the world has to outlive them all.
    PersistentWorld w{PersistentWorld::Start::Game};
    engine::Application& app = w.App();
    TitleController& title = *app.FindObjectOfType<TitleController>();
    ItemWindow& window = *title.Screen().itemWindow;
    ItemData& data = *ItemData::Instance(app);

    // A second of frames runs before the tap so the home screen is ready for it. The check is an
    // EXPECT because gtest's ASSERT macros cannot be used in a constructor, so a missed tap is
    // reported but the test goes on.
    Items() {
        w.Host().RunFor(1.0);
        EXPECT_EQ(w.Host().TapNode("Canvas/Content/MenuTop/ItemButton"), engine::HeadlessHost::TapResult::Tapped);
    }
    ItemData::Item& Record(T t) { return *data.GetItem(t); }
    // Both counts are written before the window applies them, so the row never gets a new held
    // count paired with old plays.
    void Set(T t, int held, int plays) {
        Record(t).SetPocessingNumber(held);
        Record(t).SetRemainingPlayNumber(plays);
        window.SetItemProperty();
    }
    std::string Row(T t) { return kRows + std::to_string(static_cast<int>(t)); }
    // The pictures shown under a digit parent, left to right.
    std::vector<const engine::Texture*> Shown(T t, const char* part) {
        // Inactive children are skipped, so a one-digit count gives a vector of one. The part must
        // name an existing child of Numbers.
        std::vector<const engine::Texture*> out;
        engine::Node* parent = w.Host().FindNode(Row(t) + "/Content/Info/Numbers/" + part);
        for (const auto& c : parent->Children())
            if (c->ActiveSelf()) out.push_back(c->GetComponent<engine::Image>()->sprite.get());
        return out;
    }
    // Takes a single digit from 0 to 9, since it indexes the sprite list directly.
    const engine::Texture* Digit(int d) { return window.numberSprites[static_cast<std::size_t>(d)].get(); }
    ItemContainer& Container(T t) { return *window.Containers()[static_cast<std::size_t>(t)]; }
    // Matches only at the start of a logged call. The space after the clip name keeps a clip from
    // matching another whose name merely begins the same way.
    bool Played(const std::string& clip) {
        const auto& calls = w.Device().Calls();
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& c) { return c.rfind("start " + clip + " ", 0) == 0; });
    }
};

// Checks both sides of the usability limit. The Yes test shows a use raising the plays by 3, so 96
// still fits into two digits as 99 and is usable, while 97 is not. With none held the button is
// off whatever the plays are.
TEST(ItemWindow, RowsDrawTheCountsAsDigitPicturesAndTheButtonByUsability) {
    Items s;
    const auto* unused = s.window.unusedSprite.get();
    const struct {
        int held, plays;
        std::vector<int> heldDigits;  // -1: the not-in-use picture
        std::vector<int> playDigits;
        bool usable;
    } cases[] = {
        {0, 0, {0}, {-1}, false},
        {123, 0, {1, 2, 3}, {-1}, true},
        {2, 96, {2}, {9, 6}, true},
        {2, 97, {2}, {9, 7}, false},
        {1, 10, {1}, {1, 0}, true},
        {-4, -2, {0}, {-1}, false},  // a damaged store: drawn as 0, never out of the pictures
    };
    for (const auto& c : cases) {
        s.Set(T::DecreaseChoices, c.held, c.plays);
        // Turns the expected digits into texture pointers: {9, 6} becomes the pictures of 9 and 6,
        // and -1 the unused one. Comparing whole vectors checks number, order and identity
        // together.
        auto expect = [&](const std::vector<int>& digits) {
            std::vector<const engine::Texture*> out;
            for (int d : digits) out.push_back(d < 0 ? unused : s.Digit(d));
            return out;
        };
        EXPECT_EQ(s.Shown(T::DecreaseChoices, "Pocessing"), expect(c.heldDigits)) << c.held;
        EXPECT_EQ(s.Shown(T::DecreaseChoices, "Remaining"), expect(c.playDigits)) << c.plays;
        auto& row = s.Container(T::DecreaseChoices);
        EXPECT_EQ(row.useButton->Interactable(), c.usable) << c.held << "/" << c.plays;
        // The button's picture is set apart from its interactable flag, so one could change
        // without the other.
        EXPECT_EQ(row.useButtonImage->sprite, c.usable ? row.usable : row.unusable);
    }
}

TEST(ItemWindow, YesUsesTheItemStoresItAndRedrawsTheRow) {
    Items s;
    // 96 plays is the highest count that still allows a use. The use takes it to 99, so the row
    // must end up disabled although one piece is left.
    s.Set(T::SlowTimeSpeed, 2, 96);
    ASSERT_EQ(s.w.Host().TapNode(s.Row(T::SlowTimeSpeed) + "/Content/UseButton"),
              engine::HeadlessHost::TapResult::Tapped);
    ASSERT_TRUE(s.w.Host().IsShown(kUsePopup));
    auto& popup = *s.window.itemUsePopup;
    EXPECT_EQ(popup.iconImage->sprite, s.data.GetIcon(T::SlowTimeSpeed));
    EXPECT_EQ(popup.itemEffectMessage->sprite, popup.slowTimeSpeedMessage);
    ASSERT_EQ(s.w.Host().TapNode(kYes), engine::HeadlessHost::TapResult::Tapped);
    EXPECT_FALSE(s.w.Host().IsShown(kUsePopup));
    EXPECT_EQ(s.Record(T::SlowTimeSpeed).PocessingNumber(), 1);
    EXPECT_EQ(s.Record(T::SlowTimeSpeed).RemainingPlayNumber(), 99);
    EXPECT_EQ(s.app.Store().GetInt(SaveDataKey::RemainingPlayNumberOfItem2), 99);
    // Reading the key above shows only that the value reached the store. No pending changes shows
    // that it was saved too.
    EXPECT_EQ(s.app.Store().PendingChanges(), 0u);
    EXPECT_EQ(s.Shown(T::SlowTimeSpeed, "Pocessing"), (std::vector<const engine::Texture*>{s.Digit(1)}));
    EXPECT_EQ(s.Shown(T::SlowTimeSpeed, "Remaining"), (std::vector<const engine::Texture*>{s.Digit(9), s.Digit(9)}));
    EXPECT_FALSE(s.Container(T::SlowTimeSpeed).useButton->Interactable());
    EXPECT_TRUE(s.Played("Sounds/SE/UseItem"));
}

// The confirmation does not reserve the item: the count is checked again when Yes is tapped, and a
// refused use still closes the popup.
TEST(ItemWindow, AUseRefusedAtYesChangesNothingAndSoundsAsACancel) {
    Items s;
    s.Set(T::DecreaseDifficulty, 1, 0);
    ASSERT_EQ(s.w.Host().TapNode(s.Row(T::DecreaseDifficulty) + "/Content/UseButton"),
              engine::HeadlessHost::TapResult::Tapped);
    // Spent elsewhere while the confirmation was open.
    s.Record(T::DecreaseDifficulty).SetPocessingNumber(0);
    // Drops the sounds logged so far, so the checks below hear only what the Yes tap plays.
    s.w.Device().ClearCalls();
    ASSERT_EQ(s.w.Host().TapNode(kYes), engine::HeadlessHost::TapResult::Tapped);
    EXPECT_EQ(s.Record(T::DecreaseDifficulty).RemainingPlayNumber(), 0);
    EXPECT_FALSE(s.Played("Sounds/SE/UseItem"));
    EXPECT_TRUE(s.Played("Sounds/SE/Cancel"));
    EXPECT_FALSE(s.w.Host().IsShown(kUsePopup));
}

TEST(ItemUsePopup, EveryTypeExplainsAsItsBaseType) {
    Items s;
    auto& popup = *s.window.itemUsePopup;
    const struct {
        T type;
        // A pointer to member lets the table name each picture field without a popup. Six types
        // share three messages, each Plus type using that of its base.
        std::shared_ptr<engine::Texture> ItemUsePopup::*message;
    } cases[] = {
        {T::DecreaseDifficulty, &ItemUsePopup::decreaseDifficultyMessage},
        {T::DecreaseChoices, &ItemUsePopup::decreaseChoicesMessage},
        {T::SlowTimeSpeed, &ItemUsePopup::slowTimeSpeedMessage},
        {T::DecreaseDifficultyPlus, &ItemUsePopup::decreaseDifficultyMessage},
        {T::DecreaseChoicesPlus, &ItemUsePopup::decreaseChoicesMessage},
        {T::SlowTimeSpeedPlus, &ItemUsePopup::slowTimeSpeedMessage},
    };
    for (const auto& c : cases) {
        popup.SetItemEffectMessage(c.type);
        // Checked first because two null pictures would compare equal and let the next line pass.
        ASSERT_NE(popup.*c.message, nullptr);
        EXPECT_EQ(popup.itemEffectMessage->sprite, popup.*c.message) << static_cast<int>(c.type);
        // Sized to the picture.
        EXPECT_EQ(popup.itemEffectMessage->GetNode().rect.w, static_cast<float>((popup.*c.message)->Width()));
    }
}

TEST(ItemInfoPanel, TheCountShowsOnlyForMoreThanOnePiece) {
    PersistentWorld w;
    ItemInfoPanel* panel = nullptr;
    // The callback builds the scene when it is loaded and hands the panel out through the captured
    // pointer, so that local must exist before the load.
    w.App().Scenes().Register("P", [&](engine::Scene& scene) {
        engine::layout::Build(scene.Root(), itemviews::SectorPanelDecl("Sector", 220), {0, 0, 220, 220});
        panel = scene.Root().Child("Sector")->GetComponent<ItemInfoPanel>();
    });
    w.App().Scenes().LoadScene("P", engine::SceneManager::LoadMode::Additive);
    w.Host().Frame();
    ASSERT_NE(panel, nullptr);
    engine::Node* count = panel->GetNode().Child("Count");
    // One piece hides the count and two show it. Both calls go to the same panel, which also
    // proves that a hidden count comes back.
    panel->SetView(T::DecreaseChoicesPlus, 1, 0);
    EXPECT_FALSE(count->ActiveSelf());
    // The setting's field names differ from the type names: DecreaseChoicesPlus uses
    // SelectionPlus, and SlowTimeSpeed uses Time.
    EXPECT_EQ(panel->_imageIcon->sprite, panel->_itemSetting->SelectionPlus.IconShadow);
    EXPECT_EQ(panel->_imageSector->sprite, panel->_itemSetting->SelectionPlus.Sector);
    panel->SetView(T::SlowTimeSpeed, 2, 0);
    EXPECT_TRUE(count->ActiveSelf());
    EXPECT_EQ(panel->_imageIcon->sprite, panel->_itemSetting->Time.IconShadow);
}

}  // namespace
}  // namespace zanbel
