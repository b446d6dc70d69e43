#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Listeners.h"

namespace engine {

class Text;

// Reveals the Text on its node character by character: the code points
// appear evenly over `duration` seconds, the last one at its end. A disabled
// reveal pauses where it is.
class TextReveal : public Component {
public:
    float duration = 1.0f;  // seconds
    Listeners<> onFinished;

    // Starts from no character shown (a zero duration shows everything at once).
    void StartReveal();
    // Shows the whole text and ends the reveal without onFinished.
    void Stop();
    // The reveal again from the start.
    void Replay() { StartReveal(); }
    bool IsRevealing() const { return revealing_; }

    void LateUpdate() override;

private:
    Text* Target() const;
    void Finish();

    bool revealing_ = false;
    double elapsed_ = 0.0;
};

}  // namespace engine
