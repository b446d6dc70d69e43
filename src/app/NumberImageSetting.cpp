/*
 * Loads the digit pictures and the sign for a NumberImage from one folder.
 */
#include "app/NumberImageSetting.h"

#include <string>

#include "engine/assets/Resources.h"

namespace zanbel {

std::shared_ptr<NumberImageSetting> NumberImageSetting::Load(engine::Resources& resources, std::string_view folder) {
    auto setting = std::make_shared<NumberImageSetting>();
    const std::string base(folder);
    // Even an empty result is pushed, so that index and digit stay in step.
    for (int d = 0; d <= 9; ++d) setting->sprites.push_back(resources.LoadTexture(base + "/no" + std::to_string(d)));
    setting->sign = resources.LoadTexture(base + "/sign");
    return setting;
}

}  // namespace zanbel
