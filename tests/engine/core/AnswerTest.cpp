// A callback-answered call as a flow: it ends with the first answer, in the
// first frame after the answer came, and a late answer after a stop is harmless.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Answer.h"
#include "engine/core/FlowScheduler.h"

using namespace engine;

namespace {

struct Clocked {
    FlowScheduler s;
    std::uint64_t frame = 0;
    double now = 0;
    void Frame() {
        ++frame;
        now += 1.0 / 60;
        s.Update(frame, now);
        s.EndOfFrame();
    }
};

// A request that answers when told to (or at once).
struct Request {
    AnswerCallback<std::string> pending;
    void Begin(AnswerCallback<std::string> done, bool atOnce) {
        if (atOnce)
            done("at once");
        else
            pending = std::move(done);
    }
};

Flow<> Asker(Request& request, bool atOnce, std::optional<std::string>& got) {
    auto asked = Answer<std::string>([&request, atOnce](AnswerCallback<std::string> done) {
        request.Begin(std::move(done), atOnce);
    });
    got = co_await asked;
}

}  // namespace

TEST(Answer, EndsWithTheFirstAnswerInTheFrameAfterItCame) {
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "answered during the call" : "answered later");
        Clocked c;
        Request request;
        std::optional<std::string> got;
        int owner = 0;
        FlowHandle h = c.s.Start(Asker(request, atOnce, got), &owner);
        EXPECT_FALSE(got) << "never in the frame that started it";
        c.Frame();
        if (!atOnce) {
            EXPECT_FALSE(got);
            request.pending("later");
            request.pending("ignored");
            EXPECT_FALSE(got);
            c.Frame();
        }
        EXPECT_EQ(got, atOnce ? "at once" : "later");
        EXPECT_FALSE(c.s.IsRunning(h));
    }
}

TEST(Answer, AnAnswerAfterTheFlowIsStoppedIsHarmless) {
    Clocked c;
    Request request;
    std::optional<std::string> got;
    int owner = 0;
    FlowHandle h = c.s.Start(Asker(request, false, got), &owner);
    c.Frame();
    c.s.Stop(h);
    request.pending("too late");
    c.Frame();
    EXPECT_FALSE(got);
    EXPECT_EQ(c.s.Count(), 0u);
}
