/*
 * Fixes at compile time which general keys the persistent store has and what a value of each may
 * be. All lists the key constants in one order, and Table repeats that order with a KeyRule beside
 * each key. TableFollowsAll compares the two lists, and the static_assert under the struct turns a
 * mismatch into a build error. A new key therefore needs a constant, a place in All, a row at the
 * same place in Table and both array sizes raised by one.
 */
#pragma once
#include <array>
#include <string_view>

#include "common/DateText.h"
#include "common/KeyRule.h"
#include "common/TextLimits.h"

namespace zanbel {

// The general keys of the persistent store. Each constant's text equals its
// name, misspellings included: the texts are the stored format. The order of
// All is the declaration order, which the cloud backup walks.
struct SaveDataKey {
    // The quoted text is what names the value in the store: changing it, even to mend a spelling,
    // would leave values stored under the old text unread.
    static constexpr std::string_view Version = "Version";
    static constexpr std::string_view SavedVersion = "SavedVersion";
    static constexpr std::string_view LoadedVersion = "LoadedVersion";
    static constexpr std::string_view TotalScore = "TotalScore";
    static constexpr std::string_view TotalCorrectAnswer = "TotalCorrectAnswer";
    static constexpr std::string_view TotalClear = "TotalClear";
    // BGMFlg and SEFlg are integers limited to 0 and 1 by their rows in Table: "1" passes, "2" and
    // "true" are refused.
    static constexpr std::string_view BGMFlg = "BGMFlg";
    static constexpr std::string_view SEFlg = "SEFlg";
    static constexpr std::string_view HumanTitle = "HumanTitle";
    static constexpr std::string_view WomanTitle = "WomanTitle";
    static constexpr std::string_view MonsterTitle = "MonsterTitle";
    static constexpr std::string_view MonkTitle = "MonkTitle";
    // An integer among text keys: the four titles before it are held to TextLimits::TitleChars,
    // this one to 0 to 3, so "3" passes and "4" is refused.
    static constexpr std::string_view TitleNameValue = "TitleNameValue";
    static constexpr std::string_view SeenQuizJson = "SeenQuizJson";
    static constexpr std::string_view SeenQuizFormatVersion = "SeenQuizFormatVersion";
    // The three ItemGetDate keys are limited to the 10 characters of a day. Their rule checks
    // length and control characters, not the date form, so a text that passes need not be a date.
    static constexpr std::string_view ItemGetDateByMovieButton = "ItemGetDateByMovieButton";
    static constexpr std::string_view ItemGetDateBySNSShare = "ItemGetDateBySNSShare";
    static constexpr std::string_view ItemGetDateByPremium = "ItemGetDateByPremium";
    // For each item 0 to 5 the two keys stand side by side, both with a counter rule of 0 to
    // 2147483647, so "-1" is refused.
    static constexpr std::string_view PocessingNumberOfItem0 = "PocessingNumberOfItem0";
    static constexpr std::string_view RemainingPlayNumberOfItem0 = "RemainingPlayNumberOfItem0";
    static constexpr std::string_view PocessingNumberOfItem1 = "PocessingNumberOfItem1";
    static constexpr std::string_view RemainingPlayNumberOfItem1 = "RemainingPlayNumberOfItem1";
    static constexpr std::string_view PocessingNumberOfItem2 = "PocessingNumberOfItem2";
    static constexpr std::string_view RemainingPlayNumberOfItem2 = "RemainingPlayNumberOfItem2";
    static constexpr std::string_view PocessingNumberOfItem3 = "PocessingNumberOfItem3";
    static constexpr std::string_view RemainingPlayNumberOfItem3 = "RemainingPlayNumberOfItem3";
    static constexpr std::string_view PocessingNumberOfItem4 = "PocessingNumberOfItem4";
    static constexpr std::string_view RemainingPlayNumberOfItem4 = "RemainingPlayNumberOfItem4";
    static constexpr std::string_view PocessingNumberOfItem5 = "PocessingNumberOfItem5";
    static constexpr std::string_view RemainingPlayNumberOfItem5 = "RemainingPlayNumberOfItem5";
    static constexpr std::string_view CloudSavedDate = "CloudSavedDate";
    static constexpr std::string_view CloudLoadedDate = "CloudLoadedDate";
    static constexpr std::string_view Init = "Init";
    static constexpr std::string_view TitleText = "TitleText";

