#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Flow.h"
#include "quiz/PlayClips.h"
#include "quiz/model/PlayModel.h"

namespace engine {
class Application;
class Texture;
}  // namespace engine

namespace zanbel {

class NumberImages;
class SoundManager;
struct QuizView;

// The play screen's windows and effects around the question: the start
// window's item effects, the warning, the correct and wrong windows with the
// gauge's fall, the counter's hints, the chance announcement, the clear and
// time-up windows with their digits, and the gauge's refill. Each shows what
// the play model says; none decides anything.
class PlayWindows {
public:
    static constexpr float timeupDirectingWait1 = 2.1f;
    static constexpr float timeupDirectingWait2 = 2.0f;
    static constexpr std::int32_t MAX_SCORE_DIGIT = 100;

    PlayWindows(engine::Application& app, const QuizView& view, SoundManager& sound, NumberImages& digits);

    const PlayClips& Clips() const { return clips_; }
    SoundManager& Sound() { return sound_; }
    engine::Application& App() { return app_; }
    void PlaySe(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float delay);
    void PauseSe(bool pause);
    void StopSe();
    void StopMusic();
    void SetLastBGMName(const std::string& name);

    void ShowDigitsAtStart(std::int32_t clearNumber);
    void ShowStartImage(const PlayModel& model);
    engine::Flow<> ShowItemEffect(const PlayModel& model);
    void Warn();
    // The animations of the window state, held while a window is open.
    void Hold(PlayModel::GameState state, bool hold);
    void SetGaugeFromTime(const PlayModel& model, float fullWidth);

    engine::Flow<> Correct(PlayModel::Judged judged, const PlayModel& model);
    engine::Flow<> Incorrect(PlayModel::Judged judged, const PlayModel& model, float fullWidth);
    void SetCorrectCountAnimation(const PlayModel& model);
    void ShowClearStart(bool perfect);
    engine::Flow<> Clear(PlayModel::Cleared cleared, const PlayModel& model);
    void ShowTimeUp(const PlayModel& model);
    engine::Flow<> TimeUpPicture();
    engine::Flow<> AfterTimeUpPicture(bool offerExtension);
    void ShowChance();
    engine::Flow<> ChanceAnnouncement();
    void ShowExtension();
    engine::Flow<> RefillGauge();
    engine::Flow<> AfterRefill();
    void EndRefill(bool music);

private:
    engine::Application& app_;
    const QuizView& view_;
    SoundManager& sound_;
    NumberImages& digits_;
    PlayClips clips_;
};

}  // namespace zanbel
