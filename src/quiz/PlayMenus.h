#pragma once
#include <cstdint>
#include <memory>

namespace engine {
class Texture;
}

namespace zanbel {

class PlayModel;
class PlayWindows;
class SoundData;
struct QuizView;

// The windows laid over a play: the quit window (the back key) and the
// retire window (the retire button), and the hold they put on the question
// and its presentations while open. `retireClickCheck` gates both: 1 when a
// window may open, 0 while one is open or while the play cannot be paused.
class PlayMenus {
public:
    PlayMenus(const QuizView& view, PlayModel& model, PlayWindows& windows, const SoundData& sounds);

    void OnBackKey();
    void ReturnGame();
    void ShowRetire();
    void CloseRetire();
    void PauseForWindow();
    void ResumeFromWindow();
    bool WindowOpen() const;
    void PlayTap(bool cancel);

    std::int32_t retireClickCheck() const { return retireClickCheck_; }
    void SetRetireClickCheck(std::int32_t value) { retireClickCheck_ = value; }

private:
    const QuizView& view_;
    PlayModel& model_;
    PlayWindows& windows_;
    const SoundData& sounds_;
    std::shared_ptr<engine::Texture> retireOn_, retireOff_;
    std::int32_t retireClickCheck_ = 1;
};

}  // namespace zanbel
