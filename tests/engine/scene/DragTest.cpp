/*
 * Plays scripted presses, moves and releases against a small scene and compares the drag callbacks
 * that arrive with an expected log. Pointer events are only queued by Down, Move and Up, and take
 * effect in the next Step. A press lands on a child, and the drag bubbles up to the Swipe on its
 * parent, which logs the begin and the end. Each case runs in its own DragWorld.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Application.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// Records the drags its node takes; a child target below it lets the drag
// bubble up from what was pressed.
struct Swipe : Component {
    std::vector<std::string> log;
    bool IsPointerTarget() const override { return true; }
    PointerResult OnBeginDrag(const PointerEvent&) override {
        log.push_back("begin");
        return PointerResult::Stop;
    }
    // Logs the x of the event that ended the drag, which tells the cases below apart: a release, a
    // new press or the last known position.
    void OnEndDrag(const PointerEvent& e) override { log.push_back("end " + std::to_string(int(e.position.x))); }
};
// Takes the press but handles no drag, so the drag has to look further up the tree.
struct Plain : Component {
    bool IsPointerTarget() const override { return true; }
};

struct DragWorld {
    Application app;
    Swipe* swipe = nullptr;
    Node* area = nullptr;
    DragWorld() {
        // Fills area and swipe when the scene is built. The constructor loads the scene and steps
        // once, so both are set before a test queues input. Piece covers the corner up to 100, so
        // a press at (50, 50) hits it and not Area itself.
        app.Scenes().Register("S", [this](Scene& s) {
            area = &s.Root().AddChild("Area");
            area->rect = {0, 0, 500, 500};
            swipe = &area->AddComponent<Swipe>();
            Node& piece = area->AddChild("Piece");
            piece.rect = {0, 0, 100, 100};
            piece.AddComponent<Plain>();
        });
        app.Scenes().Register("Other", [](Scene&) {});
        app.Scenes().LoadScene("S");
        app.Step(0.016f);
    }
    void Down(float x, float y) { app.GetInput().QueuePointerDown({x, y}); }
    void Move(float x, float y) { app.GetInput().QueuePointerMove({x, y}); }
    void Up(float x, float y) { app.GetInput().QueuePointerUp({x, y}); }
    void Step() { app.Step(0.016f); }
};

}  // namespace

TEST(Drags, BeginPastTheThresholdFromThePressedNodeAndEndOnAnyRelease) {
    struct Case {
        const char* name;
        void (*run)(DragWorld&);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a move within the threshold is no drag",
         [](DragWorld& w) {
             w.Down(50, 50);
             // One unit short of the threshold, so no drag begins, and the release then has no
             // drag to end.
             w.Move(50 + Input::kDragThreshold - 1, 50);
             w.Up(60, 50);
             w.Step();
         },
         {}},
        {"released far outside the node",
         [](DragWorld& w) {
             w.Down(50, 50);
             w.Move(200, 50);
             w.Step();
             // Area ends at 500, but a running drag belongs to its node, so the release at 900 is
             // still delivered there.
             w.Move(900, 50);
             w.Up(900, 50);
             w.Step();
         },
         {"begin", "end 900"}},
        {"the release was lost: the next press ends the drag first",
         [](DragWorld& w) {
             w.Down(50, 50);
             w.Move(200, 50);
             w.Step();
             // No release was queued for the first press. The new press closes the old drag at its
             // own position, giving "end 300"; its release adds nothing, as this press never
             // moved.
             w.Down(300, 300);
             w.Up(300, 300);
             w.Step();
         },
         {"begin", "end 300"}},
        {"the node was hidden during the drag",
         [](DragWorld& w) {
             w.Down(50, 50);
             w.Move(200, 50);
             w.Step();
             // Hiding the node neither ends nor drops the drag: the end still comes with the
             // release, at 210.
             w.area->SetActive(false);
             w.Step();
             w.Up(210, 50);
             w.Step();
         },
         {"begin", "end 210"}},
        {"the scenes change during the drag",
         [](DragWorld& w) {
             w.Down(50, 50);
             w.Move(200, 50);
             w.Step();
             // Additive loading keeps the first scene, so its Swipe still exists to be told. The
             // drag ends at the last position, 200, and the later release at 210 adds no second
             // end.
             w.app.Scenes().LoadScene("Other", SceneManager::LoadMode::Additive);
             w.Step();
             w.Up(210, 50);
             w.Step();
         },
         {"begin", "end 200"}},
    };
    for (const auto& c : cases) {
        DragWorld w;
        Swipe* first = w.swipe;
        c.run(w);
        EXPECT_EQ(first->log, c.expected) << c.name;
    }
}
