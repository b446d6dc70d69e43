#include "result/ResultDropdown.h"

#include <string>
#include <vector>

#include "engine/scene/Application.h"
#include "engine/storage/PersistentStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "common/SaveDataKey.h"

namespace zanbel {

void ResultDropdown::SetTitleDropdownList(engine::Dropdown& dropdown, engine::Text& resultTextBox) {
    const auto& store = App().Store();
    dropdown.ClearOptions();
    std::vector<std::string> options;
    for (auto key : {SaveDataKey::HumanTitle, SaveDataKey::WomanTitle, SaveDataKey::MonsterTitle,
                     SaveDataKey::MonkTitle}) {
        std::string title = store.GetString(key);
        if (!title.empty()) options.push_back(std::move(title));
    }
    dropdown.RefreshShownValue();
    dropdown.AddOptions(options);
    // The drop-down clamps an index that no longer fits the options (fewer
    // titles after a restore) onto the last one; a negative one selects the first.
    const int value = store.GetInt(SaveDataKey::TitleNameValue, -1);
    dropdown.SetValueWithoutNotify(value < 0 ? 0 : value);
    const auto& shown = dropdown.Options();
    const int chosen = dropdown.Value();
    resultTextBox.text = chosen >= 0 && chosen < static_cast<int>(shown.size())
                             ? shown[static_cast<std::size_t>(chosen)]
                             : std::string();
}

}  // namespace zanbel
