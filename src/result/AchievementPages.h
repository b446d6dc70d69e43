#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/View.h"

namespace engine {
class Application;
class Image;
class Node;
class Text;
}  // namespace engine

namespace zanbel {

class AchievementDataManager;

// One row of the achievement list, as its template binds it.
struct AchievementRow : engine::View {
    engine::Handle<engine::Image> icon{this, "icon"};      // the achievement's number picture
    engine::Handle<engine::Text> text{this, "text"};
    engine::Handle<engine::Node> gauge{this, "gauge"};     // its width in canvas units is the value
    engine::Handle<engine::Node> complete{this, "complete"};  // shown once the value is full
};

// Declares one row and binds it (the row template).
using AchievementRowTemplate = std::function<engine::layout::Decl(AchievementRow&)>;

// The pages of the achievement list and the moves between ranks: the list
// of one rank, the advance to the next rank once the highest is complete,
// and the clamp of a stored rank beyond the ranks shipped.
//
// The advance and the clamp write all 18 stored progress values and all 18
// gallery states: a rank with fewer achievements than 18 must not leave the
// states of the rank before it behind, since the gallery and the checks read
// every one of them.
class AchievementPages {
public:
    explicit AchievementPages(engine::Application& app) : app_(app) {}

    // The lines of the rank shown by the last ChangePage.
    std::vector<std::vector<std::string>> nextAchievementList;

    // Builds one row per line of the rank last read, under the scroll view's
    // content: number picture i, field 1 of the line, a gauge as wide as
    // valueData[i] and the completion mark when that is full.
    void CreateAchievementList(const AchievementRowTemplate& achievementPrefab, engine::Node& scrollview,
                               const std::vector<float>& valueData);
    // Replaces the rows by the list of the rank just read: every gauge full
    // for a rank below the highest, the current progress for the highest.
    void ChangePage(int selectingRank, engine::Node& achievementScrollView,
                    const AchievementRowTemplate& achievementPrefab);
    // Opens the next rank when every achievement of the highest is full.
    void NextAchievementPage();
    // Brings a stored rank beyond the last one back to the last, complete.
    void MaxPageCheck();

    // The rows built by the last CreateAchievementList, in line order.
    const std::vector<std::unique_ptr<AchievementRow>>& Rows() const { return rows_; }

private:
    AchievementDataManager* Manager() const;
    engine::Node* Content(engine::Node& scrollview) const;
    engine::Application& app_;
    std::vector<std::unique_ptr<AchievementRow>> rows_;
};

}  // namespace zanbel
