// The typed-store rules every backend must keep, live, after Save() and (for a
// file) after reopening.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/storage/PersistentStore.h"
#include "engine/storage/SqliteStore.h"

using engine::PersistentStore;
using Type = PersistentStore::Type;

namespace {

// Runs one table of typed-store rules against each backend. For every ContractCase the test opens
// a store in a fresh folder, applies and saves prepare if there is one, applies act, and then runs
// the same check three times: on unsaved changes, after Save(), and after a reopen. Because check
// is repeated, it must only read, which its const parameter enforces. Backends differ only in how
// they are opened and in whether a reopen really closes the store.
struct ContractCase {
    const char* name;
    // Applied and saved first, so that act() works on data that was already stored.
    std::function<void(PersistentStore&)> prepare;
    // Must not call Save() itself, or the first check would no longer see pending changes.
    std::function<void(PersistentStore&)> act;
    std::function<void(const PersistentStore&)> check;
};

// Serves as act on an empty store and as prepare for cases that change stored data. 1.5 is exact
// in binary, so the checks can compare floats with ==.
void ThreeTypes(PersistentStore& s) {
    s.SetInt("i", 7);
    s.SetFloat("f", 1.5f);
    s.SetString("s", "text");
}

// A nullptr prepare becomes an empty std::function, which the test skips together with its save
// and reopen.
const ContractCase kCases[] = {
    {"a getter of another type reads its own default",
     nullptr,
     ThreeTypes,
     [](const PersistentStore& s) {
         EXPECT_EQ(s.GetInt("i"), 7);
         EXPECT_EQ(s.GetFloat("f"), 1.5f);
         EXPECT_EQ(s.GetString("s"), "text");
         // Getters do not convert: the int 7 read as a string gives the default "", not "7".
         EXPECT_EQ(s.GetString("i"), "");
         EXPECT_EQ(s.GetFloat("i"), 0.0f);
         EXPECT_EQ(s.GetInt("f"), 0);
         EXPECT_EQ(s.GetString("f"), "");
         EXPECT_EQ(s.GetInt("s"), 0);
         EXPECT_EQ(s.GetFloat("s"), 0.0f);
         EXPECT_EQ(s.TypeOf("i"), Type::Int);
         EXPECT_EQ(s.TypeOf("f"), Type::Float);
         EXPECT_EQ(s.TypeOf("s"), Type::Text);
     }},
    {"the caller's default on a mismatch or a missing key, never on a match",
     nullptr,
     ThreeTypes,
     [](const PersistentStore& s) {
         EXPECT_EQ(s.GetInt("s", -1), -1);
         EXPECT_EQ(s.GetInt("missing", -1), -1);
         EXPECT_EQ(s.GetInt("i", -1), 7);
         EXPECT_EQ(s.GetFloat("i", 2.5f), 2.5f);
         EXPECT_EQ(s.GetFloat("f", 2.5f), 1.5f);
         EXPECT_EQ(s.GetString("i", "d"), "d");
         EXPECT_EQ(s.GetString("missing", "d"), "d");
         EXPECT_EQ(s.GetString("s", "d"), "text");
         // TypeOf returns an empty optional for a missing key, the one answer here that cannot be
         // confused with a stored type.
         EXPECT_EQ(s.TypeOf("missing"), std::nullopt);
     }},
    {"setting a stored key replaces value and type",
     ThreeTypes,
     [](PersistentStore& s) {
         // Each key changes type: i from int to text, f from float to int, s from text to float. A
         // value left behind under the old type would show up in the getters below.
         s.SetString("i", "seven");
         s.SetInt("f", -3);
         s.SetFloat("s", 0.25f);
     },
     [](const PersistentStore& s) {
         EXPECT_EQ(s.TypeOf("i"), Type::Text);
         EXPECT_EQ(s.GetString("i"), "seven");
         EXPECT_EQ(s.GetInt("i", -1), -1);
         EXPECT_EQ(s.TypeOf("f"), Type::Int);
         EXPECT_EQ(s.GetInt("f"), -3);
         EXPECT_EQ(s.GetFloat("f", 9.0f), 9.0f);
         EXPECT_EQ(s.TypeOf("s"), Type::Float);
         EXPECT_EQ(s.GetFloat("s"), 0.25f);
         // Keys come back sorted, although ThreeTypes sets them in the order i, f, s.
         EXPECT_EQ(s.Keys(), (std::vector<std::string>{"f", "i", "s"}));
     }},
    {"deleting one stored key leaves the others",
     ThreeTypes,
     [](PersistentStore& s) {
         s.DeleteKey("f");
         // Deleting an unknown key has to be harmless and must not make the following Save() fail.
         s.DeleteKey("never-set");
     },
     [](const PersistentStore& s) {
         EXPECT_FALSE(s.HasKey("f"));
         EXPECT_EQ(s.GetFloat("f", -2.0f), -2.0f);
         EXPECT_TRUE(s.HasKey("i"));
         EXPECT_TRUE(s.HasKey("s"));
         EXPECT_EQ(s.Keys(), (std::vector<std::string>{"i", "s"}));
     }},
    {"delete all removes stored and pending keys; later sets survive",
     ThreeTypes,
     [](PersistentStore& s) {
         // The order matters: DeleteAll has to drop this unsaved key as well as the stored i, f
         // and s, yet leave the key set after it.
         s.SetInt("pending", 1);
         s.DeleteAll();
         s.SetInt("after", 2);
     },
     [](const PersistentStore& s) {
         EXPECT_EQ(s.Keys(), (std::vector<std::string>{"after"}));
         EXPECT_EQ(s.GetInt("after"), 2);
         EXPECT_EQ(s.GetInt("i", -1), -1);
     }},
    {"a key set to a zero value exists; keys are case-sensitive",
     nullptr,
     [](PersistentStore& s) {
         s.SetInt("Zero", 0);
         s.SetString("Empty", "");
         s.SetFloat("ZeroF", 0.0f);
     },
     [](const PersistentStore& s) {
         EXPECT_TRUE(s.HasKey("Zero"));
         EXPECT_TRUE(s.HasKey("Empty"));
         EXPECT_TRUE(s.HasKey("ZeroF"));
         // The default -1 tells a stored 0 from a missing key: a match returns 0, a miss would
         // return -1.
         EXPECT_EQ(s.GetInt("Zero", -1), 0);
         EXPECT_EQ(s.GetString("Empty", "d"), "");
         EXPECT_FALSE(s.HasKey("zero"));
         EXPECT_FALSE(s.HasKey(""));
     }},
};

struct Backend {
    const char* name;
    // Opens the store kept in dir; for a store without a file, reopen keeps the old one.
    std::function<std::unique_ptr<PersistentStore>(const std::filesystem::path& dir)> open;
    // When false, the reopen step does nothing and the third check runs on the same object, whose
    // data would be lost with it.
    bool durable;
};

// Found by GoogleTest through the argument's namespace; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const Backend& backend, std::ostream* os) { *os << backend.name; }

class StoreContract : public ::testing::TestWithParam<Backend> {};

TEST_P(StoreContract, HoldsLiveAfterSaveAndAfterReopen) {
    const Backend& backend = GetParam();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Created inside the loop so that no case sees keys of the one before.
        storetest::TempDir dir;
        auto store = backend.open(dir.path);
        ASSERT_TRUE(store);
        auto reopen = [&] {
            if (!backend.durable) return;
            // Closes the old store before the new one opens. Assigning directly would run open
            // first, with two stores on the same file for a moment.
            store.reset();
            store = backend.open(dir.path);
            ASSERT_TRUE(store);
        };
        if (c.prepare) {
            c.prepare(*store);
            ASSERT_TRUE(store->Save());
            reopen();
        }
        c.act(*store);
        c.check(*store);
        ASSERT_TRUE(store->Save());
        // A successful Save() must leave nothing pending, otherwise the check after it might still
        // be answered from unsaved changes.
        EXPECT_EQ(store->PendingChanges(), 0u);
        c.check(*store);
        reopen();
        c.check(*store);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Backends, StoreContract,
    ::testing::Values(Backend{"Memory", [](const std::filesystem::path&) -> std::unique_ptr<PersistentStore> {
                                  return std::make_unique<engine::MemoryStore>();
                              },
                              false},
                      Backend{"Sqlite",
                              [](const std::filesystem::path& dir) -> std::unique_ptr<PersistentStore> {
                                  std::string report;
                                  auto s = engine::SqliteStore::Open(dir / "store.db", &report);
                                  // Holds for the first open of an empty folder and for each
                                  // reopen: neither may report a problem.
                                  EXPECT_EQ(report, "");
                                  return s;
                              },
                              true}),
    [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

}  // namespace
