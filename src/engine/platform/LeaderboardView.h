#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/GameService.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollView.h"

namespace engine::platform {

// The leaderboard view of the game services: an overlay drawn above every
// scene (the fade canvas included), a dark translucent backdrop that takes
// every touch, a panel with a scrolling list of rank, name and score, and a
// close button. The player's own row is highlighted and scrolled into view
// when it opens; where the ranks skip (the top of the board, then the players
// around this one) a "…" row stands between them. The button and the back
// key close it, and `onClosed` hears it once.
class LeaderboardView : public Component {
public:
    // Above everything the game draws (its overlays stay below this order):
    // the platform's view covers the whole game.
    static constexpr int kSortingOrder = 32100;
    static constexpr const char* kNodeName = "LeaderboardView";
    // The name of a player who has not chosen one.
    static constexpr const char* kDefaultName = "名無しさん";

    // Builds the view on a node kept across scene loads. Entries come best
    // first (rank order), all of them shown; the row of `localUserId` is
    // highlighted.
    static LeaderboardView& Show(Application& app, const std::string& title, const std::vector<ScoreEntry>& entries,
                                 const std::string& localUserId, std::function<void()> onClosed);

    void Update() override;
    void LateUpdate() override;
    void Close();
    bool IsOpen() const { return !closed_; }

private:
    Ref<ScrollView> scroll_;
    Ref<Node> thumb_;  // the scroll bar's thumb, when the list is longer than its window
    std::function<void()> onClosed_;
    bool closed_ = false;
};

}  // namespace engine::platform
