/*
 * Follows the record of answered questions from play to store and back. The bank loads it in Read,
 * changes it in memory through AddSeenQuizList, and writes it only in SaveSeenQuizzes, except that
 * Read stores a converted earlier record at once. Current records are keyed by quiz number and
 * carry version 2; earlier ones are keyed by row index and are translated through an
 * IQuizNumberResolver. The tests compare exact stored text, so key order and number form count as
 * part of the format.
 */
#include <gtest/gtest.h>

#include <map>

#include "QuizRows.h"
#include "common/SaveDataKey.h"
#include "quiz/AlwaysSeenQuizzes.h"
#include "quiz/PersistentStoreSeenQuizzesStorage.h"
#include "quiz/QuizErrors.h"
#include "quiz/SeenQuizzesBasedNumber.h"
#include "quiz/SeenQuizzesLegacy.h"
#include "quiz/SeenQuizzesLegacyConverter.h"
#include "quiz/Serialization.h"

using namespace zanbel;
using namespace zanbel::testing;

namespace {

constexpr std::string_view JsonKey = SaveDataKey::SeenQuizJson;
constexpr std::string_view VersionKey = SaveDataKey::SeenQuizFormatVersion;

// Row i holds the quiz number numbers[i].
std::vector<QuizLine> Numbered(const std::vector<std::string>& numbers) {
    // Numbers are passed as text so that a test can also give one that does not parse, such as
    // 12a.
    std::vector<QuizLine> lines;
    for (const std::string& n : numbers) lines.push_back({.number = n});
    return lines;
}

// Every key of the store with its value as text, to see that nothing else changed.
std::map<std::string, std::string> Dump(const engine::PersistentStore& store) {
    // The type prefix keeps the integer 2 and the text 2 apart, and the sorted map makes two dumps
    // comparable whatever order the store lists its keys in.
    std::map<std::string, std::string> out;
    for (const std::string& key : store.Keys()) {
        // The key comes from the store's own list, so it has a type to dereference.
        switch (*store.TypeOf(key)) {
            case engine::PersistentStore::Type::Int: out[key] = "i:" + std::to_string(store.GetInt(key)); break;
            case engine::PersistentStore::Type::Float: out[key] = "f:" + std::to_string(store.GetFloat(key)); break;
            case engine::PersistentStore::Type::Text: out[key] = "t:" + store.GetString(key); break;
        }
    }
    return out;
}

// Answers the rows in this order as the play does: point, record, move on.
void Answer(BankWorld& w, const std::vector<std::pair<int, bool>>& answers) {
    for (auto [row, correct] : answers) {
        // AddSeenQuizList records for the current row, so the position must be set first. A failed
        // assertion leaves only this helper; the calling test goes on.
        ASSERT_TRUE(w.PointAt(row));
        w.bank.AddSeenQuizList(correct);
        w.bank.AddQuizIndex();
    }
}

// Replaces the bank in converter tests with a fixed table from row index to quiz number. The two
// ways a lookup can fail throw different errors, so a test can tell which one the converter kept.
struct FixedResolver : IQuizNumberResolver {
    std::map<int, int> numbers;
    std::int32_t ResolveQuizNumber(std::int32_t quizIndex) const override {
        auto it = numbers.find(quizIndex);
        if (it == numbers.end()) throw ArgumentOutOfRangeError("quizIndex");
        // A negative entry marks a row that exists but has no usable number.
        if (it->second < 0) throw FormatError("quiz index " + std::to_string(quizIndex) + " has invalid quiz number: x");
        return it->second;
    }
};

}  // namespace

