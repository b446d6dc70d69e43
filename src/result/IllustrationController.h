#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "result/IllustrationView.h"

namespace zanbel {

// The gallery: the picture of rank "AchievementNumber" under one numbered
// panel per achievement of the rank. A lower rank than the highest shows
// the whole picture; at the highest, the panels of achievements that became
// full since the last visit lift away a second after the scene starts, and
// their states are stored at once so they never play twice.
//
// The way back works once per visit, and not while a swipe over the picture
// is in progress. The engine ends a drag on any release, so a swipe never
// stays open and blocks the way back.
class IllustrationController : public engine::Component, public engine::ViewOwner {
public:
    using View = IllustrationView;
    IllustrationView view;

    // The panels of the last CreatePanels, in achievement order.
    std::vector<engine::Node*> panel;
    int swipechecker = 1;  // 1 while no swipe is in progress
    int onceClick = 1;     // 1 until the way back has been taken

    const engine::View& GetView() const override { return view; }
    void OnViewBuilt();
    void Start() override;
    void Update() override;

    void CreatePanels(int nowpage, int maxpage);
    engine::Flow<> AnimationStartTiming();
    void StartAnimation();
    void SaveIllustrationValue(const std::vector<std::string>& illustrationList);
    void ChangeillustImage(const std::string& imageName);
    void BackTitle();
    void BeginSwipe() { swipechecker = 0; }
    void EndSwipe() { swipechecker = 1; }

    // Seconds between the scene's start and the panels' removal.
    static constexpr float AnimationDelay = 1.0f;

private:
    std::vector<std::unique_ptr<IllustrationPanel>> panels_;
};

}  // namespace zanbel
