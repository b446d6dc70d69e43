#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace zanbel {

// Stands in for the result screen until it is built: the outcome and score
// of the play, and a tap anywhere to go home.
struct ResultStandInView : engine::View {
    engine::Handle<engine::Button> tap{this, "tap"};
    engine::Handle<engine::Text> summary{this, "summary"};

    static void Build(engine::Node& root, ResultStandInView& view);
};

}  // namespace zanbel