    // The size is written out, so it must equal the number of names: one name more does not
    // compile, one fewer leaves an empty view at the end.
    static constexpr std::array<std::string_view, 34> All = {
        Version, SavedVersion, LoadedVersion, TotalScore, TotalCorrectAnswer, TotalClear, BGMFlg, SEFlg,
        HumanTitle, WomanTitle, MonsterTitle, MonkTitle, TitleNameValue, SeenQuizJson, SeenQuizFormatVersion,
        ItemGetDateByMovieButton, ItemGetDateBySNSShare, ItemGetDateByPremium,
        PocessingNumberOfItem0, RemainingPlayNumberOfItem0, PocessingNumberOfItem1, RemainingPlayNumberOfItem1,
        PocessingNumberOfItem2, RemainingPlayNumberOfItem2, PocessingNumberOfItem3, RemainingPlayNumberOfItem3,
        PocessingNumberOfItem4, RemainingPlayNumberOfItem4, PocessingNumberOfItem5, RemainingPlayNumberOfItem5,
        CloudSavedDate, CloudLoadedDate, Init, TitleText};

    // What each key may hold, in the order of All.
    struct Entry {
        std::string_view key;
        KeyRule rule;
    };
    // Rows are paired with All by index alone. A row moved or left out shifts its neighbours, and
    // TableFollowsAll then stops at the first differing key.
    static constexpr std::array<Entry, 34> Table = {{
        {Version, KeyRule::Text(TextLimits::VersionChars)},
        {SavedVersion, KeyRule::Text(TextLimits::VersionChars)},
        {LoadedVersion, KeyRule::Text(TextLimits::VersionChars)},
        {TotalScore, KeyRule::Counter()},
        {TotalCorrectAnswer, KeyRule::Counter()},
        {TotalClear, KeyRule::Counter()},
        {BGMFlg, KeyRule::Flag()},
        {SEFlg, KeyRule::Flag()},
        {HumanTitle, KeyRule::Text(TextLimits::TitleChars)},
        {WomanTitle, KeyRule::Text(TextLimits::TitleChars)},
        {MonsterTitle, KeyRule::Text(TextLimits::TitleChars)},
        {MonkTitle, KeyRule::Text(TextLimits::TitleChars)},
        {TitleNameValue, KeyRule::Range(0, 3)},  // an option of the four title families
        {SeenQuizJson, KeyRule::Text(TextLimits::SeenQuizJsonChars)},
        {SeenQuizFormatVersion, KeyRule::Text(TextLimits::MarkerChars)},
        {ItemGetDateByMovieButton, KeyRule::Text(DateText::DayLength)},
        {ItemGetDateBySNSShare, KeyRule::Text(DateText::DayLength)},
        {ItemGetDateByPremium, KeyRule::Text(DateText::DayLength)},
        {PocessingNumberOfItem0, KeyRule::Counter()},
        {RemainingPlayNumberOfItem0, KeyRule::Counter()},
        {PocessingNumberOfItem1, KeyRule::Counter()},
        {RemainingPlayNumberOfItem1, KeyRule::Counter()},
        {PocessingNumberOfItem2, KeyRule::Counter()},
        {RemainingPlayNumberOfItem2, KeyRule::Counter()},
        {PocessingNumberOfItem3, KeyRule::Counter()},
        {RemainingPlayNumberOfItem3, KeyRule::Counter()},
        {PocessingNumberOfItem4, KeyRule::Counter()},
        {RemainingPlayNumberOfItem4, KeyRule::Counter()},
        {PocessingNumberOfItem5, KeyRule::Counter()},
        {RemainingPlayNumberOfItem5, KeyRule::Counter()},
        {CloudSavedDate, KeyRule::Text(DateText::StampLength)},
        {CloudLoadedDate, KeyRule::Text(DateText::StampLength)},
        {Init, KeyRule::Flag()},
        {TitleText, KeyRule::Text(TextLimits::TitleChars)},
    }};

    // Only the keys are compared; the rule beside a key is not checked here. The loop indexes
    // Table by All's size, so both arrays need the same length.
    static constexpr bool TableFollowsAll() {
        for (std::size_t i = 0; i < All.size(); ++i)
            if (Table[i].key != All[i]) return false;
        return true;
    }
};
// Stands outside the struct because a member function cannot be evaluated at compile time until
// its class is complete.
static_assert(SaveDataKey::TableFollowsAll());

}  // namespace zanbel
