#pragma once
#include <array>
#include <functional>

#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Layout.h"

namespace engine {
class Button;
class Image;
class Node;
class Toggle;
}  // namespace engine

namespace zanbel {

class DeleteDataPopup;

// The deletion window: three switches for what to delete, a delete button
// that is usable only while one is chosen, and the confirmation popup. The
// component sits on the window's own node.
class DeleteDataWindow : public engine::Component {
public:
    enum class DeleteType { None = 0, DeleteAchievementData = 1, DeletePointsAndCorrectCount = 2, DeleteAllData = 3 };

    std::array<engine::Ref<engine::Toggle>, 3> toggles;
    DeleteType type = DeleteType::None;
    engine::Ref<engine::Button> deleteButton;
    engine::Ref<engine::Button> dontDeleteButton;
    engine::Ref<DeleteDataPopup> popup;

    void Open();
    void Close();
    bool IsOpen() const;
    void OnToggleValueChanged(int toggleIndex);
    void UpdateButtons();
    void OnClickDeleteButton();
    void OnClickDontDeleteButton();

    // The window as a declaration (hidden), with its popup and notices.
    static engine::layout::Decl Declare(std::string name);

private:
    bool wiring_ = false;
};

// The confirmation: yes deletes what the window chose and shows a short
// notice, no closes it. The deletion itself is the screen's (`deleter`,
// true when the data was deleted and saved).
class DeleteDataPopup : public engine::Component {
public:
    DeleteDataWindow::DeleteType DeleteType = DeleteDataWindow::DeleteType::None;
    engine::Ref<engine::Node> deletedWindow;
    // Shown instead of the notice when the deletion could not be saved.
    engine::Ref<engine::Node> failedWindow;
    float showingDeletedWindowDuration = 0.5f;
    std::function<bool(DeleteDataWindow::DeleteType)> deleter;

    void Open();
    void Close();
    bool IsOpen() const;
    void OnClickYesButton();
    void OnClickNoButton();
    bool Busy() const { return busy_; }

private:
    engine::Flow<> ShowDeleted(bool deleted);
    bool busy_ = false;
};

}  // namespace zanbel
