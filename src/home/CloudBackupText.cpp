/*
 * Converts the saved game to one line of backup text and back. Build writes three sections of
 * KEY~VALUE elements in the fixed order of the key tables. Parse checks a whole text against those
 * tables and returns a Staged copy without touching any store, so a bad text is refused before
 * anything is written. Apply then writes the staged values and returns an Undo list, which Revert
 * plays backwards to put the former values back.
 */
#include "home/CloudBackupText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <span>
#include <system_error>

#include "common/KeyRule.h"
#include "common/SaveDataKey.h"
#include "engine/ui/Utf8.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"
#include "result/IllustrationSaveData.h"

namespace zanbel {
namespace {

using engine::PersistentStore;

// Nothing escapes these three characters, so no key or value may contain one: Split would cut the
// value at a bar or caret, and ReadElement refuses a second tilde.
constexpr char SectionSeparator = '|';
constexpr char ElementSeparator = '^';
constexpr char KeyValueSeparator = '~';

// The value of a key of the first two sections: its text when it holds a
// non-empty text, else its integer ("0" when it is missing).
void AppendWhole(std::string& out, const PersistentStore& store, std::string_view key) {
    out.append(key);
    out.push_back(KeyValueSeparator);
    std::string text = store.GetString(key);
    if (!text.empty())
        out += text;
    else
        out += std::to_string(store.GetInt(key));
}

// Empty parts are kept, so n separators give n + 1 parts: "a^^b" yields "a", "" and "b", and an
// empty text yields one empty part. The parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// Returns false in every case, so a check can report and leave in one statement; why may be null
// when the caller wants no reason.
bool Fail(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return false;
}

// One "KEY~VALUE" element at position `index` of a section whose table is
// `keys`, its value held to the key's rule (none for the progress values,
// which are read as floats).
bool ReadElement(std::string_view element, std::span<const std::string_view> keys, std::size_t index,
                 const char* section, const std::optional<KeyRule>& rule, CloudBackupText::Element& out,
                 std::string* why) {
    // Positions are counted from 1 in the messages, and out is written only after every check has
    // passed.
    const std::string where = std::string(section) + " element " + std::to_string(index + 1);
    const std::size_t tilde = element.find(KeyValueSeparator);
    if (tilde == std::string_view::npos || element.find(KeyValueSeparator, tilde + 1) != std::string_view::npos)
        return Fail(why, where + " does not hold exactly one \"~\"");
    const std::string_view key = element.substr(0, tilde);
    const std::string_view value = element.substr(tilde + 1);
    if (key != keys[index])
        return Fail(why, where + " is not \"" + std::string(keys[index]) + "\"");  // quotes none of the text
    if (value.empty()) return Fail(why, where + " (" + std::string(key) + ") has no value");
    // Without this check a number such as 3000000000 would fail ParseInt in WriteWhole and be
    // stored as text. It applies to the progress section too, although those values are stored as
    // floats.
    if (KeyRule::LooksLikeInteger(value) && !KeyRule::ParseInt(value))
        return Fail(why, where + " (" + std::string(key) + ") is outside the 32-bit range");
    if (rule)
        if (auto wrong = rule->Check(value)) return Fail(why, where + " (" + std::string(key) + ") " + *wrong);
    // The key comes from the table and the value is copied, so neither is tied to the parsed
    // text's buffer.
    out.key = keys[index];
    out.value = std::string(value);
    return true;
}

std::optional<float> ParseFiniteFloat(std::string_view text) {
    float value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // One optional sign, as the invariant reader takes it.
    if (begin != end && *begin == '+') {
        // from_chars takes no plus sign, so it is skipped by hand. The minus check that follows is
        // needed because "+-1" would otherwise be read as -1.
        ++begin;
        if (begin != end && *begin == '-') return std::nullopt;
    }
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // The whole text must be used up, so "1.5x" is refused. from_chars also accepts "inf" and
    // "nan", which is why the result is tested for being finite.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Reads a key in the type it is stored with, so that Revert can restore the type as well as the
// value. No value means the key did not exist.
std::optional<PersistentStore::Value> CurrentValue(const PersistentStore& store, std::string_view key) {
    const auto type = store.TypeOf(key);
    if (!type) return std::nullopt;
    switch (*type) {
        case PersistentStore::Type::Int: return PersistentStore::Value(store.GetInt(key));
        case PersistentStore::Type::Float: return PersistentStore::Value(store.GetFloat(key));
        case PersistentStore::Type::Text: return PersistentStore::Value(store.GetString(key));
    }
    return std::nullopt;
}

// Sets a key, remembering what it held the first time it is touched.
class Writer {
public:
    explicit Writer(PersistentStore& store) : store_(store) {}
    // The comma fixes the order: the old value has to be recorded before the write replaces it.
    void Int(std::string_view key, std::int32_t v) { Remember(key), store_.SetInt(key, v); }
    void Float(std::string_view key, float v) { Remember(key), store_.SetFloat(key, v); }
    void Text(std::string_view key, std::string_view v) { Remember(key), store_.SetString(key, v); }
    // Moves the list out, so it is to be called once, after the last write.
    CloudBackupText::Undo Take() { return std::move(undo_); }

private:
    void Remember(std::string_view key) {
        for (const auto& [k, _] : undo_)
            if (k == key) return;
        undo_.emplace_back(std::string(key), CurrentValue(store_, key));
    }
    PersistentStore& store_;
    CloudBackupText::Undo undo_;
};

// The backup text carries no types, so the type is judged by the value's look: "12" is stored as
// an integer and "true" as text.
void WriteWhole(Writer& writer, const CloudBackupText::Element& e) {
    if (auto v = KeyRule::ParseInt(e.value))
        writer.Int(e.key, *v);
    else
        writer.Text(e.key, e.value);
}

}  // namespace

// Without a given precision to_chars writes the shortest text that reads back as the same float,
// whatever the locale: 0.5 becomes "0.5".
std::string CloudBackupText::FloatText(float value) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string CloudBackupText::Build(const PersistentStore& store, std::span<const Replacement> replace) {
    std::string out;
    out.reserve(4096 + store.GetString(SaveDataKey::SeenQuizJson).size());
    bool first = true;
    for (std::string_view key : SaveDataKey::All) {
        if (!first) out.push_back(ElementSeparator);
        const Replacement* r = nullptr;
        // The search does not stop at a match, so the last replacement for a key wins. One with an
        // empty value counts as none, and the store's own value is used.
        for (const auto& candidate : replace)
            if (candidate.key == key) r = &candidate;
        if (r && !r->value.empty()) {
            out.append(key);
            out.push_back(KeyValueSeparator);
            out.append(r->value);
        } else if (store.HasKey(key)) {
            AppendWhole(out, store, key);
        } else {
            // Once an element has been written, a missing key adds just its separator and keeps
            // its place. With A holding 1, B missing and C holding 2 the section reads "A~1^^C~2".
            continue;
        }
        first = false;
    }
    out.push_back(SectionSeparator);
    // Unlike the first section, this one and the next write an element for each key even when the
    // store lacks it, so their element counts are fixed.
    for (std::size_t i = 0; i < AchievementSaveDataKey::All.size(); ++i) {
        if (i > 0) out.push_back(ElementSeparator);
        AppendWhole(out, store, AchievementSaveDataKey::All[i]);
    }
    out.push_back(SectionSeparator);
    for (std::size_t i = 0; i < AchievementValueSaveData::All.size(); ++i) {
        const std::string_view key = AchievementValueSaveData::All[i];
        if (i > 0) out.push_back(ElementSeparator);
        out.append(key);
        out.push_back(KeyValueSeparator);
        std::string text = store.GetString(key);
        out += text.empty() ? FloatText(store.GetFloat(key)) : text;
    }
    return out;
}

// The pointer leads into this Staged object and is valid only as long as it lives; null means the
// backup had no value for the key.
const std::string* CloudBackupText::Staged::General(std::string_view key) const {
    for (const auto& e : general)
        if (e && e->key == key) return &e->value;
    return nullptr;
}

std::optional<CloudBackupText::Staged> CloudBackupText::Parse(std::string_view text, std::string* why) {
    // The loops below index the key tables by these constants, so a table that gains or loses a
    // key must fail to compile until its constant follows.
    static_assert(SaveDataKey::All.size() == GeneralCount && AchievementSaveDataKey::All.size() == AchievementCount &&
                  AchievementValueSaveData::All.size() == ProgressCount);
    if (!IsValidUtf8(text)) return Fail(why, "the text is not valid UTF-8"), std::nullopt;
    const auto sections = Split(text, SectionSeparator);
    if (sections.size() != 3)
        return Fail(why, "the text has " + std::to_string(sections.size()) + " sections, not 3"), std::nullopt;

    const auto general = Split(sections[0], ElementSeparator);
    const auto achievement = Split(sections[1], ElementSeparator);
    const auto progress = Split(sections[2], ElementSeparator);
    auto count = [&](const char* name, std::size_t have, std::size_t want) {
        return have == want ||
               Fail(why, std::string(name) + " has " + std::to_string(have) + " elements, not " + std::to_string(want));
    };
    // The counts are settled before any element is read, because the loops index the parts without
    // further checks.
    if (!count("section 1", general.size(), GeneralCount) ||
        !count("section 2", achievement.size(), AchievementCount) ||
        !count("section 3", progress.size(), ProgressCount))
        return std::nullopt;

    Staged staged;
    staged.general.resize(GeneralCount);
    if (general[0].empty()) return Fail(why, "section 1 starts with an empty element"), std::nullopt;
    for (std::size_t i = 0; i < GeneralCount; ++i) {
        // The slot stays empty and Apply passes over it, so the store keeps whatever it holds for
        // that key instead of losing it.
        if (general[i].empty()) continue;  // a key the store did not hold
        Element e;
        if (!ReadElement(general[i], SaveDataKey::All, i, "section 1", SaveDataKey::Table[i].rule, e, why))
            return std::nullopt;
        staged.general[i] = std::move(e);
    }
    staged.achievement.resize(AchievementCount);
    for (std::size_t i = 0; i < AchievementCount; ++i)
        if (!ReadElement(achievement[i], AchievementSaveDataKey::All, i, "section 2",
                         AchievementSaveDataKey::Rule(AchievementSaveDataKey::All[i]), staged.achievement[i], why))
            return std::nullopt;
    staged.progress.resize(ProgressCount);
    for (std::size_t i = 0; i < ProgressCount; ++i) {
        if (!ReadElement(progress[i], AchievementValueSaveData::All, i, "section 3", std::nullopt, staged.progress[i],
                         why))
            return std::nullopt;
        // Apply dereferences the result of this same function unchecked, which holds only because
        // each progress value has passed here.
        if (!ParseFiniteFloat(staged.progress[i].value))
            return Fail(why, "section 3 element " + std::to_string(i + 1) + " (" +
                                 std::string(staged.progress[i].key) + ") is not a finite number"),
                   std::nullopt;
    }
    return staged;
}

bool CloudBackupText::ClampRank(PersistentStore& store, const ShippedRanks& ranks, Undo* undo) {
    // The callback records what the store holds at that moment, so the old value is caught only if
    // Clamp calls it before changing the key.
    return AchievementRankClamp::Clamp(store, ranks, [&](std::string_view key) {
        if (undo) Remember(*undo, store, key);
    });
}

CloudBackupText::Undo CloudBackupText::Apply(const Staged& staged, PersistentStore& store, const ShippedRanks& ranks) {
    Writer writer(store);
    // Read before the writes below, since the comparison further down needs the rank the store had
    // before the restore.
    const std::int32_t rankBefore = store.GetInt(AchievementSaveDataKey::AchievementMaxNumber);
    for (const auto& e : staged.general) {
        // The store's own version value stays; the one in the backup is not applied.
        if (!e || e->key == SaveDataKey::Version) continue;
        if (e->key == SaveDataKey::SeenQuizFormatVersion)
            writer.Text(e->key, e->value);  // the seen-quiz reader wants the text form
        else
            WriteWhole(writer, *e);
    }
    for (const auto& e : staged.achievement) WriteWhole(writer, e);
    for (const auto& e : staged.progress) writer.Float(e.key, *ParseFiniteFloat(e.value));
    const std::int32_t rank = store.GetInt(AchievementSaveDataKey::AchievementMaxNumber);
    Undo undo = writer.Take();
    if (rank > ranks.count) {
        ClampRank(store, ranks, &undo);
    } else if (rank != rankBefore) {
        // The first writer has handed over its list, so a second one records these writes. A rank
        // above ranks.count goes to the clamp instead, and an unchanged rank leaves the
        // illustration flags as they are.
        Writer after(store);
        for (std::string_view key : IllustrationSaveData::All) after.Text(key, "false");
        for (auto& entry : after.Take()) undo.push_back(std::move(entry));
    }
    return undo;
}

// Does not look for an earlier entry as Writer does. A repeated key does no harm, because Revert
// handles the oldest entry last.
void CloudBackupText::Remember(Undo& undo, const PersistentStore& store, std::string_view key) {
    undo.emplace_back(std::string(key), CurrentValue(store, key));
}

void CloudBackupText::Revert(const Undo& undo, PersistentStore& store) {
    // Runs from the newest entry to the oldest: if a key was recorded as 5 and later as 9, it is
    // set to 9 and then to 5, its value before the first write.
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
        const auto& [key, value] = *it;
        if (!value) {
            store.DeleteKey(key);
            continue;
        }
        if (const auto* i = std::get_if<std::int32_t>(&*value))
            store.SetInt(key, *i);
        else if (const auto* f = std::get_if<float>(&*value))
            store.SetFloat(key, *f);
        else
            store.SetString(key, std::get<std::string>(*value));
    }
}

bool CloudBackupText::IsValidUtf8(std::string_view text) { return engine::Utf8::IsValid(text); }

}  // namespace zanbel
