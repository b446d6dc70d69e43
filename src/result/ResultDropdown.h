#pragma once
#include "engine/scene/Component.h"

namespace engine {
class Dropdown;
class Text;
}  // namespace engine

namespace zanbel {

// Fills the home screen's title drop-down with the titles the player holds.
class ResultDropdown : public engine::Component {
public:
    // Options: the stored human, woman, monster and monk titles in this
    // order, empty ones left out; the chosen option is "TitleNameValue"
    // (absent or -1: the first). The shown caption is copied into resultTextBox.
    void SetTitleDropdownList(engine::Dropdown& dropdown, engine::Text& resultTextBox);
};

}  // namespace zanbel
