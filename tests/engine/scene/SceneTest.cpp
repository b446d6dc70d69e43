/*
 * Steps small applications through scene loads, taps, timed waits and teardown, then checks what
 * their components recorded. A test registers builders under scene names, asks for a load and
 * calls Step; the pointers its builders hand out are read only after a Step has run. Several
 * components write through pointers into counters and logs owned by the test, so results can still
 * be read once the component is gone. Input is queued first and heard during the next Step. Step
 * takes seconds, which lets the tests count waits out in frames.
 */
#include <gtest/gtest.h>

#include "common/SingletonManager.h"
#include "engine/scene/Application.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/View.h"

using namespace engine;

namespace {

struct Counter : Component {
    int starts = 0, updates = 0, destroyed = 0;
    // The tally lives outside the component, because the component no longer exists when the test
    // reads it. Null means nobody is counting.
    int* destroyedOut = nullptr;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void OnDestroy() override {
        if (destroyedOut) ++*destroyedOut;
    }
};

// Logs the clicks it hears by its node's name, and the presses and releases
// when asked to.
struct Target : Component {
    // Must be set before a click can arrive: OnPointerClick writes through it unchecked, while a
    // null presses just turns off the press and release entries.
    std::vector<std::string>* log = nullptr;
    std::vector<std::string>* presses = nullptr;
    // One answer serves press, release and click alike. Stop is the default, so a target keeps
    // events to its own node unless a test says otherwise.
    PointerResult answer = PointerResult::Stop;
    bool IsPointerTarget() const override { return true; }
    PointerResult OnPointerDown(const PointerEvent&) override { return Press("down "); }
    PointerResult OnPointerUp(const PointerEvent&) override { return Press("up "); }
    PointerResult OnPointerClick(const PointerEvent&) override {
        log->push_back(GetNode().Name());
        return answer;
    }
    // Joins the prefix to the node's name, so a press on Button logs "down Button" and its release
    // "up Button". A click logs the bare "Button", which keeps the three kinds apart in a shared
    // log.
    PointerResult Press(const char* what) {
        if (presses) presses->push_back(what + GetNode().Name());
        return answer;
    }
};

// Adds nothing to its base; the tests need just a distinct type to look up through Instance(app).
struct Manager : zanbel::SingletonManager<Manager> {};

}  // namespace

TEST(Scenes, SingleLoadReplacesScenesButKeepsObjectsMarkedToSurvive) {
    Application app;
    auto& sm = app.Scenes();
    int gone = 0;
    sm.Register("Persistent", [&](Scene& s) {
        auto& n = s.Root().AddChild("Managers");
        n.AddComponent<Manager>();
        // Marks the node itself, not its scene, so the manager can outlast the single load of B
        // below.
        app.Scenes().KeepAcrossLoads(n);
    });
    sm.Register("A", [&](Scene& s) { s.Root().AddChild("X").AddComponent<Counter>().destroyedOut = &gone; });
    sm.Register("B", [&](Scene& s) { s.Root().AddChild("Y").AddComponent<Counter>(); });
    // Additive, so that bringing in the managers does not replace the scene the test asked for. A
    // is still expected to be the active one after both loads.
    sm.AddStartupHook([&] { sm.LoadScene("Persistent", SceneManager::LoadMode::Additive); });
    sm.LoadScene("A");
    app.Step(0.016f);
    ASSERT_NE(sm.GetScene("A"), nullptr);
    EXPECT_EQ(sm.GetActiveScene()->Name(), "A");
    EXPECT_TRUE(sm.GetScene("A")->IsLoaded());
    Manager* m = Manager::Instance(app);
    ASSERT_NE(m, nullptr);
    // The load, the start and the first update all fit in one Step, hence exactly 1 and not 0.
    EXPECT_EQ(sm.GetScene("A")->Find("X")->GetComponent<Counter>()->updates, 1);

    sm.LoadScene("B");
    app.Step(0.016f);
    // X's OnDestroy ran once, within the same Step that brought in B.
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(sm.GetScene("A"), nullptr);
    EXPECT_EQ(sm.GetActiveScene()->Name(), "B");
    EXPECT_EQ(Manager::Instance(app), m);  // the kept manager outlived the load

    // A second manager object removes itself when it starts; the first stays.
    sm.Register("C", [](Scene& s) { s.Root().AddChild("Dup").AddComponent<Manager>(); });
    sm.LoadScene("C", SceneManager::LoadMode::Additive);
    app.Step(0.016f);
    // A further frame, so the duplicate has had time to start and then be removed before the
    // lookups.
    app.Step(0.016f);
    EXPECT_EQ(Manager::Instance(app), m);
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
        // The button has no sorting order set and comes earlier in the tree; the overlay's 10 puts
        // the blocker above it. The blocker covers the whole canvas, so a tap on the button lies
        // inside both rectangles.
        overlay.sortingOrder = 10;
        auto& b = overlay.AddChild("Blocker");
        b.rect = {0, 0, kCanvasWidth, kCanvasHeight};
        b.AddComponent<Target>().log = &log;
        blocker = &b;
    });
    app.Scenes().LoadScene("S");
    app.Step(0.016f);
    // Press and release are queued together and delivered by one Step, which is enough to make a
    // click.
    auto tap = [&](Vec2 p) {
        app.GetInput().QueuePointerDown(p);
        app.GetInput().QueuePointerUp(p);
        app.Step(0.016f);
    };
    tap({150, 150});
    EXPECT_EQ(log, std::vector<std::string>{"Blocker"});
    blocker->SetActive(false);
    // The same point as before now reaches the button, which spans 100 to 300 across and 100 to
    // 200 down. The log runs on from the first tap, so the next check expects both names.
    tap({150, 150});
    tap({50, 50});  // outside the button: nothing
    EXPECT_EQ(log, (std::vector<std::string>{"Blocker", "Button"}));
    // A path leaves out the root and the scene's name, and Find accepts the same form.
    EXPECT_EQ(app.Scenes().GetActiveScene()->Find("Canvas/Button")->Path(), "Canvas/Button");
}

