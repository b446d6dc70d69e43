/*
 * Passes the first-start cloud check and its popup on to CloudWindowsController, so callers need
 * not know it; without a controller in the scene, showing does nothing.
 */
#include "home/FirstStartCloud.h"

#include "engine/scene/Application.h"
#include "home/CloudDataManager.h"
#include "home/CloudWindowsController.h"

namespace zanbel {

bool CheckFirstStartCloud(engine::Application& app) {
    return CloudWindowsController::OffersFirstStartCopy(app);
}

void ShowFirstStartCloudPopup(engine::Application& app) {
    if (CloudWindowsController* windows = app.FindObjectOfType<CloudWindowsController>()) windows->ShowInitCloudDataPopup();
}

}  // namespace zanbel
