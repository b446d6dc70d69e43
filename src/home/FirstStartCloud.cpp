#include "home/FirstStartCloud.h"

namespace zanbel {

bool CheckFirstStartCloud(engine::Application&) { return false; }

void ShowFirstStartCloudPopup(engine::Application&) {}

}  // namespace zanbel
