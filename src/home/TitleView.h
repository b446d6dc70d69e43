#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/View.h"

namespace zanbel {

// The home screen's nodes that its controller drives.
struct TitleView : engine::View {
    engine::Handle<engine::Node> canvas{this, "canvas"};
    engine::Handle<engine::Button> start{this, "start"};
    // The cloud backup and restore buttons.
    engine::Handle<engine::Button> backup{this, "backup"};
    engine::Handle<engine::Button> restore{this, "restore"};
    engine::HandleList<engine::Node> totalScore{this, "totalScore"};
    engine::HandleList<engine::Node> year{this, "year"};
    engine::HandleList<engine::Node> month{this, "month"};
    engine::HandleList<engine::Node> day{this, "day"};

    // Declares the screen under the scene root and binds every handle.
    static void Build(engine::Node& root, TitleView& view);
};

}  // namespace zanbel
