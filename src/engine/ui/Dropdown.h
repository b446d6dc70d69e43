#pragma once
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Node;
class Text;

// A drop-down list. A click opens the options as a list in an overlay above
// everything else of the scene, with a full-screen blocker below it: a tap
// on the blocker (or the back key) closes the list, a tap on an option picks
// it. The value is always a valid index while there are options;
// onValueChanged fires only when a pick or SetValue changes it.
class Dropdown : public Selectable {
public:
    // Shows the chosen option; the child "Label" when none is set.
    Ref<Text> captionText;
    Listeners<int> onValueChanged;

    // Look of the open list.
    float itemHeight = 100.0f;
    float maxListHeight = 900.0f;  // a longer list scrolls
    float itemFontSize = 40.0f;
    float itemInset = 24.0f;  // room left and right of each option's text
    Color listColor = {255, 255, 255, 255};
    Color itemColor = {255, 255, 255, 255};
    Color selectedItemColor = {220, 232, 255, 255};
    Color itemTextColor = {50, 50, 50, 255};
    // Sorting order of the overlay, above every ordinary canvas.
    static constexpr int kOverlayOrder = 30000;

    ~Dropdown() override;

    const std::vector<std::string>& Options() const { return options_; }
    // Removes every option and sets the value to 0.
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    void AddOption(std::string option);

    int Value() const { return value_; }
    // Clamped to the options; ignored while there are none.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    // Puts the chosen option's text into the caption ("" when there is none).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_ != nullptr; }
    // The open list (a root node "Dropdown List" of the scene), or none.
    Node* ListNode() const;

    void OnDestroy() override;

protected:
    void OnClicked() override;

private:
    class ListLink;
    void Set(int value, bool notify);
    void Pick(int index);
    Text* Caption() const;

    std::vector<std::string> options_;
    int value_ = 0;
    ListLink* list_ = nullptr;
};

}  // namespace engine
