/*
 * Hands the store page address to the platform's opener. A missing opener service, an address list
 * that cannot be loaded and an empty address all give false.
 */
#include "result/ReviewPage.h"

#include "engine/platform/AddressOpener.h"
#include "engine/scene/Application.h"

namespace zanbel {

bool ReviewPage::Open(engine::Application& app) {
    auto* opener = app.TryService<engine::platform::AddressOpener>();
    const auto addresses = engine::platform::LoadAddresses(app.Res());
    if (!opener || !addresses || addresses->storePage.empty()) return false;
    return opener->Open(addresses->storePage);
}

}  // namespace zanbel
