#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/GameService.h"
#include "engine/scene/Component.h"

namespace engine::platform {

// The leaderboard view of the local game service: an overlay drawn above
// every scene (the fade canvas included), a dark translucent backdrop that
// takes every touch, a panel with rows of rank, name and score, and a close
// button. The button and the back key close it, and `onClosed` hears it once.
class LeaderboardView : public Component {
public:
    // Above everything the game draws (its overlays stay below this order):
    // the platform's view covers the whole game.
    static constexpr int kSortingOrder = 32100;
    static constexpr const char* kNodeName = "LeaderboardView";
    static constexpr int kMaxRows = 10;

    // Builds the view on a node kept across scene loads. Entries are shown
    // best first; the row of `localUserId` is highlighted.
    static LeaderboardView& Show(Application& app, const std::string& title, const std::vector<ScoreEntry>& entries,
                                 const std::string& localUserId, std::function<void()> onClosed);

    void Update() override;
    void Close();
    bool IsOpen() const { return !closed_; }

private:
    std::function<void()> onClosed_;
    bool closed_ = false;
};

}  // namespace engine::platform
