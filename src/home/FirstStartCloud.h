#pragma once

namespace engine {
class Application;
}

namespace zanbel {

// The first-start cloud check that follows the leaderboard view: true when
// a cloud copy should be offered now (the same test as the home screen's
// start-up offer).
bool CheckFirstStartCloud(engine::Application& app);
// Shows the first-start cloud popup of the home screen's cloud windows.
void ShowFirstStartCloudPopup(engine::Application& app);

}  // namespace zanbel