TEST(Scenes, FlowsOfADeactivatedOrDestroyedOwnerStop) {
    Application app;
    int ticks = 0;
    Counter* c = nullptr;
    app.Scenes().Register("S", [&](Scene& s) { c = &s.Root().AddChild("N").AddComponent<Counter>(); });
    app.Scenes().LoadScene("S");
    app.Step(0.016f);
    // A coroutine made from a lambda reads its captures from the lambda object, not from its own
    // frame. The lambda therefore has a name and stays alive for as long as its flows may resume;
    // calling a temporary here would leave ticks unreachable.
    auto loop = [&]() -> Flow<> {
        for (;;) {
            // Waiting before counting means that starting the flow adds nothing: the first tick
            // belongs to the Step after StartFlow.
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
    // The old flow does not come back when the node is shown again. Had it resumed beside the new
    // one, this frame would have added two ticks and given 3.
    EXPECT_EQ(ticks, 2);
    c->GetNode().Destroy();
    // From here c may point to a destroyed component, so the checks use ticks and the flow count
    // instead.
    app.Step(0.016f);
    app.Step(0.016f);
    EXPECT_EQ(ticks, 2);
    // Silence alone could also mean a flow parked for good; a count of zero shows that both were
    // removed.
    EXPECT_EQ(app.Flows().Count(), 0u);
}

TEST(Scenes, AMemberFlowAwaitedByAnotherObjectsFlowEndsWithItsOwnObject) {
    // A kept manager awaits a dialog's Show(); the dialog goes while Show
    // waits. Show must never run on past its wait, and the manager goes on.
    struct Dialog : Component {
        Flow<> Show(int* pastWait) {
            // Long enough that the case can end the dialog while the flow is still in this wait.
            co_await Wait::Seconds(1);
            // Through the frame's own copy of the pointer, so that the test
            // sees a faulty resume without touching a dead dialog.
            ++*pastWait;
        }
    };
    struct Caller : Component {
        std::vector<std::string>* log = nullptr;
        Flow<> Run(Dialog* dialog, int* pastWait) {
            log->push_back("showing");
            // The point under test: the caller hangs on a flow that belongs to another object, and
            // must be released when that flow is cut short.
            co_await dialog->Show(pastWait);
            log->push_back("shown");
        }
    };
    // The ways a dialog can go away, each given the application and the live dialog.
    struct Case {
        const char* how;
        std::function<void(Application&, Dialog&)> end;
    } cases[] = {
        {"its scene is left", [](Application& app, Dialog&) { app.Scenes().LoadScene("Other"); }},
        {"its node is destroyed", [](Application&, Dialog& d) { d.GetNode().Destroy(); }},
        {"its node is hidden", [](Application&, Dialog& d) { d.GetNode().SetActive(false); }},
        {"it is destroyed", [](Application&, Dialog& d) { d.Destroy(); }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.how);
        Application app;
        auto& sm = app.Scenes();
        std::vector<std::string> log;
        Caller* caller = nullptr;
        Dialog* dialog = nullptr;
        sm.Register("Persistent", [&](Scene& s) {
            auto& n = s.Root().AddChild("Manager");
            caller = &n.AddComponent<Caller>();
            caller->log = &log;
            // Keeps the caller alive when a case loads Other; otherwise its own flow would end
            // with the dialog and "shown" could not be logged.
            sm.KeepAcrossLoads(n);
        });
        sm.Register("Home", [&](Scene& s) { dialog = &s.Root().AddChild("Dialog").AddComponent<Dialog>(); });
        sm.Register("Other", [](Scene&) {});
        sm.AddStartupHook([&] { sm.LoadScene("Persistent", SceneManager::LoadMode::Additive); });
        sm.LoadScene("Home");
        app.Step(0.1f);
        int pastWait = 0;
        caller->StartFlow(caller->Run(dialog, &pastWait));
        // Leaves Show partway through its one-second wait, so what follows interrupts a wait that
        // has really begun.
        app.Step(0.1f);
        tc.end(app, *dialog);
        // Twenty steps of 0.1 come to two seconds, well past the one-second wait. A flow that was
        // merely delayed would have resumed by now and raised pastWait.
        for (int i = 0; i < 20; ++i) app.Step(0.1f);
        EXPECT_EQ(pastWait, 0);
        // "shown" without any pastWait means the caller was resumed although Show never reached
        // its end.
        EXPECT_EQ(log, (std::vector<std::string>{"showing", "shown"}));
        EXPECT_EQ(app.Flows().Count(), 0u);
    }
}

TEST(Scenes, APointerEventStopsAtTheFirstNodeThatTakesItAndEveryHandlerThereHearsIt) {
    // A button on a panel, both with handlers; the button's two handlers
    // answer as the case says.
    using R = PointerResult;
    using Log = std::vector<std::string>;
    // The two answers go to the button's components in the order they are added; heard is the
    // whole log expected from one tap.
    struct Case {
        const char* what;
        R first, second;
        Log heard;  // every press, release and click, in order
    } cases[] = {
        {"both stop", R::Stop, R::Stop,
         {"down Button", "down Button", "up Button", "up Button", "Button", "Button"}},
        {"one stops", R::Pass, R::Stop,
         {"down Button", "down Button", "up Button", "up Button", "Button", "Button"}},
        {"both pass",
         R::Pass,
         R::Pass,
         {"down Button", "down Button", "down Panel", "up Button", "up Button", "up Panel", "Button", "Button",
          "Panel"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        Application app;
        Log log;
        app.Scenes().Register("S", [&](Scene& s) {
            auto& panel = s.Root().AddChild("Panel");
            panel.rect = {0, 0, 400, 400};
            auto& p = panel.AddComponent<Target>();
            // Both pointers lead to one log, so the order between presses, releases and clicks is
            // checked too. The panel keeps the default answer, Stop.
            p.log = p.presses = &log;
            auto& n = panel.AddChild("Button");
            n.rect = {0, 0, 200, 200};
            // Two handlers on one node log the same name, so "Button" twice means that both were
            // asked. In "one stops" the first passes and the second stops: both still hear the
            // event, and the panel does not.
            for (R answer : {tc.first, tc.second}) {
                auto& t = n.AddComponent<Target>();
                t.log = t.presses = &log;
                t.answer = answer;
            }
        });
        app.Scenes().LoadScene("S");
        app.Step(0.016f);
        // Inside both the button (0 to 200) and the panel around it (0 to 400), so what keeps the
        // panel from hearing is the answer and not the position.
        app.GetInput().QueuePointerDown({100, 100});
        app.GetInput().QueuePointerUp({100, 100});
        app.Step(0.016f);
        EXPECT_EQ(log, tc.heard);
    }
}

TEST(Scenes, FlowsStartedDuringAFrameWaitFromThatFrame) {
    // Flows started from Start(), Update() or a click run to their first wait
    // at once; "next frame" is then the next Step and N seconds count from the
    // frame they were started in.
    struct Starter : Component {
        std::vector<std::uint64_t>* frames = nullptr;
        bool inStart = false, inUpdate = false;
        // Notes the frame number at the start, after the next-frame wait and after the timed wait:
        // three entries when it has run to its end.
        Flow<> Body(double seconds) {
            frames->push_back(App().GetTime().frameCount);
            co_await Wait::NextFrame();
            frames->push_back(App().GetTime().frameCount);
            co_await Wait::Seconds(seconds);
            frames->push_back(App().GetTime().frameCount);
        }
        void Start() override {
            if (inStart) StartFlow(Body(0.5));
        }
        void Update() override {
            if (inUpdate) StartFlow(Body(0.5));
            // Cleared so that one update starts a single flow; a second would mix its entries into
            // frames.
            inUpdate = false;
        }
        bool IsPointerTarget() const override { return true; }
        PointerResult OnPointerClick(const PointerEvent&) override {
            StartFlow(Body(0.5));
            return PointerResult::Stop;
        }
    };
    struct Case {
        const char* from;
        bool inStart, inUpdate, click;
    } cases[] = {
        {"Start", true, false, false},
        {"Update", false, true, false},
        {"a click", false, false, true},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.from);
        Application app;
        std::vector<std::uint64_t> frames;
        Starter* starter = nullptr;
        app.Scenes().Register("S", [&](Scene& s) {
            auto& n = s.Root().AddChild("N");
            n.rect = {0, 0, 100, 100};
            starter = &n.AddComponent<Starter>();
            starter->frames = &frames;
            starter->inStart = tc.inStart;
        });
        app.Scenes().LoadScene("S");
        // When Start is tested, the frame that loads the scene is the one to watch. The other
        // cases need that frame behind them, both to have a starter to set up and to make the
        // watched frame an ordinary one.
        if (!tc.inStart) {
            app.Step(1.0f / 60);
            starter->inUpdate = tc.inUpdate;
        }
        if (tc.click) {
            app.GetInput().QueuePointerDown({50, 50});
            app.GetInput().QueuePointerUp({50, 50});
        }
        app.Step(1.0f / 60);
        // One entry shows that the flow ran at once up to its first wait and was not resumed again
        // within the same Step.
        ASSERT_EQ(frames.size(), 1u);
        const std::uint64_t first = frames[0];
        // More than the 31 frames the flow needs, so a late finish shows as a wrong frame number
        // below and not just as a missing entry.
        for (int i = 0; i < 40; ++i) app.Step(1.0f / 60);
        ASSERT_EQ(frames.size(), 3u);
        EXPECT_EQ(frames[1], first + 1);
        // Half a second at 60 frames a second from the frame after the start.
        EXPECT_EQ(frames[2], first + 1 + 30);
    }
}

TEST(Scenes, TeardownCallbacksMayLookThroughTheLoadedScenes) {
    // A component going away may look up another object (a manager) by
    // walking the loaded scenes; the trees it walks must hold no gaps while
    // nodes and scenes are being destroyed.
    struct Marker : Component {};
    struct Looker : Component {
        int* lookups = nullptr;
        void OnDestroy() override {
            // Counts only lookups that found a marker, so the tally also shows that the walk got
            // past the gap left by the looker.
            if (App().FindObjectOfType<Marker>()) ++*lookups;
        }
    };
    // The marker comes after the looker, so a lookup walks past the place
    // of whatever is going.
    const auto build = [](Node& root, int* lookups) {
        root.AddChild("First");
        root.AddChild("Looker").AddComponent<Looker>().lookups = lookups;
        root.AddChild("Third");
        root.AddChild("Fourth").AddComponent<Marker>();
    };
    struct Case {
        const char* what;
        std::function<void(Application&)> act;
    } cases[] = {
        {"a destroyed node swept at the end of the frame",
         [](Application& app) {
             app.Scenes().GetScene("A")->Find("Looker")->Destroy();
             app.Step(0.016f);
         }},
        {"an additive scene unloaded before a later one",
         [](Application& app) {
             app.Scenes().UnloadScene("A");
             app.Step(0.016f);
         }},
        {"every scene replaced by a single load",
         [](Application& app) {
             app.Scenes().LoadScene("M");
             app.Step(0.016f);
         }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        // Declared outside the block that holds the application, because lookers destroyed along
        // with it still write here.
        int lookups = 0;
        {
            Application app;
            app.Scenes().Register("M", [](Scene& s) { s.Root().AddChild("Empty"); });
            app.Scenes().Register("A", [&](Scene& s) { build(s.Root(), &lookups); });
            app.Scenes().Register("B", [&](Scene& s) { build(s.Root(), &lookups); });
            app.Scenes().LoadScene("M");
            // A and B are built alike, so when A goes, its looker has another full tree after its
            // own to walk.
            app.Scenes().LoadScene("A", SceneManager::LoadMode::Additive);
            app.Scenes().LoadScene("B", SceneManager::LoadMode::Additive);
            app.Step(0.016f);
            tc.act(app);
            // A minimum, since the cases differ: the single load ends the lookers of both A and B,
            // the other two end one.
            EXPECT_GE(lookups, 1);
        }
    }
    // Objects kept across loads go last, when the application ends.
    int lookups = 0;
    {
        Application app;
        app.Scenes().Register("K", [&](Scene& s) {
            Node& keep = s.Root().AddChild("Kept");
            keep.AddChild("Looker").AddComponent<Looker>().lookups = &lookups;
            Node& other = s.Root().AddChild("Other");
            other.AddComponent<Marker>();
            // Two separate kept trees, with the looker in the first and the marker in the second.
            // The count of 1 after the block requires the marker to be still findable when the
            // looker goes.
            app.Scenes().KeepAcrossLoads(keep);
            app.Scenes().KeepAcrossLoads(other);
        });
        app.Scenes().LoadScene("K");
        app.Step(0.016f);
    }
    EXPECT_EQ(lookups, 1);
}

TEST(Scenes, AScaledNodeScalesWhatItHoldsAboutItsCentre) {
    // A window at half size: its children shrink with it towards its centre,
    // for drawing and for the hit test alike.
    Application app;
    std::vector<std::string> log;
    Node* window = nullptr;
    app.Scenes().Register("S", [&](Scene& s) {
        window = &s.Root().AddChild("Window");
        window->rect = {0, 0, 1000, 1000};
        // Halving about the centre (500, 500) moves the window's edges from 0 and 1000 to 250 and
        // 750.
        window->scale = 0.5f;
        window->AddChild("Back").rect = {0, 0, 1000, 1000};
        Node& ok = window->AddChild("OK");
        ok.rect = {500, 500, 500, 500};
        ok.AddComponent<Target>().log = &log;
        Node& inner = ok.AddChild("Inner");
        inner.rect = {0, 0, 250, 250};
        // In the window's coordinates Inner covers 500 to 750, with its centre at 625. Doubling
        // gives 375 to 875; halving about 500 then gives 437.5 to 687.5, a width of 250. Scaling
        // about the window's centre alone would put it elsewhere.
        inner.scale = 2.0f;
    });
    app.Scenes().LoadScene("S");
    app.Step(0.016f);
    struct Case {
        const char* path;
        Rect world;
    } cases[] = {
        {"Window", {250, 250, 500, 500}},
        {"Window/Back", {250, 250, 500, 500}},
        {"Window/OK", {500, 500, 250, 250}},
        // Its own scale about its own centre, then the window's.
        {"Window/OK/Inner", {437.5f, 437.5f, 250, 250}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.path);
        const Rect r = app.Scenes().GetActiveScene()->Find(tc.path)->WorldRect();
        // Compared as floats with a small tolerance, since the positions come out of chained
        // scaling.
        EXPECT_FLOAT_EQ(r.x, tc.world.x);
        EXPECT_FLOAT_EQ(r.y, tc.world.y);
        EXPECT_FLOAT_EQ(r.w, tc.world.w);
        EXPECT_FLOAT_EQ(r.h, tc.world.h);
    }
    const auto tap = [&](Vec2 p) {
        app.GetInput().QueuePointerDown(p);
        app.GetInput().QueuePointerUp(p);
        app.Step(0.016f);
    };
    // The button now covers 500 to 750. Inner also lies over this point but has no component to
    // take the click, so the button gets it.
    tap({600, 600});  // on the shrunk button
    tap({900, 900});  // where it would be unscaled: outside the window now
    // One entry: the second tap would have hit the unscaled button, which reached to 1000.
    EXPECT_EQ(log, std::vector<std::string>{"OK"});
}

TEST(Scenes, FlowsDieWithTheirComponentEvenOffTheTree) {
    // A node taken out of its scene and dropped, or hidden while out of it,
    // still takes its components' flows with it.
    struct Ticker : Component {
        int* ticks = nullptr;
        Flow<> Loop() {
            for (;;) {
                co_await Wait::NextFrame();
                ++*ticks;
            }
        }
    };
    for (bool drop : {true, false}) {
        SCOPED_TRACE(drop ? "dropped" : "hidden");
        Application app;
        int ticks = 0;
        Ticker* ticker = nullptr;
        app.Scenes().Register("S", [&](Scene& s) {
            ticker = &s.Root().AddChild("N").AddComponent<Ticker>();
            ticker->ticks = &ticks;
        });
        app.Scenes().LoadScene("S");
        app.Step(0.016f);
        ticker->StartFlow(ticker->Loop());
        app.Step(0.016f);
        ASSERT_EQ(ticks, 1);
        // The node now belongs to this pointer and not to the scene, so sweeping or unloading the
        // scene can no longer be what ends the flow.
        std::unique_ptr<Node> taken = ticker->GetNode().DetachFromParent();
        // Dropping destroys the node and its ticker, so ticker must not be used afterwards. In the
        // other case the node stays alive, hidden, until the end of this pass.
        if (drop) taken.reset();
        else taken->SetActive(false);
        app.Step(0.016f);
        app.Step(0.016f);
        EXPECT_EQ(ticks, 1);
        EXPECT_EQ(app.Flows().Count(), 0u);
    }
}

TEST(Scenes, EveryNewComponentStartsBeforeAnyUpdateOrInputOfTheFrame) {
    struct Reader : Component {
        const int* value = nullptr;
        // A value no writer produces, so -1 means "not run yet". Only the first update is
        // recorded; a later one would see 42 even if the order were wrong.
        int seen = -1;
        void Update() override {
            if (seen < 0) seen = *value;
        }
    };
    struct Writer : Component {
        int value = 0;
        // Until this has run, value is 0, which is what a reader would see if updates or clicks
        // came too early.
        void Start() override { value = 42; }
    };
    struct Clicked : Component {
        const int* value = nullptr;
        int seen = -1;
        bool IsPointerTarget() const override { return true; }
        PointerResult OnPointerClick(const PointerEvent&) override {
            seen = *value;
            return PointerResult::Stop;
        }
    };
    Application app;
    Reader* reader = nullptr;
    Clicked* clicked = nullptr;
    app.Scenes().Register("S", [&](Scene& s) {
        // Placed before the writer on purpose: starting and updating node by node would let this
        // one read 0.
        reader = &s.Root().AddChild("First").AddComponent<Reader>();  // earlier in the tree
        auto& target = s.Root().AddChild("Target");
        target.rect = {0, 0, 100, 100};
        clicked = &target.AddComponent<Clicked>();
        Writer& w = s.Root().AddChild("Later").AddComponent<Writer>();
        // Linked while building, so both pointers are set before an update or a click can read
        // through them.
        reader->value = clicked->value = &w.value;
    });
    app.Scenes().LoadScene("S");
    // A tap already waiting when the scene's first frame runs.
    app.GetInput().QueuePointerDown({50, 50});
    app.GetInput().QueuePointerUp({50, 50});
    app.Step(0.016f);
    EXPECT_EQ(reader->seen, 42);
    EXPECT_EQ(clicked->seen, 42);
}

namespace {

// Each handle is given its view and a name; that name is what the fault text quotes.
struct TwoHandleView : engine::View {
    engine::Handle<engine::Node> shown{this, "shown"};
    engine::Handle<Counter> missing{this, "missing"};
};

// Offers its view through GetView, so the handles can be checked without knowing the component's
// own type.
struct Driver : Component, engine::ViewOwner {
    TwoHandleView view;
    const engine::View& GetView() const override { return view; }
};

}  // namespace

// A handle its builder forgot would make the controller skip what it drives
// without a word; the load names each one as a fault instead.
TEST(Scenes, AHandleTheBuilderLeftUnboundIsAFaultOfTheLoad) {
    Application app;
    app.Scenes().Register("Main", [](Scene& s) {
        Node& canvas = s.Root().AddChild("Canvas");
        auto& driver = canvas.AddComponent<Driver>();
        // Binds one handle and leaves the other, so the check covers both outcomes.
        driver.view.shown.Set(&canvas.AddChild("Shown"));
    });
    app.Scenes().LoadScene("Main");
    app.Step(1.0f / 60.0f);
    // The whole list is compared: the bound handle must add no entry. The text is made up of the
    // scene, the node that holds the view and the handle's name.
    EXPECT_EQ(app.Faults(), std::vector<std::string>{"Main: the view on Canvas left 'missing' unbound"});
}
