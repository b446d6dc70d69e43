#pragma once
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace zanbel {

class EventTrigger;

// The gallery's nodes that its controller drives.
struct IllustrationView : engine::View {
    engine::Handle<engine::Image> picture{this, "picture"};   // the rank's picture
    engine::Handle<EventTrigger> swipe{this, "swipe"};        // drags over the picture
    engine::Handle<engine::Node> panels{this, "panels"};      // lays the panels over the picture
    engine::Handle<engine::Text> rankLabel{this, "rankLabel"};
    engine::Handle<engine::Button> back{this, "back"};

    static void Build(engine::Node& root, IllustrationView& view);
};

// One panel over a piece of the picture, as the panel template binds it.
struct IllustrationPanel : engine::View {
    engine::Handle<engine::Node> node{this, "node"};
    engine::Handle<engine::Image> image{this, "image"};
    engine::Handle<engine::Text> number{this, "number"};
    engine::Handle<engine::Animator> animator{this, "animator"};
};

// The panel template: an image with a number label and an animator whose
// state "illustrationPanel" lifts the panel away.
engine::layout::Decl IllustrationPanelDecl(std::string name, IllustrationPanel& panel);

}  // namespace zanbel
