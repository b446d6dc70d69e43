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

namespace {

Flow<> LimitedAsker(Request& request, bool atOnce, double limit, std::optional<std::optional<std::string>>& got) {
    auto asked = Answer<std::string>(limit, [&request, atOnce](AnswerCallback<std::string> done) {
        request.Begin(std::move(done), atOnce);
    });
    got = co_await asked;
}

}  // namespace

// With a time limit: the answer when it comes in time, none in the first
// frame at or past the limit, and a late answer is then ignored.
TEST(Answer, WithATimeLimitEndsWithNoAnswerOnceTheTimeIsUp) {
    struct Case {
        const char* name;
        bool atOnce;
        int answerAfterFrames;  // -1: never
        std::optional<std::string> expected;
        int endFrame;
    };
    // 0.09 s at 60 frames a second: the limit is passed in the sixth frame.
    const Case cases[] = {
        {"answered during the call", true, -1, "at once", 1},
        {"answered in time", false, 3, "later", 4},
        {"never answered", false, -1, std::nullopt, 6},
        {"answered too late", false, 8, std::nullopt, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Clocked c;
        Request request;
        std::optional<std::optional<std::string>> got;
        int owner = 0;
        FlowHandle h = c.s.Start(LimitedAsker(request, k.atOnce, 0.09, got), &owner);
        EXPECT_FALSE(got) << "never in the frame that started it";
        int ended = 0;
        for (int f = 1; f <= 10; ++f) {
            c.Frame();
            if (got && !ended) ended = f;
            if (f == k.answerAfterFrames) request.pending("later");
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(*got, k.expected);
        EXPECT_EQ(ended, k.endFrame);
        EXPECT_FALSE(c.s.IsRunning(h));
    }
}
