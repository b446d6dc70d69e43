// One contract for the game service, run against the local implementation
// (a cloud folder) and the fake: answers come once, on a later frame, and the
// leaderboard and the slot behave the same.
#include <gtest/gtest.h>

#include <optional>

#include "PlatformWorld.h"
#include "engine/platform/FakeGameService.h"
#include "engine/platform/GameService.h"
#include "engine/platform/LocalGameService.h"

using namespace engine::platform;

namespace {

enum class Kind { Local, Fake };

// Each TEST_P below runs once per Kind, so an expectation here has to hold for both backends;
// where they need different handling, the test asks GetParam.
class GameServiceContract : public ::testing::TestWithParam<Kind> {
protected:
    platformtest::World w;
    GameService* gs = nullptr;
    // The local backend keeps its cloud folder inside the world's fresh temp folder, so no scores
    // or slots carry over from one test to the next.
    void SetUp() override {
        std::unique_ptr<GameServiceBackend> backend;
        if (GetParam() == Kind::Local) backend = std::make_unique<LocalGameService>(w.app, w.dir / "cloud");
        else backend = std::make_unique<FakeGameService>();
        gs = &w.app.ProvideService(std::make_unique<GameService>(w.app, std::move(backend)));
    }
    // Drives one request to its end and checks the timing rules on the way. The callback must not
    // have run when call returns, must run within the default second of Await, and must not run
    // again in three further frames. If nothing came, the failure is recorded and a default T is
    // returned. T has to be named at each use, because it cannot be deduced from a lambda.
    template <class T>
    T Answer(const std::function<void(std::function<void(T)>)>& call) {
        std::optional<T> got;
        int count = 0;
        call([&](T v) {
            ++count;
            got = std::move(v);
        });
        EXPECT_FALSE(got) << "answered in the frame of the call";
        EXPECT_TRUE(w.Await(got)) << "no answer";
        w.Frame(3);
        EXPECT_EQ(count, 1) << "answered more than once";
        return got.value_or(T{});
    }
    bool SignIn() {
        return Answer<bool>([&](auto done) { gs->SignIn(w.owner, done); });
    }
};

TEST_P(GameServiceContract, SignInGivesAStableUserId) {
    EXPECT_FALSE(gs->IsSignedIn());
    EXPECT_TRUE(SignIn());
    EXPECT_TRUE(gs->IsSignedIn());
    const std::string id = gs->LocalUserId();
    EXPECT_FALSE(id.empty());
    // Signing in while already signed in succeeds again and must not produce a new id.
    EXPECT_TRUE(SignIn());
    EXPECT_EQ(gs->LocalUserId(), id);
}

TEST_P(GameServiceContract, NothingWorksBeforeSignIn) {
    // Each answer type has its own way to say no: a false, ok, valid, or a status other than
    // Success. All of them must still arrive through the callback instead of being dropped.
    EXPECT_FALSE(Answer<bool>([&](auto d) { gs->PostScore(w.owner, "b", 5, d); }));
    EXPECT_FALSE(Answer<ScoresAnswer>([&](auto d) { gs->LoadScores(w.owner, "b", d); }).ok);
    EXPECT_FALSE(Answer<TopAnswer>([&](auto d) { gs->LoadTop(w.owner, "b", d); }).valid);
    EXPECT_NE(Answer<OpenAnswer>([&](auto d) { gs->OpenSave(w.owner, "Slot", ConflictPolicy::UseOriginal, d); }).status,
              RequestStatus::Success);
}

TEST_P(GameServiceContract, PostedScoresAreLoadedBestFirstWithRanks) {
    ASSERT_TRUE(SignIn());
    EXPECT_TRUE(Answer<bool>([&](auto d) { gs->PostScore(w.owner, "b", 120, d); }));
    // Posting 80 after 120 is a success although it changes nothing: the board keeps one entry per
    // user with the best value, so the load below finds a single entry of 120 at rank 1.
    EXPECT_TRUE(Answer<bool>([&](auto d) { gs->PostScore(w.owner, "b", 80, d); }));  // lower: best stays
    auto scores = Answer<ScoresAnswer>([&](auto d) { gs->LoadScores(w.owner, "b", d); });
    ASSERT_TRUE(scores.ok);
    ASSERT_EQ(scores.entries.size(), 1u);
    EXPECT_EQ(scores.entries[0].userId, gs->LocalUserId());
    EXPECT_EQ(scores.entries[0].value, 120);
    EXPECT_EQ(scores.entries[0].rank, 1);
    auto top = Answer<TopAnswer>([&](auto d) { gs->LoadTop(w.owner, "b", d); });
    EXPECT_TRUE(top.valid);
    ASSERT_TRUE(top.top);
    EXPECT_EQ(top.top->value, 120);
    // Boards are separate by name, and one without posts loads as an empty list.
    EXPECT_TRUE(Answer<ScoresAnswer>([&](auto d) { gs->LoadScores(w.owner, "other", d); }).entries.empty());
}

TEST_P(GameServiceContract, LargeScoresKeepAllSixtyFourBits) {
    ASSERT_TRUE(SignIn());
    // Far above 2,147,483,647, the largest signed 32-bit value, so a narrowing anywhere between
    // post and load would change the number.
    const std::int64_t big = 9'000'000'000'123LL;
    EXPECT_TRUE(Answer<bool>([&](auto d) { gs->PostScore(w.owner, "b", big, d); }));
    EXPECT_EQ(Answer<TopAnswer>([&](auto d) { gs->LoadTop(w.owner, "b", d); }).top->value, big);
}

TEST_P(GameServiceContract, SlotOpenCommitReadDelete) {
    ASSERT_TRUE(SignIn());
    auto open = Answer<OpenAnswer>([&](auto d) { gs->OpenSave(w.owner, "Slot", ConflictPolicy::UseOriginal, d); });
    ASSERT_EQ(open.status, RequestStatus::Success);
    // Opening a slot that was never written is a success with exists false, and reading it gives
    // an empty string, not an error.
    EXPECT_FALSE(open.meta.exists);
    EXPECT_EQ(Answer<ReadAnswer>([&](auto d) { gs->ReadSave(w.owner, open.meta, d); }).bytes, "");
    // The explicit length is needed because of the NUL in the middle. Saved bytes are binary, so
    // storage that treats them as a C string would lose everything after it.
    const std::string bytes = std::string("backup|\0|テキスト", 20);
    EXPECT_EQ(Answer<RequestStatus>([&](auto d) { gs->CommitSave(w.owner, open.meta, "Saved game at now", bytes, d); }),
              RequestStatus::Success);
    // Opens the slot again to get metadata that reflects the commit; the earlier answer describes
    // the slot as it was before.
    auto again = Answer<OpenAnswer>([&](auto d) { gs->OpenSave(w.owner, "Slot", ConflictPolicy::UseOriginal, d); });
    EXPECT_TRUE(again.meta.exists);
    EXPECT_EQ(again.meta.description, "Saved game at now");
    auto read = Answer<ReadAnswer>([&](auto d) { gs->ReadSave(w.owner, again.meta, d); });
    EXPECT_EQ(read.status, RequestStatus::Success);
    EXPECT_EQ(read.bytes, bytes);
    EXPECT_EQ(Answer<RequestStatus>([&](auto d) { gs->DeleteSave(w.owner, again.meta, d); }), RequestStatus::Success);
    EXPECT_FALSE(
        Answer<OpenAnswer>([&](auto d) { gs->OpenSave(w.owner, "Slot", ConflictPolicy::UseOriginal, d); }).meta.exists);
}

TEST_P(GameServiceContract, ViewAnswersWhenClosedNotAtTheLimit) {
    ASSERT_TRUE(SignIn());
    std::optional<ViewStatus> status;
    gs->ShowLeaderboard(w.owner, "b", [&](ViewStatus s) { status = s; }, 1.0);
    w.host.RunFor(3.0);  // past the limit: the view is shown, it waits for the player
    EXPECT_FALSE(status);
    // The local backend shows a real view, which the back key closes. The fake shows nothing and
    // keeps the callback in shownView, so the test calls it in place of the player. The cast holds
    // because SetUp built a FakeGameService for this Kind.
    if (GetParam() == Kind::Local) {
        ASSERT_TRUE(w.host.IsShown("LeaderboardView"));
        w.host.PressBack();
    } else {
        static_cast<FakeGameService&>(gs->Backend()).shownView(ViewStatus::Closed);
    }
    EXPECT_TRUE(w.Await(status));
    EXPECT_EQ(status, ViewStatus::Closed);
}

// The last argument names the runs, so a failure reads as Local or Fake instead of an index.
INSTANTIATE_TEST_SUITE_P(LocalAndFake, GameServiceContract, ::testing::Values(Kind::Local, Kind::Fake),
                         [](const auto& info) { return info.param == Kind::Local ? "Local" : "Fake"; });

TEST(LocalGameService, TwoInstallsOnOneCloudFolderShareTheProfileBoardAndSlot) {
    // Declared before the two worlds, so it is destroyed after them and the folder outlives both
    // applications.
    platformtest::TempDir cloud;
    platformtest::World a, b;
    auto& ga = a.app.ProvideService(std::make_unique<GameService>(a.app, std::make_unique<LocalGameService>(a.app, cloud.path)));
    auto& gb = b.app.ProvideService(std::make_unique<GameService>(b.app, std::make_unique<LocalGameService>(b.app, cloud.path)));
    std::optional<bool> okA, okB;
    ga.SignIn(a.owner, [&](bool v) { okA = v; });
    gb.SignIn(b.owner, [&](bool v) { okB = v; });
    // Each world has its own clock and frames, so each has to be stepped for its own answer.
    ASSERT_TRUE(a.Await(okA) && b.Await(okB));
    EXPECT_EQ(ga.LocalUserId(), gb.LocalUserId());
    std::optional<RequestStatus> committed;
    ga.CommitSave(a.owner, {"Slot", "", "", 0, false}, "from a", "AAA", [&](RequestStatus s) { committed = s; });
    ASSERT_TRUE(a.Await(committed));
    std::optional<ReadAnswer> read;
    // The second install reads with metadata made by hand, without opening the slot first; the
    // name and exists are enough to find what the first install committed.
    gb.ReadSave(b.owner, {"Slot", "", "", 0, true}, [&](ReadAnswer r) { read = r; });
    ASSERT_TRUE(b.Await(read));
    EXPECT_EQ(read->bytes, "AAA");
}

TEST(LocalGameService, RefusesSlotNamesThatLeaveTheFolder) {
    // The name becomes part of a file name under the saves folder. Empty names, separators, a
    // leading dot, spaces and non-ASCII letters are all turned down.
    for (const char* bad : {"", "../x", "a/b", ".hidden", "a b", "名前"}) EXPECT_FALSE(LocalGameService::IsValidSaveName(bad)) << bad;
    EXPECT_TRUE(LocalGameService::IsValidSaveName("ZivirirudaSaveFile"));
}

TEST(LocalGameService, AnUnreadableSlotFailsTheRead) {
    platformtest::World w;
    LocalGameService local(w.app, w.dir / "cloud");
    ASSERT_TRUE(local.CommitSlot("Slot", "d", "bytes"));
    // Removes the data of the first commit while the rest of the slot stays. The read must then
    // give no value at all, because an empty string would look like a slot that was never saved.
    std::filesystem::remove(w.dir / "cloud" / "saves" / "Slot.1.data");
    EXPECT_FALSE(local.ReadSlot("Slot"));
}

}  // namespace
