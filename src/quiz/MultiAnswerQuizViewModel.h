#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Image;
class Node;
class Text;
class Texture;
}  // namespace engine

namespace zanbel {

// The four toggle buttons of a question with several correct answers.
class MultiAnswerQuizViewModel : public engine::Component {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;
    static constexpr int ButtonCount = 4;

    class MultiAnswerQuizButton {
    public:
        int ButtonIndex = 0;
        bool IsSelected = false;
        bool IsCorrect = false;
        engine::Ref<engine::Text> TextBox;
        engine::Ref<engine::Image> backgroundImage;
        engine::Ref<engine::Node> correctImage;
        // The choice text as the bank gives it, before breaking into lines:
        // what the play record keeps.
        std::string sourceText;

        void OnClickButton() { SetButton(!IsSelected); }
        void SetButton(bool selected);
        void SetCorrectImage(bool isOn);
        void SetBackgroundGray();
        void InitilaizeButton();

        // Shared by the four buttons; set by Initialize.
        static inline TexturePtr selectedBackground, normalBackground, grayBackground;
    };

    // Settings.
    std::array<engine::Ref<engine::Text>, ButtonCount> texts;
    std::array<engine::Ref<engine::Image>, ButtonCount> backgroundImages;
    std::array<engine::Ref<engine::Node>, ButtonCount> correctImages;
    TexturePtr selectedBackground, normalBackground, grayBackground;

    std::vector<MultiAnswerQuizButton> multiAnswerQuizButtons;

    // Makes the four buttons from the arrays, in position order.
    void Initialize();
    void InitializeButtons();
    // Label texts of the selected / correct buttons, in button order.
    std::vector<std::string> GetAllSelectedChoiceText() const;
    std::vector<std::string> GetAllCorrectChoiceText() const;
    // The same as the bank wrote them (no inserted line breaks).
    std::vector<std::string> GetAllSelectedSourceText() const;
    std::vector<std::string> GetAllCorrectSourceText() const;
    // Every button's selection equals its correctness.
    bool IsAnsweredCorrectly() const;

    void OnDestroy() override;
};

}  // namespace zanbel
