#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/View.h"

namespace zanbel {

// The play screen's nodes. Stands in for the play until the play itself is
// built: the clear target and a way back.
struct QuizView : engine::View {
    engine::Handle<engine::Node> canvas{this, "canvas"};
    engine::Handle<engine::Node> correctCounter{this, "correctCounter"};
    engine::Handle<engine::Node> clearNumber{this, "clearNumber"};
    engine::Handle<engine::Button> back{this, "back"};

    static void Build(engine::Node& root, QuizView& view);
};

}  // namespace zanbel
