/*
 * Drives a FlowScheduler by hand, frame by frame, and checks when coroutines resume and when their
 * frames are freed. Start runs a flow up to its first wait before it returns; after that
 * Clocked::Frame moves it on by calling Update and then EndOfFrame. Log lines record the order of
 * steps, while Probe and similar locals count live frames through their destructors. Several tests
 * call the scheduler from inside a running flow or from a destructor, where it is already at work.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FlowScheduler.h"

using namespace engine;

namespace {

struct Clocked {
    FlowScheduler s;
    std::uint64_t frame = 0;
    double now = 0;
    // Number and time advance before Update, so a flow started at frame 0 sees a later frame on
    // the first call.
    void Frame(double dt = 1.0 / 60) {
        ++frame;
        now += dt;
        s.Update(frame, now);
        s.EndOfFrame();
    }
};

Flow<int> Child(std::vector<std::string>& log, int v) {
    log.push_back("child start");
    co_await Wait::NextFrame();
    log.push_back("child end");
    co_return v * 2;
}

Flow<> Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    int r = co_await Child(log, 21);
    log.push_back("got " + std::to_string(r));
    co_await Wait::Seconds(0.5);
    log.push_back("after wait");
}

// Counts the frames that hold one.
struct Probe {
    // As a local of a coroutine it lives in the coroutine's frame, so the count drops when that
    // frame is destroyed, even if the body never finishes.
    int* alive;
    explicit Probe(int* a) : alive(a) { ++*alive; }
    ~Probe() { --*alive; }
};

Flow<> Idle(int* alive) {
    Probe p(alive);
    for (;;) co_await Wait::NextFrame();
}

// An object whose member coroutines are bound to it.
struct Dialog : FlowOwner {
    FlowScheduler* s = nullptr;
    std::vector<std::string>* log = nullptr;
    int alive = 0;
    // Ask counts itself and its Idle child in alive, so 2 means both frames exist. Idle never
    // returns, so "answered" or a result of 7 could only come from a flow that went on after its
    // stop.
    Flow<int> Ask(bool stopsItself) {
        Probe p(&alive);
        log->push_back("asking");
        // Ask is still executing here, so its frame cannot be destroyed on the spot; it goes once
        // Ask reaches its wait.
        if (stopsItself) s->StopOwnedBy(FlowKey());
        co_await Idle(&alive);  // an unbound child: only a stop ends it
        log->push_back("answered");
        co_return 7;
    }
};

}  // namespace

TEST(Flow, RunsToFirstWaitThenResumesOnLaterFramesAndTakesChildResults) {
    Clocked c;
    std::vector<std::string> log;
    int owner = 0;
    FlowHandle h = c.s.Start(Parent(log), &owner);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    c.Frame();
    // The child's end and the parent's next step fall in the same frame: 21 comes back doubled and
    // is logged at once.
    EXPECT_EQ(log.back(), "got 42");
    EXPECT_TRUE(c.s.IsRunning(h));
    // 0.5 s at 60 frames a second: still waiting after 29 frames, done by 31.
    for (int i = 0; i < 29; ++i) c.Frame();
    EXPECT_EQ(log.back(), "got 42");
    // The wait began at frame 1, so it is due 30 frames later, at frame 31. The second call leaves
    // room for rounding in the summed frame times.
    c.Frame();
    c.Frame();
    EXPECT_EQ(log.back(), "after wait");
    EXPECT_FALSE(c.s.IsRunning(h));
    EXPECT_EQ(c.s.Count(), 0u);
}

TEST(Flow, StoppedFlowsNeverResumeAndTheirFramesAreFreed) {
    Clocked c;
    int alive = 0, resumed = 0;
    int ownerA = 0, ownerB = 0;
    auto body = [&](int* counter) -> Flow<> {
        Probe p(&alive);
        for (;;) {
            co_await Wait::NextFrame();
            ++*counter;
        }
    };
    int other = 0;
    FlowHandle a = c.s.Start(body(&resumed), &ownerA);
    c.s.Start(body(&other), &ownerB);
    EXPECT_EQ(alive, 2);
    c.Frame();
    EXPECT_EQ(resumed, 1);
    c.s.Stop(a);
    // Stop destroys the frame before it returns, without waiting for the next Update.
    EXPECT_EQ(alive, 1);
    c.Frame();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(other, 2);
    c.s.StopOwnedBy(&ownerB);
    EXPECT_EQ(alive, 0);
    c.Frame();
    EXPECT_EQ(other, 2);
}

TEST(Flow, WaitKindsResumeAtTheRightMoment) {
    Clocked c;
    std::vector<std::string> log;
    bool flag = false;
    int owner = 0;
    auto f = [&]() -> Flow<> {
        co_await Wait::EndOfFrame();
        log.push_back("end of frame 0");
        co_await Wait::Until([&] { return flag; });
        log.push_back("flag");
        co_await Wait::Seconds(0);  // never in the same frame
        log.push_back("zero seconds");
    };
    c.s.Start(f(), &owner);
    EXPECT_TRUE(log.empty());
    // Called without Update: the first wait ends within the frame in which the flow started.
    c.s.EndOfFrame();
    EXPECT_EQ(log, std::vector<std::string>{"end of frame 0"});
    c.Frame();
    c.Frame();
    EXPECT_EQ(log.size(), 1u);
    flag = true;
    // The condition is tested during Update, so the flow resumes in the first frame after the flag
    // is set.
    c.Frame();
    EXPECT_EQ(log.back(), "flag");
    c.Frame();
    EXPECT_EQ(log.back(), "zero seconds");
}

TEST(Flow, AFlowMayStopItselfOrStartAnotherWhileRunning) {
    Clocked c;
    int owner = 0;
    // Filled in only when Start returns. The flow waits a frame before it uses the handle, so it
    // is valid by then.
    FlowHandle self;
    int after = 0, started = 0;
    auto second = [&]() -> Flow<> {
        ++started;
        co_await Wait::NextFrame();
        ++started;
    };
    auto first = [&]() -> Flow<> {
        co_await Wait::NextFrame();
        c.s.Start(second(), &owner);
        // Stopping itself does not cut the flow off here; it runs on to the next co_await and
        // never comes back from it.
        c.s.Stop(self);
        co_await Wait::NextFrame();
        ++after;
    };
    self = c.s.Start(first(), &owner);
    c.Frame();
    EXPECT_EQ(started, 1);  // the new flow ran to its first wait, not further
    c.Frame();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(started, 2);
}

TEST(Flow, ExceptionsEscapingAFlowReachTheCaller) {
    Clocked c;
    int owner = 0;
    auto bad = [&]() -> Flow<> {
        co_await Wait::NextFrame();
        throw std::runtime_error("boom");
    };
    // The first wait gets the flow past Start, so the exception comes out of Frame. The failed
    // flow must be gone afterwards, or the count would stay at 1.
    c.s.Start(bad(), &owner);
    EXPECT_THROW(c.Frame(), std::runtime_error);
    EXPECT_EQ(c.s.Count(), 0u);
}

TEST(Flow, AFrameWhoseTeardownStopsOrStartsFlowsIsDestroyedOnce) {
    // A flow's locals may stop or start other flows when the flow is
    // destroyed (a guard that ends a companion flow); the scheduler is then
    // re-entered while it destroys frames.
    struct Guard {
        FlowScheduler* s;
        FlowHandle other;
        int* destroyed;
        ~Guard() {
            ++*destroyed;
            s->Stop(other);
        }
    };
    Clocked c;
    int owner = 0, destroyed = 0, companionTicks = 0;
    auto forever = [&]() -> Flow<> {
        for (;;) {
            co_await Wait::NextFrame();
            ++companionTicks;
        }
    };
    auto guarded = [&](FlowHandle other) -> Flow<> {
        Guard g{&c.s, other, &destroyed};
        for (;;) co_await Wait::NextFrame();
    };
    FlowHandle companion = c.s.Start(forever(), &owner);
    FlowHandle a = c.s.Start(guarded(companion), &owner);
    c.Frame();
    // Destroying this flow runs Guard's destructor, which calls Stop for the companion while the
    // outer Stop is still busy. The companion had one tick from the frame before and must not get
    // a second.
    c.s.Stop(a);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(c.s.IsRunning(companion));
    c.Frame();
    EXPECT_EQ(companionTicks, 1);

    // The same when the teardown starts flows of its own.
    int started = 0;
    struct Starter {
        FlowScheduler* s;
        int* started;
        ~Starter() {
            // 64 flows are added in one go while StopOwnedBy is still tearing this one down.
            for (int i = 0; i < 64; ++i)
                s->Start([](int* n) -> Flow<> {
                    // The lambda captures nothing and takes the pointer as a parameter, because
                    // the closure is a temporary that is gone when the flow resumes, while
                    // parameters are copied into the coroutine's frame.
                    ++*n;
                    co_await Wait::NextFrame();
                }(started), nullptr);
        }
    };
    auto starting = [&]() -> Flow<> {
        Starter st{&c.s, &started};
        for (;;) co_await Wait::NextFrame();
    };
    int owner2 = 0;
    c.s.Start(starting(), &owner2);
    c.Frame();
    c.s.StopOwnedBy(&owner2);
    EXPECT_EQ(started, 64);
    // Each new flow counted itself inside Start and waits for one frame, so a single Frame
    // finishes all of them.
    c.Frame();
    EXPECT_EQ(c.s.Count(), 0u);
}

TEST(Flow, ACoroutineBoundToAnObjectEndsWithItWhereverItRuns) {
    // A dialog's Ask() awaited by a flow another owner started, or started
    // as that owner's flow itself; the dialog's flows are stopped while Ask
    // waits, or by Ask itself as it runs.
    using Log = std::vector<std::string>;
    struct Case {
        const char* what;
        bool asRoot, stopsItself;
        Log log;
    } cases[] = {
        {"awaited, stopped while it waits", false, false, {"asking", "got 0, cancelled"}},
        {"awaited, stopping its own object", false, true, {"asking", "got 0, cancelled"}},
        {"started by another owner", true, false, {"asking"}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        Clocked c;
        Log log;
        Dialog dialog;
        dialog.s = &c.s;
        dialog.log = &log;
        int manager = 0, unrelated = 0;
        auto awaitAnswer = [&]() -> Flow<> {
            // Ask's flow is kept in a variable so that Cancelled can still be asked after the
            // co_await. A cancelled Flow<int> yields 0, which alone could pass for a real answer.
            Flow<int> ask = dialog.Ask(tc.stopsItself);
            const int answer = co_await ask;
            log.push_back("got " + std::to_string(answer) + (ask.Cancelled() ? ", cancelled" : ""));
        };
        // Started as a root, Ask has two ties: manager is the owner given to Start, and the dialog
        // is the object it is bound to. Stopping by either key is meant to reach it; the test uses
        // the dialog's.
        FlowHandle h = tc.asRoot ? c.s.Start(dialog.Ask(false), &manager) : c.s.Start(awaitAnswer(), &manager);
        EXPECT_EQ(dialog.alive, tc.stopsItself ? 0 : 2) << "Ask and the child it awaits are freed once it waits";
        EXPECT_EQ(log, Log{"asking"}) << "the awaiting flow goes on in a later frame";
        c.Frame();
        if (!tc.stopsItself) {
            // Neither call may touch the flow. Idle is bound to no object, so a null key that
            // matched unbound frames would free it and lower the count.
            c.s.StopOwnedBy(&unrelated);
            c.s.StopOwnedBy(nullptr);  // unbound frames carry no object
            EXPECT_EQ(dialog.alive, 2);
            c.s.StopOwnedBy(dialog.FlowKey());
            EXPECT_EQ(dialog.alive, 0) << "Ask and the child it awaits are freed at once";
            EXPECT_EQ(log, Log{"asking"}) << "and the awaiting flow does not run inside the stop";
        }
        // These frames let an awaiting flow take its cancelled result and finish; when Ask is the
        // root nobody awaits it, so the log stays at "asking".
        c.Frame();
        c.Frame();
        EXPECT_EQ(log, tc.log);
        EXPECT_FALSE(c.s.IsRunning(h));
        EXPECT_EQ(c.s.Count(), 0u);
    }
}
