/*
 * Draws the achievement list of one rank and moves the player between ranks. The rank files are
 * read through the achievement manager, and drawing uses whatever rank the manager read last, so a
 * caller of ChangePage has to have read the wanted rank first. ChangePage clears the old rows,
 * chooses the gauge values and hands them to CreateAchievementList. NextAchievementPage and
 * MaxPageCheck draw nothing: they change the stored rank and progress, read the matching files and
 * save the store.
 */
#include "result/AchievementPages.h"

#include <cmath>

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "home/CloudBackupText.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "app/NumberImages.h"

namespace zanbel {

using Key = AchievementSaveDataKey;
namespace layout = engine::layout;

namespace {
constexpr std::size_t kStored = AchievementDataManager::StoredValueCount;
}

AchievementDataManager* AchievementPages::Manager() const { return AchievementDataManager::Instance(app_); }

// Falls back to the node itself when it has no ScrollView or the view has no content node, so the
// result is never null.
engine::Node* AchievementPages::Content(engine::Node& scrollview) const {
    if (auto* view = scrollview.GetComponent<engine::ScrollView>(); view && view->content) return view->content.Get();
    return &scrollview;
}

// Adds rows without removing nodes already under the content, which is why ChangePage destroys
// those first.
void AchievementPages::CreateAchievementList(const AchievementRowTemplate& achievementPrefab,
                                             engine::Node& scrollview, const std::vector<float>& valueData) {
    AchievementDataManager* manager = Manager();
    if (!manager || !achievementPrefab) return;
    const float m = manager->maxGaugeValue;
    const auto lines = manager->GetList();
    NumberImages* digits = NumberImages::Instance(app_);
    // The number pictures are loaded on first use and then kept.
    if (digits && digits->numberImagesBox_Achievement.empty()) digits->SetImages();

    engine::Node* content = Content(scrollview);
    rows_.clear();
    layout::Decl column = layout::Column("Rows").Spacing(24);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each row is allocated on its own, so the reference given to the template stays valid
        // while the vector grows.
        rows_.push_back(std::make_unique<AchievementRow>());
        column.Child(achievementPrefab(*rows_.back()));
    }
    const float width = content->rect.w;
    // The column's natural height becomes both the build height and the content height, so the
    // content is exactly as tall as its rows.
    const float height = layout::NaturalSize(column).y;
    layout::Build(*content, column, {0, 0, width, height});
    content->rect.h = height;

    for (std::size_t i = 0; i < lines.size(); ++i) {
        AchievementRow& row = *rows_[i];
        // A list longer than the values draws its remaining rows with an empty gauge.
        const float value = i < valueData.size() ? valueData[i] : 0.0f;
        if (row.icon && digits && i < digits->numberImagesBox_Achievement.size())
            row.icon->SetSprite(digits->numberImagesBox_Achievement[i]);
        if (row.text) row.text->text = lines[i].size() > 1 ? lines[i][1] : std::string();
        // A value that is not a number (a threshold of 0 with a count of 0)
        // draws an empty gauge and is never full.
        if (row.gauge) row.gauge->rect.w = std::isnan(value) ? 0.0f : value;
        if (row.complete) row.complete->SetActive(value >= m);
    }
}

void AchievementPages::ChangePage(int selectingRank, engine::Node& achievementScrollView,
                                  const AchievementRowTemplate& achievementPrefab) {
    AchievementDataManager* manager = Manager();
    if (!manager) return;
    for (const auto& child : Content(achievementScrollView)->Children()) child->Destroy();
    rows_.clear();
    nextAchievementList = manager->GetList();
    std::vector<float> values;
    // Progress is stored only for the highest rank; a lower rank was completed to get past it, so
    // its gauges are simply drawn full.
    if (selectingRank < app_.Store().GetInt(Key::AchievementMaxNumber)) {
        values.assign(nextAchievementList.size(), manager->maxGaugeValue);
    } else {
        const auto current = manager->GetAchievementValue();
        values.assign(current.begin(), current.end());
    }
    CreateAchievementList(achievementPrefab, achievementScrollView, values);
}

void AchievementPages::NextAchievementPage() {
    AchievementDataManager* manager = Manager();
    if (!manager) return;
    auto& store = app_.Store();
    const int r = store.GetInt(Key::AchievementMaxNumber);
    // The manager may still hold another rank that was being viewed. Both files are read again
    // because the progress values depend on the thresholds.
    manager->Read(r);
    manager->ReadInformation(r);
    const auto lines = manager->GetList();
    const auto values = manager->GetAchievementValue();
    std::size_t full = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (i < values.size() && values[i] >= manager->maxGaugeValue) ++full;
    // One unfinished line is enough to stop: with 10 lines and 9 full, nothing is written.
    if (full != lines.size()) return;
    if (r + 1 > manager->RankCount()) return;

    store.SetInt(Key::AchievementMaxNumber, r + 1);
    store.SetInt(Key::AchievementNumber, r + 1);
    manager->Read(r + 1);
    manager->ReadInformation(r + 1);
    // Every stored state and value, whatever the new rank's length: the first
    // value becomes full by itself at rank 2.
    manager->SetIllustrationValue(std::vector<std::string>(kStored, "false"));
    manager->SetAchievementValue(std::vector<float>(kStored, 0.0f));
    // Runs after the reset and with the new rank's files loaded, so counters already high enough
    // can fill values at once.
    manager->CheckAchievements();
    store.Save();
}

void AchievementPages::MaxPageCheck() {
    AchievementDataManager* manager = Manager();
    if (!manager) return;
    auto& store = app_.Store();
    // The same clamp a restored copy goes through: the last shipped rank,
    // every piece uncovered, every value full.
    const auto ranks = CloudBackupText::ShippedRanks::Of(manager);
    // False means there was nothing to clamp, so the files are not read and the store is not
    // saved.
    if (!CloudBackupText::ClampRank(store, ranks)) return;
    manager->Read(ranks.count);
    manager->CheckAchievements();
    store.Save();
}

}  // namespace zanbel
