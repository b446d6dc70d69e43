// The cloud windows' decisions, called directly: which step follows a
// preview, when the backup asks first, and when the first start offers a copy.
#include <gtest/gtest.h>

#include "home/CloudChoices.h"

namespace zanbel::testing {
namespace {

using namespace CloudChoices;

// Builds a preview that was read and holds data, with a fixed date, so cases made from it differ
// only in their three totals.
CloudPreview Copy(int clears, int correct, int score) {
    CloudPreview p;
    p.existData = true;
    p.read = true;
    p.clearCount = clears;
    p.correctAnswerCount = correct;
    p.totalScore = score;
    p.savedDate = "2026/04/01 09:00:00";
    return p;
}

// Takes an earlier preview by value and clears only its read flag. Failed(Copy(50, 50, 50))
// therefore still has existData set and all three totals at 50, as leftovers that must not decide
// anything.
CloudPreview Failed(CloudPreview seenBefore) {
    seenBefore.read = false;
    return seenBefore;
}

// Sets nothing but the refused flag, so this flag alone separates it from the plain CloudPreview{}
// of the offline case, which must end in ServerFailure for a backup too.
CloudPreview Refused() {
    CloudPreview p;
    p.refused = true;
    return p;
}

// The read succeeded and found no data; a backup may commit straight away, while a restore has
// nothing to load.
CloudPreview Empty() {
    CloudPreview p;
    p.read = true;
    return p;
}

TEST(CloudChoices, TheStepAfterAPreviewNeverRestsOnAFailedRead) {
    const struct {
        const char* what;
        CloudPreview preview;
        BackupStep backup;
        RestoreStep restore;
    } cases[] = {
        {"a copy read", Copy(3, 4, 5), BackupStep::Compare, RestoreStep::Compare},
        {"an empty slot", Empty(), BackupStep::Commit, RestoreStep::NotFound},
        {"a copy no install can read", Refused(), BackupStep::Compare, RestoreStep::ServerFailure},
        {"a failed read after a copy was seen", Failed(Copy(50, 50, 50)), BackupStep::ServerFailure,
         RestoreStep::ServerFailure},
        {"offline", CloudPreview{}, BackupStep::ServerFailure, RestoreStep::ServerFailure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AfterBackupPreview(c.preview), c.backup);
        EXPECT_EQ(AfterRestorePreview(c.preview), c.restore);
    }
}

// Each total is compared on its own and a tie counts for neither side. With 10/20/30 locally, a
// copy of 11/19/30 is ahead on clears and behind on correct answers, so both sides are ahead at
// once.
TEST(CloudChoices, EachOfTheThreeNumbersCanPutASideAhead) {
    const LocalProgress local{10, 20, 30};
    const struct {
        CloudPreview cloud;
        bool cloudAhead, localAhead;
    } cases[] = {
        {Copy(10, 20, 30), false, false},
        {Copy(11, 20, 30), true, false},
        {Copy(10, 21, 30), true, false},
        {Copy(10, 20, 31), true, false},
        {Copy(9, 20, 30), false, true},
        {Copy(11, 19, 30), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cloud.clearCount << "/" << c.cloud.correctAnswerCount << "/"
                                          << c.cloud.totalScore);
        EXPECT_EQ(CloudAhead(local, c.cloud), c.cloudAhead);
        EXPECT_EQ(LocalAhead(local, c.cloud), c.localAhead);
        // For a readable copy the question follows the cloud side alone: 11/19/30 still asks
        // although the local side is ahead too, and 9/20/30 does not.
        EXPECT_EQ(BackupAsksFirst(c.cloud, local), c.cloudAhead);
    }
    EXPECT_TRUE(BackupAsksFirst(Refused(), local)) << "an unreadable copy is replaced only after the question";
}

TEST(CloudChoices, TheFirstStartOffersACopyOnlyToANewSignedInPlayer) {
    // The one set of facts that gets an offer. Each refused row below departs from this passing
    // pair in one respect, so a failing row points to the condition that broke.
    const FirstStartFacts fresh{true, false, false, 0};
    EXPECT_TRUE(OffersFirstStartCopy(fresh, Copy(3, 4, 5)));
    CloudPreview undated = Copy(3, 4, 5);
    undated.savedDate.clear();
    const struct {
        const char* what;
        FirstStartFacts facts;
        CloudPreview preview;
    } refused[] = {
        {"signed out", {false, false, false, 0}, Copy(3, 4, 5)},
        {"offered before", {true, true, false, 0}, Copy(3, 4, 5)},
        {"backed up before", {true, false, true, 0}, Copy(3, 4, 5)},
        {"local progress", {true, false, false, 1}, Copy(3, 4, 5)},
        {"an empty slot", fresh, Empty()},
        {"a failed read", fresh, Failed(Copy(3, 4, 5))},
        {"a copy without a backup date", fresh, undated},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(OffersFirstStartCopy(c.facts, c.preview));
    }
}

}  // namespace
}  // namespace zanbel::testing
