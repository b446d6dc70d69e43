#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Flow.h"

namespace engine {
class AudioClip;
class Component;
}  // namespace engine

namespace zanbel {

struct HomeManagers;
struct TitleView;
class TitleGate;
class TitleSettings;
class TitleMessages;
class TitleRecord;
class TitleItems;
class SNSShare;
class AchievementController;
class CloudWindowsController;

// The home screen's start-up: it arrives under the black overlay, sets up
// the adverts once per run, repairs an old fault in the stored achievements,
// signs a first start in, sets up every stored value (the data set-up, run
// again after a restore), then uncovers the screen, starts the touch lock
// and shows the storage notices, the update notice and the first-start
// offer of a cloud copy. The screen's controller holds it; its flows run
// under the controller.
class TitleStartUp {
public:
    // The parts of the screen the start-up sets up.
    struct Parts {
        TitleGate& gate;
        TitleSettings& settings;
        TitleMessages& messages;
        TitleRecord& record;
        TitleItems& items;
    };
    // The components the controller adds to the screen once its view is built.
    struct Components {
        SNSShare& share;
        AchievementController& achievements;
        CloudWindowsController& cloud;
    };
    // Seconds of the touch lock after the start-up.
    static constexpr float kDontTouchDuration = 0.5f;
    // Seconds the first-start sign-in may take before it counts as failed, so
    // a service that never answers cannot keep the screen black.
    static constexpr double kSignInLimit = 10.0;

    TitleStartUp(engine::Component& host, TitleView& view, const HomeManagers& managers, Parts parts);
    void SetComponents(Components components);

    // The start-up sequence, started once when the screen starts; `useItem`
    // is the item window's sound.
    engine::Flow<> StartUp(std::shared_ptr<engine::AudioClip> useItem);
    engine::Flow<> DataSetup();
    void RepairError1();
    engine::Flow<> WaitTouchScreen();
    // The cloud copy's preview for the set-up: true when a copy exists.
    engine::Flow<bool> FetchCloudPreview();
    // The first-start offer of a cloud copy.
    engine::Flow<bool> CheckFirstStartCloud();
    // Whether the sequence has run to its end (the later storage notices wait for it).
    bool Over() const { return over_; }
    // The title piece of this visit (bgmClips[bgmIndex] at the set-up).
    const std::string& CurrentBGMName() const { return currentBGMName_; }

    // The largest rendering resolution for a screen of w × h.
    struct Resolution {
        int width, height;
        bool capped;
    };
    static Resolution CapResolution(int w, int h, int maxW, int maxH);

private:
    engine::Component& host_;
    TitleView& view_;
    const HomeManagers& m_;
    Parts parts_;
    SNSShare* share_ = nullptr;
    AchievementController* achievements_ = nullptr;
    CloudWindowsController* cloud_ = nullptr;
    const std::vector<std::string> bgmClips_ = {"Sounds/BGM/TitleBGM1", "Sounds/BGM/TitleBGM2",
                                                "Sounds/BGM/TitleBGM3"};
    std::string currentBGMName_;
    bool over_ = false;
};

}  // namespace zanbel
