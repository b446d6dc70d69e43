#include <gtest/gtest.h>

#include "app/SingletonManager.h"
#include "engine/scene/Application.h"
#include "engine/scene/Renderer.h"

using namespace engine;

namespace {

struct Counter : Component {
    int starts = 0, updates = 0, destroyed = 0;
    int* destroyedOut = nullptr;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void OnDestroy() override {
        if (destroyedOut) ++*destroyedOut;
    }
};

struct Target : Component {
    std::vector<std::string>* log = nullptr;
    bool IsPointerTarget() const override { return true; }
    bool OnPointerClick(const PointerEvent&) override {
        log->push_back(GetNode().Name());
        return true;
    }
};

struct Manager : zanbel::SingletonManager<Manager> {};

}  // namespace

TEST(Scenes, SingleLoadReplacesScenesButKeepsObjectsMarkedToSurvive) {
    Application app;
    auto& sm = app.Scenes();
    int gone = 0;
    sm.Register("Persistent", [&](Scene& s) {
        auto& n = s.Root().AddChild("Managers");
        n.AddComponent<Manager>();
        app.Scenes().KeepAcrossLoads(n);
    });
    sm.Register("A", [&](Scene& s) { s.Root().AddChild("X").AddComponent<Counter>().destroyedOut = &gone; });
    sm.Register("B", [&](Scene& s) { s.Root().AddChild("Y").AddComponent<Counter>(); });
    sm.AddStartupHook([&] { sm.LoadScene("Persistent", SceneManager::LoadMode::Additive); });
    sm.LoadScene("A");
    app.Step(0.016f);
    ASSERT_NE(sm.GetScene("A"), nullptr);
    EXPECT_EQ(sm.GetActiveScene()->Name(), "A");
    EXPECT_TRUE(sm.GetScene("A")->IsLoaded());
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(sm.GetScene("A")->Find("X")->GetComponent<Counter>()->updates, 1);

    sm.LoadScene("B");
    app.Step(0.016f);
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(sm.GetScene("A"), nullptr);
    EXPECT_EQ(sm.GetActiveScene()->Name(), "B");
    EXPECT_EQ(Manager::Instance(), m);  // the kept manager outlived the load

    // A second manager object removes itself when it starts; the first stays.
    sm.Register("C", [](Scene& s) { s.Root().AddChild("Dup").AddComponent<Manager>(); });
    sm.LoadScene("C", SceneManager::LoadMode::Additive);
    app.Step(0.016f);
    app.Step(0.016f);
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(sm.GetScene("C")->Find("Dup")->GetComponent<Manager>(), nullptr);
}

TEST(Scenes, TheTopmostTargetTakesTheClickSoABlockerBlocks) {
    Application app;
    std::vector<std::string> log;
    Node* blocker = nullptr;
    app.Scenes().Register("S", [&](Scene& s) {
        auto& canvas = s.Root().AddChild("Canvas");
        auto& button = canvas.AddChild("Button");
        button.rect = {100, 100, 200, 100};
        button.AddComponent<Target>().log = &log;
        auto& overlay = s.Root().AddChild("Overlay");
        overlay.sortingOrder = 10;
        auto& b = overlay.AddChild("Blocker");
        b.rect = {0, 0, kCanvasWidth, kCanvasHeight};
        b.AddComponent<Target>().log = &log;
        blocker = &b;
    });
    app.Scenes().LoadScene("S");
    app.Step(0.016f);
    auto tap = [&](Vec2 p) {
        app.GetInput().QueuePointerDown(p);
        app.GetInput().QueuePointerUp(p);
        app.Step(0.016f);
    };
    tap({150, 150});
    EXPECT_EQ(log, std::vector<std::string>{"Blocker"});
    blocker->SetActive(false);
    tap({150, 150});
    tap({50, 50});  // outside the button: nothing
    EXPECT_EQ(log, (std::vector<std::string>{"Blocker", "Button"}));
    EXPECT_EQ(app.Scenes().GetActiveScene()->Find("Canvas/Button")->Path(), "Canvas/Button");
}

TEST(Scenes, FlowsOfADeactivatedOrDestroyedOwnerStop) {
    Application app;
    int ticks = 0;
    Counter* c = nullptr;
    app.Scenes().Register("S", [&](Scene& s) { c = &s.Root().AddChild("N").AddComponent<Counter>(); });
    app.Scenes().LoadScene("S");
    app.Step(0.016f);
    auto loop = [&]() -> Flow<> {
        for (;;) {
            co_await Wait::NextFrame();
            ++ticks;
        }
    };
    c->StartFlow(loop());
    app.Step(0.016f);
    EXPECT_EQ(ticks, 1);
    c->GetNode().SetActive(false);
    app.Step(0.016f);
    EXPECT_EQ(ticks, 1);
    c->GetNode().SetActive(true);
    c->StartFlow(loop());
    app.Step(0.016f);
    EXPECT_EQ(ticks, 2);
    c->GetNode().Destroy();
    app.Step(0.016f);
    app.Step(0.016f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(app.Flows().Count(), 0u);
}

TEST(Scenes, EveryHandlerOnTheClickedNodeHearsTheClickButItsParentsDoNot) {
    Application app;
    std::vector<std::string> log;
    app.Scenes().Register("S", [&](Scene& s) {
        auto& panel = s.Root().AddChild("Panel");
        panel.rect = {0, 0, 400, 400};
        panel.AddComponent<Target>().log = &log;
        auto& n = panel.AddChild("Button");
        n.rect = {0, 0, 200, 200};
        n.AddComponent<Target>().log = &log;
        n.AddComponent<Target>().log = &log;
    });
    app.Scenes().LoadScene("S");
    app.Step(0.016f);
    app.GetInput().QueuePointerDown({100, 100});
    app.GetInput().QueuePointerUp({100, 100});
    app.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"Button", "Button"}));
}
