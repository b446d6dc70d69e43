#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/app/PersistentWorld.h"
#include "engine/scene/Node.h"
#include "engine/ui/View.h"

namespace zanbel {
namespace {

// Every registered screen is built on the headless host as the game builds
// it and run for a few seconds: each view's handles are bound, and nothing
// asked an animator for a state it lacks. A new screen is covered as soon as
// it is registered.
std::vector<std::string> Problems(engine::Application& app, const std::string& scene) {
    std::vector<std::string> out;
    int views = 0;
    app.ForEachRoot([&](engine::Node& root) {
        root.Walk([&](engine::Node& node) {
            for (const auto& c : node.Components()) {
                const auto* owner = dynamic_cast<const engine::ViewOwner*>(c.get());
                if (!owner || c->Destroyed()) continue;
                ++views;
                for (const auto& name : owner->GetView().Unbound())
                    out.push_back(scene + ": the view on " + node.Path() + " left '" + name + "' unbound");
            }
        });
    });
    for (const auto& f : app.Faults()) out.push_back(scene + ": " + f);
    if (views == 0 && scene != "Persistent" && scene != "DebugPersistent")
        out.push_back(scene + ": no controller with a view was found");
    return out;
}

TEST(EveryScreen, BuildsWithEveryHandleBoundAndEveryAnimatorStatePresent) {
    std::vector<std::string> names;
    {
        testing::PersistentWorld probe(testing::PersistentWorld::Start::GameWithDebugMenu);
        names = probe.App().Scenes().RegisteredNames();
    }
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) {
        // Loaded by the start-up hooks of every run below (the menu's view is checked there).
        if (name == "Persistent" || name == "DebugPersistent") continue;
        testing::PersistentWorld w(testing::PersistentWorld::Start::GameWithDebugMenu);
        w.App().Scenes().LoadScene(name);
        w.Host().RunFor(3.0);
        ASSERT_NE(w.App().Scenes().GetScene(name), nullptr) << name << " did not load";
        for (const auto& p : Problems(w.App(), name)) ADD_FAILURE() << p;
    }
}

}  // namespace
}  // namespace zanbel