TEST(SeenQuizRecord, APlayIsStoredInTheExactFormWithTheVersion) {
    BankWorld w;
    ASSERT_EQ(w.Read(Numbered({"5", "8", "3"})), 3);
    EXPECT_FALSE(w.world.Store().HasKey(JsonKey));  // no record yet, and Read wrote none
    Answer(w, {{1, true}, {2, false}});
    w.bank.SaveSeenQuizzes();
    // Rows 1 and 2 hold numbers 8 and 3, and the keys follow the order of answering.
    EXPECT_EQ(w.world.Store().GetString(JsonKey),
              R"({"keys":[8,3],"values":[{"quizNumber":8,"correctLastTime":true},{"quizNumber":3,"correctLastTime":false}]})");
    EXPECT_EQ(w.world.Store().GetString(VersionKey), "2");
    // The version is stored as text, so reading it as an integer would look for the wrong type.
    EXPECT_EQ(w.world.Store().TypeOf(VersionKey), engine::PersistentStore::Type::Text);

    // The next play sees the record.
    ASSERT_EQ(w.bank.Read(), 3);
    // Row 0 was not answered, and an unseen question also reports that it was not correct last
    // time.
    struct Case {
        int row;
        bool seen, correct;
    } cases[] = {{0, false, false}, {1, true, true}, {2, true, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(w.PointAt(c.row));
        EXPECT_EQ(w.bank.IsSeenQuiz(), c.seen) << c.row;
        EXPECT_EQ(w.bank.IsLastTimeCorrect(), c.correct) << c.row;
    }
}

TEST(SeenQuizRecord, AQuestionAnsweredAgainKeepsItsPlaceAndTakesTheNewResult) {
    BankWorld w;
    ASSERT_EQ(w.Read(Numbered({"40", "41"})), 2);
    // Row 0 is answered correctly, then wrongly. Its entry stays in front of 41 with the later
    // result, unlike in SeenQuizzesLegacy, where a repeated entry moves to the end.
    Answer(w, {{0, true}, {1, true}, {0, false}});
    w.bank.SaveSeenQuizzes();
    EXPECT_EQ(w.world.Store().GetString(JsonKey),
              R"({"keys":[40,41],"values":[{"quizNumber":40,"correctLastTime":false},{"quizNumber":41,"correctLastTime":true}]})");
}

TEST(SeenQuizRecord, AnAbandonedPlayWritesNothing) {
    BankWorld w;
    const std::string stored = R"({"keys":[7],"values":[{"quizNumber":7,"correctLastTime":true}]})";
    w.world.Store().SetString(JsonKey, stored);
    w.world.Store().SetString(VersionKey, "2");
    ASSERT_EQ(w.Read(Numbered({"7", "8"})), 2);
    // Taken after Read, so the comparison covers only what the answers and ClearSeenQuiz do.
    const auto before = Dump(w.world.Store());
    Answer(w, {{0, false}, {1, true}});
    w.bank.ClearSeenQuiz();
    EXPECT_EQ(Dump(w.world.Store()), before);
    ASSERT_TRUE(w.PointAt(0));
    // ClearSeenQuiz drops the entry loaded from the store as well as the answers of this play, so
    // the bank knows nothing until the next Read.
    EXPECT_FALSE(w.bank.IsSeenQuiz());  // forgotten in memory too

    ASSERT_EQ(w.bank.Read(), 2);  // the next play starts from the last saved record
    ASSERT_TRUE(w.PointAt(0));
    EXPECT_TRUE(w.bank.IsLastTimeCorrect());
    ASSERT_TRUE(w.PointAt(1));
    EXPECT_FALSE(w.bank.IsSeenQuiz());
}

TEST(SeenQuizRecord, AnEarlierRecordIsConvertedByRowAndStoredAtOnce) {
    // Keys here are row indexes. In the six-row file below, rows 0 and 5 carry the numbers 7 and
    // 9, which gives the converted text.
    const std::string legacy =
        R"({"keys":[0,5],"values":[{"quizIndex":0,"correctLastTime":true},{"quizIndex":5,"correctLastTime":false}]})";
    const std::string legacyWithGone =
        R"({"keys":[0,99,5],"values":[{"quizIndex":0,"correctLastTime":true},{"quizIndex":99,"correctLastTime":true},{"quizIndex":5,"correctLastTime":false}]})";
    const std::string converted =
        R"({"keys":[7,9],"values":[{"quizNumber":7,"correctLastTime":true},{"quizNumber":9,"correctLastTime":false}]})";
    // Only version 2 marks the current form. A missing, empty, lower, higher or non-numeric
    // version sends the text through the conversion.
    struct Case {
        const char* name;
        std::string json;
        const char* version;  // nullptr: no version key
    } cases[] = {
        {"no version", legacy, nullptr},
        {"version 3", legacy, "3"},
        {"version 1", legacy, "1"},
        {"letters", legacy, "two"},
        {"empty version", legacy, ""},
        {"a row past the end is dropped", legacyWithGone, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BankWorld w;
        w.world.Store().SetString(JsonKey, c.json);
        if (c.version) w.world.Store().SetString(VersionKey, c.version);
        // An unrelated key, to show that storing the conversion leaves the rest of the save data
        // alone.
        w.world.Store().SetInt("TotalScore", 12);
        ASSERT_EQ(w.Read(Numbered({"7", "1", "2", "3", "4", "9"})), 6);
        EXPECT_EQ(w.world.Store().GetString(JsonKey), converted);
        EXPECT_EQ(w.world.Store().GetString(VersionKey), "2");
        EXPECT_EQ(w.world.Store().GetInt("TotalScore"), 12);
        // Row 5 became number 9 with a wrong last answer, so the result moved along with the key.
        ASSERT_TRUE(w.PointAt(5));
        EXPECT_TRUE(w.bank.IsSeenQuiz());
        EXPECT_FALSE(w.bank.IsLastTimeCorrect());

        // Converted once: the next Read takes the current path and keeps the text.
        ASSERT_EQ(w.bank.Read(), 6);
        EXPECT_EQ(w.world.Store().GetString(JsonKey), converted);
    }
}

TEST(SeenQuizRecord, TheFirstStartValueIsAnEmptyEarlierRecordWrittenBackInTheCurrentForm) {
    BankWorld w;
    // An object without lists is readable and has no version, so it counts as an earlier record
    // with no entries. Empty text, in contrast, leaves the store unchanged.
    w.world.Store().SetString(JsonKey, "{}");
    ASSERT_EQ(w.Read(Numbered({"1"})), 1);
    EXPECT_EQ(w.world.Store().GetString(JsonKey), R"({"keys":[],"values":[]})");
    EXPECT_EQ(w.world.Store().GetString(VersionKey), "2");
}

TEST(SeenQuizRecord, EmptyOrUnreadableStoredTextStartsAnEmptyRecordAndTouchesNothing) {
    struct Case {
        // After the empty texts come broken syntax, a list and a null at the top level, text in
        // place of a list or a number, a fraction, and a number too large for 32 bits. One bad
        // value discards the whole record, not just its entry.
        const char* json;
        const char* version;
    } cases[] = {
        {"", nullptr},
        {"", "2"},
        {"{not json", "2"},
        {"[8,3]", "2"},
        {"null", "2"},
        {R"({"keys":"8","values":[]})", "2"},
        {R"({"keys":[8],"values":[{"quizNumber":"8","correctLastTime":true}]})", "2"},
        {R"({"keys":[8.5],"values":[{"quizNumber":8,"correctLastTime":true}]})", "2"},
        {R"({"keys":[99999999999],"values":[{"quizNumber":8,"correctLastTime":true}]})", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.json) + " / " + (c.version ? c.version : "none"));
        BankWorld w;
        w.world.Store().SetString(JsonKey, c.json);
        if (c.version) w.world.Store().SetString(VersionKey, c.version);
        w.world.Store().SetInt("BGMFlg", 0);
        // Taken before Read, because here Read itself must write nothing, not even a version key.
        const auto before = Dump(w.world.Store());
        ASSERT_EQ(w.Read(Numbered({"8", "3"})), 2);
        EXPECT_EQ(Dump(w.world.Store()), before);
        ASSERT_TRUE(w.PointAt(0));
        // Row 0 has number 8, which several of the broken texts mention, so an entry rescued from
        // them would show here.
        EXPECT_FALSE(w.bank.IsSeenQuiz());
    }
}

TEST(SeenQuizRecord, StoredTextIsReadLeniently) {
    struct Case {
        const char* json;
        // A repeated key keeps one entry with its last value, and a key without a matching value
        // is dropped: three keys and two values give two entries. A missing correctLastTime reads
        // as false. Property order, unknown properties and spaces make no difference.
        std::vector<std::pair<int, bool>> entries;  // in order
    } cases[] = {
        {"{}", {}},
        {R"({"keys":[8,8],"values":[{"quizNumber":8,"correctLastTime":true},{"quizNumber":8,"correctLastTime":false}]})",
         {{8, false}}},
        {R"({"keys":[8,3,5],"values":[{"quizNumber":8,"correctLastTime":true},{"quizNumber":3,"correctLastTime":true}]})",
         {{8, true}, {3, true}}},
        {R"({"values":[{"quizNumber":8}],"keys":[8],"extra":1})", {{8, false}}},
        {R"( { "keys" : [ 3 ] , "values" : [ { "correctLastTime" : true , "quizNumber" : 3 } ] } )", {{3, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto read = Serialization<std::int32_t, SeenQuizzesBasedNumber::SeenQuiz>::FromJson(c.json);
        ASSERT_TRUE(read.has_value());
        std::vector<std::pair<int, bool>> entries;
        // Entries are compared as a list, so their order is checked together with their content.
        for (const auto& [key, value] : read->ToDictionary()) entries.emplace_back(key, value.correctLastTime);
        EXPECT_EQ(entries, c.entries);
    }
}

TEST(SeenQuizRecord, AnEarlierRecordWrittenByTheOldClassConvertsToTheSameAnswers) {
    BankWorld w;
    ASSERT_EQ(w.Read(Numbered({"70", "71", "72"})), 3);
    // Both classes work on the same store, so the bank later finds what the old class saved.
    auto storage = std::make_shared<PersistentStoreSeenQuizzesStorage>(w.world.Store());
    SeenQuizzesLegacy old(storage);
    old.AddSeenQuiz(2, false);
    old.AddSeenQuiz(0, true);
    // The sequence 2, 0, 2 leaves the keys 0, 2, with the later result true for row 2.
    old.AddSeenQuiz(2, true);  // moves to the end
    old.SaveSeenQuizList();
    EXPECT_EQ(w.world.Store().GetString(JsonKey),
              R"({"keys":[0,2],"values":[{"quizIndex":0,"correctLastTime":true},{"quizIndex":2,"correctLastTime":true}]})");
    // The old class writes no version, and that is how the next Read recognizes its text as an
    // earlier record.
    EXPECT_FALSE(w.world.Store().HasKey(VersionKey));
    SeenQuizzesLegacy reloaded(storage);
    reloaded.LoadSeenQuizList();
    EXPECT_EQ(reloaded.SeenQuizDictionary(), old.SeenQuizDictionary());

    // Rows 0 and 2 hold the numbers 70 and 72. Row 1 was not answered and stays out.
    ASSERT_EQ(w.bank.Read(), 3);
    EXPECT_EQ(w.world.Store().GetString(JsonKey),
              R"({"keys":[70,72],"values":[{"quizNumber":70,"correctLastTime":true},{"quizNumber":72,"correctLastTime":true}]})");
}

TEST(SeenQuizRecord, ARowWithoutAValidNumberIsNeitherRecordedNorSeen) {
    BankWorld w;
    // The row with the bad number still counts as a row and can be current; it just has no key to
    // be recorded under.
    ASSERT_EQ(w.Read(Numbered({"12a", "5"})), 2);
    Answer(w, {{0, true}, {1, true}});
    // Answering row 0 raised no error, yet nothing was remembered for it even before saving.
    ASSERT_TRUE(w.PointAt(0));
    EXPECT_FALSE(w.bank.IsSeenQuiz());
    w.bank.SaveSeenQuizzes();
    EXPECT_EQ(w.world.Store().GetString(JsonKey),
              R"({"keys":[5],"values":[{"quizNumber":5,"correctLastTime":true}]})");
}

TEST(SeenQuizConverter, ResolvesEachRowSkipsTheFailuresAndLetsALaterDuplicateWin) {
    FixedResolver resolver;
    // Rows 0 and 1 share the number 7 to force a duplicate, row 2 has no valid number, and row 3
    // is absent.
    resolver.numbers = {{0, 7}, {1, 7}, {2, -1}, {4, 9}};
    SeenQuizzesLegacyConverter converter(&resolver);
    SeenQuizzesLegacy::Map legacy;
    // The insertion order 4, 0, 3, 1, 2 differs from the index order, so the results show which of
    // the two the converter follows.
    legacy.Set(4, {4, true});
    legacy.Set(0, {0, true});
    legacy.Set(3, {3, true});  // no such row
    legacy.Set(1, {1, false});
    legacy.Set(2, {2, true});  // no number
    const auto result = converter.Convert(legacy);

    std::vector<std::pair<int, bool>> entries;
    for (const auto& [number, quiz] : result.ConvertedEntries()) {
        EXPECT_EQ(quiz.quizNumber, number);
        entries.emplace_back(number, quiz.correctLastTime);
    }
    // Row 4 gives 9 first. Row 0 then puts 7 in second place with true, and row 1 changes it to
    // false without moving it.
    EXPECT_EQ(entries, (std::vector<std::pair<int, bool>>{{9, true}, {7, false}}));
    // Five entries went in, two numbers came out and two were skipped. The fifth was merged as a
    // duplicate, so the converted and skipped counts need not add up to the total.
    EXPECT_EQ(result.TotalLegacyEntries(), 5);
    EXPECT_EQ(result.ConvertedEntryCount(), 2);
    ASSERT_EQ(result.SkippedEntryCount(), 2);
    EXPECT_TRUE(result.HasFailures());
    EXPECT_EQ(result.SkippedEntries()[0].QuizIndex(), 3);
    // The skipped entry keeps the original exception, so its type can still be told after the
    // conversion.
    EXPECT_THROW(std::rethrow_exception(result.SkippedEntries()[0].Error()), ArgumentOutOfRangeError);
    EXPECT_EQ(result.SkippedEntries()[1].QuizIndex(), 2);
    EXPECT_EQ(result.SkippedEntries()[1].ErrorMessage(), "quiz index 2 has invalid quiz number: x");

    // Text that is no record counts as having nothing to convert, not as a failure.
    for (const char* text : {"", "not json", "[]"}) {
        const auto nothing = converter.ConvertFromJson(text);
        EXPECT_EQ(nothing.TotalLegacyEntries(), 0) << text;
        EXPECT_EQ(nothing.ConvertedEntryCount(), 0) << text;
        EXPECT_FALSE(nothing.HasFailures()) << text;
    }
}

TEST(SeenQuizRecord, MissingRequiredPartsAreArgumentErrorsNamingThem) {
    FixedResolver resolver;
    auto storage = std::make_shared<PersistentStoreSeenQuizzesStorage>();
    auto map = std::make_shared<const SeenQuizzesBasedNumber::Map>();
    auto list = std::make_shared<const SeenQuizzesLegacyConverter::ConversionResult::SkippedList>();
    using Result = SeenQuizzesLegacyConverter::ConversionResult;
    // Each call passes null for one argument and valid objects for the others, so the error can
    // only be about that one. The name is the parameter name the error has to carry.
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"resolver", [&] { SeenQuizzesBasedNumber(nullptr, storage); }},
        {"storage", [&] { SeenQuizzesBasedNumber(&resolver, nullptr); }},
        {"storage", [] { SeenQuizzesLegacy(nullptr); }},
        {"resolver", [&] { SeenQuizzesLegacyConverter{nullptr}; }},
        {"convertedEntries", [&] { Result(nullptr, 0, list); }},
        {"skippedEntries", [&] { Result(map, 0, nullptr); }},
    };
    for (const Case& c : cases) {
        try {
            c.make();
            // Reached only when the constructor accepted the null. An error of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "no error for " << c.name;
        } catch (const ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), c.name);
        }
    }
}

TEST(SeenQuizRecord, AnAlwaysSeenRecordCanStandInForTheRealOne) {
    BankWorld w;
    // Set before Read, which has to keep this record instead of putting the stored one in its
    // place.
    w.bank.SetSeenQuizzes(std::make_unique<AlwaysSeenQuizzes>(true));
    ASSERT_EQ(w.Read(Numbered({"1"})), 1);
    ASSERT_TRUE(w.PointAt(0));
    EXPECT_TRUE(w.bank.IsSeenQuiz());
    EXPECT_TRUE(w.bank.IsLastTimeCorrect());
    // Neither the wrong answer nor the save has any effect: the record goes on reporting a correct
    // answer, and the store gets no key.
    w.bank.AddSeenQuizList(false);
    w.bank.SaveSeenQuizzes();
    EXPECT_TRUE(w.bank.IsLastTimeCorrect());
    EXPECT_FALSE(w.world.Store().HasKey(JsonKey));
}
