#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/PersistentStore.h"
#include "result/AchievementRankClamp.h"

namespace zanbel {

// The backup text that a cloud backup commits and a restore reads, on this
// device or another install. Its layout is fixed, so installs of every version
// read each other's copies:
//
//   general keys | achievement keys | progress values
//
// each section's elements joined by "^", each element "KEY~VALUE", the keys in
// the order of SaveDataKey::All, AchievementSaveDataKey::All and
// AchievementValueSaveData::All. The first section writes only the keys the
// store holds, but keeps one "^" per table key after its first entry, so a
// missing key leaves an empty element; the other two sections write every key.
// Values are not escaped: a "~", "^" or "|" inside a value breaks the text,
// which the reader then refuses as a whole; so does a value its key's rule
// in the key tables does not take (SaveDataKey::Table, AchievementSaveDataKey::Rule).
class CloudBackupText {
public:
    static constexpr std::size_t GeneralCount = 34;
    static constexpr std::size_t AchievementCount = 88;
    static constexpr std::size_t ProgressCount = 18;

    // A first-section key written with another text than the store holds
    // (a backup carries its own new time and version).
    struct Replacement {
        std::string_view key;
        std::string_view value;
    };
    // The text of the store as it is now, with the replacements.
    static std::string Build(const engine::PersistentStore& store, std::span<const Replacement> replace = {});

    // The shortest text that reads back as exactly the same float, with "."
    // whatever the locale ("583", "0.5", "249.85715").
    static std::string FloatText(float value);

    // One element of a checked text; absent for an empty element of the first
    // section (a key the backing store did not hold).
    struct Element {
        std::string_view key;
        std::string value;
    };
    // A whole text, checked: every element in place, nothing applied yet.
    struct Staged {
        std::vector<std::optional<Element>> general;
        std::vector<Element> achievement;
        std::vector<Element> progress;
        // The value of a first-section key, when the text carries it.
        const std::string* General(std::string_view key) const;
    };

    // Reads the whole text and checks it as a whole: valid UTF-8; three
    // sections; 34, 88 and 18 elements; every key at its place in its table;
    // empty elements only in the first section and never its first; one "~"
    // and a non-empty value everywhere else; integers within 32 bits; every
    // value of the first two sections within its key's rule; progress
    // values finite floats. None (and the reason in `why`, which quotes no
    // value) when any of it fails, so a damaged or cut text is never half
    // applied. A backup checks its own text with it before it commits.
    static std::optional<Staged> Parse(std::string_view text, std::string* why = nullptr);

    // What a restore changed, so a restore whose save failed can be undone in
    // memory and nothing of it reaches the disk by a later save.
    using Undo = std::vector<std::pair<std::string, std::optional<engine::PersistentStore::Value>>>;

    // The ranks this install ships and the value of a full gauge.
    using ShippedRanks = AchievementRankClamp::ShippedRanks;
    // The start-up's rank check on the stored keys (AchievementRankClamp),
    // with `undo` remembering what it changed.
    static bool ClampRank(engine::PersistentStore& store, const ShippedRanks& ranks, Undo* undo = nullptr);

    // Writes a checked text into the store (no save). "Version" is never
    // written; "SeenQuizFormatVersion" stays text; other values of the first
    // two sections that read as whole numbers become integers, the rest
    // text; progress values become floats. Keys the text lacks keep their
    // values. A highest rank ("AchievementMaxNumber") above the shipped ranks
    // is brought back by ClampRank. Otherwise, when the text's highest rank
    // differs from the store's, the gallery states of the old rank would
    // uncover pieces of the new rank's picture, so they are all set back to
    // "false".
    static Undo Apply(const Staged& staged, engine::PersistentStore& store,
                      const ShippedRanks& ranks = ShippedRanks::Default());
    // Puts back what the undo list remembers (the first entry of a key wins).
    static void Revert(const Undo& undo, engine::PersistentStore& store);
    // Adds what a key holds now to the list.
    static void Remember(Undo& undo, const engine::PersistentStore& store, std::string_view key);

    static bool IsValidUtf8(std::string_view text);
};

}  // namespace zanbel
