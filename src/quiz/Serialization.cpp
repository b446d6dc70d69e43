/*
 * Writes and reads the JSON form of the two seen-quiz maps. ToJson copies the map into the key and
 * value lists and prints them; FromJson fills the lists from text and then rebuilds the map.
 * Overloads of WriteValue and ReadValue supply the field names for each record type. One bad item
 * rejects the whole text, so no half-read record comes back.
 */
#include "quiz/Serialization.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "quiz/SeenQuizzesBasedNumber.h"
#include "quiz/SeenQuizzesLegacy.h"

namespace zanbel {
namespace {

using Json = nlohmann::json;
// Keeps fields in the order they are set, which is the stored order.
using OrderedJson = nlohmann::ordered_json;

// Accepts whole numbers that fit 32 bits and refuses the rest, so 4294967297 fails instead of
// being cut down to 1. A number written as 2.0 is a float and fails too.
bool ReadInt(const Json& j, std::int32_t& out) {
    // Must come first: is_number_integer is also true for unsigned values, and one above the int64
    // range would change when read as int64.
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return false;
}

// A field that is absent keeps its default; one of another type makes the record unreadable.
bool ReadIntField(const Json& object, const char* name, std::int32_t& out) {
    auto it = object.find(name);
    return it == object.end() || ReadInt(*it, out);
}

bool ReadBoolField(const Json& object, const char* name, bool& out) {
    auto it = object.find(name);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

// These names are the stored format. Renaming one here or in ReadValue makes saved fields look
// absent, and they would silently read as defaults.
void WriteValue(OrderedJson& out, const SeenQuizzesBasedNumber::SeenQuiz& v) {
    out["quizNumber"] = v.quizNumber;
    out["correctLastTime"] = v.correctLastTime;
}

void WriteValue(OrderedJson& out, const SeenQuizzesLegacy::SeenQuiz& v) {
    out["quizIndex"] = v.quizIndex;
    out["correctLastTime"] = v.correctLastTime;
}

bool ReadValue(const Json& j, SeenQuizzesBasedNumber::SeenQuiz& v) {
    return j.is_object() && ReadIntField(j, "quizNumber", v.quizNumber) &&
           ReadBoolField(j, "correctLastTime", v.correctLastTime);
}

bool ReadValue(const Json& j, SeenQuizzesLegacy::SeenQuiz& v) {
    return j.is_object() && ReadIntField(j, "quizIndex", v.quizIndex) &&
           ReadBoolField(j, "correctLastTime", v.correctLastTime);
}

}  // namespace

template <class TKey, class TValue>
std::string Serialization<TKey, TValue>::ToJson() {
    // Refills both lists from the map, so edits made directly to keys or values are lost here.
    OnBeforeSerialize();
    OrderedJson root = OrderedJson::object();
    // The reference points into root, and adding "values" below may move root's fields, so the
    // keys have to be finished before that.
    OrderedJson& k = root["keys"] = OrderedJson::array();
    for (const TKey& key : keys) k.push_back(key);
    OrderedJson& v = root["values"] = OrderedJson::array();
    for (const TValue& value : values) {
        OrderedJson item = OrderedJson::object();
        WriteValue(item, value);
        v.push_back(std::move(item));
    }
    return root.dump();
}

template <class TKey, class TValue>
std::optional<Serialization<TKey, TValue>> Serialization<TKey, TValue>::FromJson(std::string_view json) {
    // With exceptions off, a syntax error comes back as a discarded value, tested on the next
    // line.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;

    Serialization s;
    if (auto it = root.find("keys"); it != root.end()) {
        if (!it->is_array()) return std::nullopt;
        s.keys.reserve(it->size());
        for (const Json& item : *it) {
            TKey key{};
            if (!ReadInt(item, key)) return std::nullopt;
            s.keys.push_back(key);
        }
    }
    if (auto it = root.find("values"); it != root.end()) {
        if (!it->is_array()) return std::nullopt;
        s.values.reserve(it->size());
        for (const Json& item : *it) {
            TValue value{};
            if (!ReadValue(item, value)) return std::nullopt;
            s.values.push_back(value);
        }
    }
    // Pairs the lists by position: three keys with two values give two entries. Without this call
    // ToDictionary would return an empty map.
    s.OnAfterDeserialize();
    return s;
}

// The template bodies live in this source file, so other sources can link only against the
// instantiations listed here. A further value type needs its own line plus WriteValue and
// ReadValue overloads.
template class Serialization<std::int32_t, SeenQuizzesBasedNumber::SeenQuiz>;
template class Serialization<std::int32_t, SeenQuizzesLegacy::SeenQuiz>;

}  // namespace zanbel
