#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/app/PersistentWorld.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Motion.h"
#include "engine/ui/Text.h"

namespace zanbel {
namespace {

bool HasMotion(const engine::Node& n) { return n.GetComponent<engine::Motion>() != nullptr; }

// A window's dim cover: a full-screen layer in the theme's dim colour that
// takes every tap.
bool IsCover(const engine::Node& n) {
    const auto* img = n.GetComponent<engine::Image>();
    return img && img->raycastTarget && !img->sprite && img->color == theme::Dim &&
           n.rect.w >= engine::kCanvasWidth && n.rect.h >= engine::kCanvasHeight;
}

// The first panel face drawn under a node (the window's own face).
const engine::Image* FirstFace(const engine::Node& n) {
    for (const auto& ch : n.Children()) {
        if (const auto* img = ch->GetComponent<engine::Image>();
            img && img->sprite && img->sprite->Path().find("UI/Panel") != std::string::npos)
            return img;
        if (const auto* below = FirstFace(*ch)) return below;
    }
    return nullptr;
}

// Every window, dialog and popup of every screen, shown or not, is one of
// the kit's: a close button says "閉じる", the window comes in with a motion
// (on its cover or the node holding it), and its face is the kit's white
// panel.
std::vector<std::string> Problems(engine::Application& app, const std::string& scene) {
    std::vector<std::string> out;
    app.ForEachRoot([&](engine::Node& root) {
        root.Walk([&](engine::Node& node) {
            if (const auto* t = node.GetComponent<engine::Text>(); t && t->text == "とじる")
                out.push_back(scene + ": " + node.Path() + " says とじる, not " + windowkit::CloseCaption);
            if (!IsCover(node)) return;
            const engine::Node* window = node.Parent();
            // The play's banners (chance, time-up, clear) come in by their
            // own animations, timed with the play; the developer menu is no
            // player's window.
            if (window && window->GetComponent<engine::Animator>()) return;
            if (node.Path().rfind("DebugPersistent/", 0) == 0) return;
            if (!HasMotion(node) && !(window && HasMotion(*window)))
                out.push_back(scene + ": the window " + node.Path() + " comes in without a motion");
            const engine::Node* holder = node.Children().empty() && window ? window : &node;
            if (const auto* face = FirstFace(*holder); face && !(face->color == theme::Surface))
                out.push_back(scene + ": the window " + holder->Path() + " has a face that is not the kit's");
        });
    });
    return out;
}

TEST(WindowKit, EveryWindowOfEveryScreenHasTheKitsFaceMotionAndCloseWording) {
    std::vector<std::string> names;
    {
        testing::PersistentWorld probe(testing::PersistentWorld::Start::GameWithDebugMenu);
        names = probe.App().Scenes().RegisteredNames();
    }
    ASSERT_FALSE(names.empty());
    int covers = 0;
    for (const auto& name : names) {
        if (name == "Persistent" || name == "DebugPersistent") continue;
        testing::PersistentWorld w(testing::PersistentWorld::Start::GameWithDebugMenu);
        w.App().Scenes().LoadScene(name);
        w.Host().RunFor(0.5);
        w.App().ForEachRoot([&](engine::Node& root) {
            root.Walk([&](engine::Node& n) { covers += IsCover(n) ? 1 : 0; });
        });
        for (const auto& p : Problems(w.App(), name)) ADD_FAILURE() << p;
    }
    EXPECT_GT(covers, 10);  // the check found the windows it is about
}

}  // namespace
}  // namespace zanbel
