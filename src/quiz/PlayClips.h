#pragma once
#include <memory>

namespace engine {
class Application;
class AudioClip;
}  // namespace engine

namespace zanbel {

// The play's own sounds, loaded once when the play starts; a clip whose
// file is missing stays none and plays nothing.
struct PlayClips {
    using ClipPtr = std::shared_ptr<engine::AudioClip>;
    ClipPtr question, correct, wrong, regret, clear, perfect, timeup, timeup2, chance, refresh;
    ClipPtr voice1, voice2, voice3;
    ClipPtr chanceMusic, multiAnswerMusic;

    static PlayClips Load(engine::Application& app);
};

}  // namespace zanbel
