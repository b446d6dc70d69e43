#pragma once

namespace engine {
class Application;
}

namespace zanbel {

// The first-start cloud check that follows the leaderboard view: true when
// a cloud copy should be offered now. Until the cloud backup is built it
// never offers one; the backup fills in both functions.
bool CheckFirstStartCloud(engine::Application& app);
// Shows the first-start cloud popup.
void ShowFirstStartCloudPopup(engine::Application& app);

}  // namespace zanbel
