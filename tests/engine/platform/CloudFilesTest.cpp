// The local game service on a cloud folder another install may have written:
// every file is read through checks, nothing in the folder is replaced or
// moved aside, and the slot touches only its own files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "PlatformWorld.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/GameService.h"
#include "engine/platform/LocalGameService.h"

using namespace engine::platform;
namespace fs = std::filesystem;

namespace {

// The order of the members matters: w is built first and destroyed last, because the paths and
// both services are made from it. The member local is a second LocalGameService on the same
// folder, which lets a test read a slot directly, without signing in through gs.
struct Cloud {
    platformtest::World w;
    fs::path dir = w.dir / "cloud";
    fs::path saves = dir / "saves";
    LocalGameService local{w.app, dir};
    GameService& gs = w.app.ProvideService(
        std::make_unique<GameService>(w.app, std::make_unique<LocalGameService>(w.app, dir)));

    // ASSERT_TRUE needs a function that returns void, and on failure it leaves Put alone, not the
    // test that called it.
    static void Put(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        ASSERT_TRUE(WriteFileAtomically(path, bytes));
    }
    // Turns a callback call into a plain return value: the callback stores the answer and Await
    // steps frames until it is there. If none comes within Await's second of game time, the
    // failure is recorded and a default T is returned. T has to be named by the caller, since it
    // can't be deduced from the call.
    template <class T, class Call>
    T Ask(Call call) {
        std::optional<T> got;
        call([&](T v) { got = std::move(v); });
        EXPECT_TRUE(w.Await(got));
        return got.value_or(T{});
    }
    bool SignIn() {
        return Ask<bool>([&](auto d) { gs.SignIn(w.owner, d); });
    }
    SavedGameMeta Open() {
        return Ask<OpenAnswer>([&](auto d) { gs.OpenSave(w.owner, "Slot", ConflictPolicy::UseOriginal, d); }).meta;
    }
};

TEST(CloudFiles, OnlyAMissingOrBadUserIdFailsTheSignInAndTheProfileStaysAsItIs) {
    struct Case {
        const char* profile;
        bool signsIn;
    } cases[] = {
        {R"({"userId":"u1","name":5})", true},
        {R"({"userId":"u1","name":null,"extra":[1,{"a":2}]})", true},
        {R"({"userId":"u1","name":["x"]})", true},
        {R"({"userId":"u1"})", true},
        {R"({"userId":5,"name":"x"})", false},
        {R"({"name":"x"})", false},
        {R"({"userId":""})", false},
        {R"({"userId":null})", false},
        {"[1,2]", false},
        {"not json", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        Cloud cloud;
        Cloud::Put(cloud.dir / "profile.json", c.profile);
        EXPECT_EQ(cloud.SignIn(), c.signsIn);
        EXPECT_EQ(ReadWholeFile(cloud.dir / "profile.json"), std::string(c.profile));
        // The profile must be the sole entry, so signing in may not even create the saves folder.
        EXPECT_EQ(std::distance(fs::directory_iterator(cloud.dir), {}), 1) << "something was added or moved aside";
        if (!c.signsIn) continue;
        EXPECT_EQ(cloud.gs.LocalUserId(), "u1");
        // A name of another type is the default one.
        EXPECT_TRUE(cloud.Ask<bool>([&](auto d) { cloud.gs.PostScore(cloud.w.owner, "b", 7, d); }));
        auto scores = cloud.Ask<ScoresAnswer>([&](auto d) { cloud.gs.LoadScores(cloud.w.owner, "b", d); });
        ASSERT_EQ(scores.entries.size(), 1u);
        // None of the accepted profiles has a name that is a text: it is a number, null, a list or
        // missing. All four therefore post under the default name.
        EXPECT_EQ(scores.entries[0].userName, "Player");
    }
}

TEST(CloudFiles, SlotMetadataOfAnotherTypeTakesTheDefaults) {
    // The generations cover a text, a fraction, a number too large for a signed 64-bit integer,
    // and the largest one that fits, where adding one for the next commit would overflow.
    const char* metas[] = {
        R"({"length":"big","description":5,"modified":7,"generation":"x","data":"Slot.1.data"})",
        R"({"length":-3,"description":null,"modified":[],"generation":1.5,"data":"Slot.1.data"})",
        R"({"length":2.5,"description":{},"generation":18446744073709551615,"data":"Slot.1.data"})",
        R"({"length":3,"generation":9223372036854775807,"data":"Slot.1.data"})",
    };
    for (const char* meta : metas) {
        SCOPED_TRACE(meta);
        Cloud cloud;
        Cloud::Put(cloud.saves / "Slot.json", meta);
        Cloud::Put(cloud.saves / "Slot.1.data", "AAA");
        ASSERT_TRUE(cloud.SignIn());
        const SavedGameMeta open = cloud.Open();
        EXPECT_TRUE(open.exists);
        // The stored length may be a text, negative or a fraction, yet the reported one must not
        // be negative. The read below must still return all three bytes, whatever the metadata
        // claims.
        EXPECT_GE(open.length, 0);
        EXPECT_EQ(cloud.Ask<ReadAnswer>([&](auto d) { cloud.gs.ReadSave(cloud.w.owner, open, d); }).bytes, "AAA");
        // A commit after it goes to a new data file, never over the committed one.
        EXPECT_EQ(cloud.Ask<RequestStatus>(
                      [&](auto d) { cloud.gs.CommitSave(cloud.w.owner, open, "new", "BBBB", d); }),
                  RequestStatus::Success);
        SavedGameMeta again;
        // Reading through the other service object shows that the commit reached the disk and does
        // not just live in the memory of gs.
        EXPECT_EQ(cloud.local.ReadSlot("Slot", &again), "BBBB");
        EXPECT_EQ(again.description, "new");
        EXPECT_EQ(again.length, 4);
        // The old data file is gone once the commit has succeeded, so the slot does not gather one
        // file per commit.
        EXPECT_FALSE(fs::exists(cloud.saves / "Slot.1.data"));
    }
}

TEST(CloudFiles, TheReadAndTheDeleteFollowOnlyTheSlotsOwnDataFile) {
    // Each names a file the slot does not own; each such file is there to be lost.
    const char* named[] = {"../../victim.txt", "../victim.txt", "Other.1.data", "Slot.x.data", "Slot..data",
                           "Slot.1.data/../../victim.txt", "./Slot.1.data", "Slot.json", "Slot.1.data.bak"};
    for (const char* data : named) {
        SCOPED_TRACE(data);
        Cloud cloud;
        // These are the places the names lead to when followed from the saves folder:
        // "../../victim.txt" ends beside the cloud folder and "../victim.txt" directly inside it.
        const fs::path victims[] = {cloud.w.dir / "victim.txt", cloud.dir / "victim.txt", cloud.saves / "Other.1.data",
                                    cloud.saves / "Slot.x.data", cloud.saves / "Slot..data",
                                    cloud.saves / "Slot.1.data.bak"};
        for (const auto& v : victims) Cloud::Put(v, "keep");
        const std::string meta = R"({"name":"Slot","length":4,"data":")" + std::string(data) + "\"}";
        Cloud::Put(cloud.saves / "Slot.json", meta);
        EXPECT_FALSE(cloud.local.ReadSlot("Slot")) << "read a file the slot does not own";
        ASSERT_TRUE(cloud.SignIn());
        const SavedGameMeta open = cloud.Open();
        // Opening the slot works, as the metadata itself can be parsed; the refusal comes when the
        // data file is asked for.
        EXPECT_EQ(cloud.Ask<ReadAnswer>([&](auto d) { cloud.gs.ReadSave(cloud.w.owner, open, d); }).status,
                  RequestStatus::InternalError);
        // Deleting still succeeds, so a slot with a bad data name can be got rid of. It removes
        // the metadata and leaves the named file alone.
        EXPECT_EQ(cloud.Ask<RequestStatus>([&](auto d) { cloud.gs.DeleteSave(cloud.w.owner, open, d); }),
                  RequestStatus::Success);
        EXPECT_FALSE(fs::exists(cloud.saves / "Slot.json"));
        for (const auto& v : victims) EXPECT_EQ(ReadWholeFile(v), "keep") << v;
    }
    EXPECT_TRUE(LocalGameService::IsDataFileOf("Slot", "Slot.12.data"));
    // The data name fits the slot name here, but the slot name itself contains a path, and that
    // alone is enough to refuse it.
    EXPECT_FALSE(LocalGameService::IsDataFileOf("../x", "../x.1.data"));
}

TEST(CloudFiles, ANamedCloudFolderKeepsItsModeAndAMissingOneIsMadePrivate) {
    platformtest::TempDir top;
    const fs::path mine = top / "mine", missing = top / "new" / "cloud";
    fs::create_directory(mine);
    // The mode is set explicitly because the one create_directory gives depends on the umask of
    // whoever runs the test.
    ASSERT_EQ(::chmod(mine.c_str(), 0755), 0);
    for (const fs::path& dir : {mine, missing}) {
        platformtest::World w;
        auto& gs = w.app.ProvideService(std::make_unique<GameService>(w.app, std::make_unique<LocalGameService>(w.app, dir)));
        std::optional<bool> in;
        gs.SignIn(w.owner, [&](bool ok) { in = ok; });
        ASSERT_TRUE(w.Await(in));
        EXPECT_TRUE(*in);
        std::optional<OpenAnswer> open;
        gs.OpenSave(w.owner, "Slot", ConflictPolicy::UseOriginal, [&](OpenAnswer a) { open = a; });
        ASSERT_TRUE(w.Await(open));
    }
    struct stat st {};
    ASSERT_EQ(::stat(mine.c_str(), &st), 0);
    // The mask drops the file type bits. 0755 still lets group and others read and enter, so the
    // service has not tightened a folder it did not make.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    for (const fs::path& made : {missing, missing / "saves", missing.parent_path()}) {
        ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
        // 077 covers the group and other bits, and all must be off. This holds for the parent
        // "new" as well, which had to be created on the way to the cloud folder.
        EXPECT_EQ(st.st_mode & 077, 0u) << made;
    }
}

}  // namespace
