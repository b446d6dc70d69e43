#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "quiz/OrderedMap.h"

namespace zanbel {

// The stored form of a map: two parallel lists, `keys` and `values`, the
// value at position i belonging to the key at position i. `target` is the
// map itself and is not part of the stored form.
//
// The JSON is written with no white space and the fields in the order
// keys, values; ToJson and FromJson exist for the value types whose fields
// Serialization.cpp knows (the two seen-quiz records).
template <class TKey, class TValue>
class Serialization {
public:
    using Map = OrderedMap<TKey, TValue>;

    Serialization() = default;
    explicit Serialization(Map map) : target(std::move(map)) {}

    const Map& ToDictionary() const { return target; }

    // Copies the map into the two lists, in the map's order.
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        keys.reserve(target.Size());
        values.reserve(target.Size());
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
    }

    // Builds the map from the first K pairs, K being the shorter list's
    // length. A key given twice keeps its first place and takes the later value.
    void OnAfterDeserialize() {
        target.Clear();
        const std::size_t n = std::min(keys.size(), values.size());
        target.Reserve(n);
        for (std::size_t i = 0; i < n; ++i) target.Set(keys[i], values[i]);
    }

    // OnBeforeSerialize, then the JSON text.
    std::string ToJson();
    // The record read from JSON, then OnAfterDeserialize; none when the text
    // is not JSON, is not an object, or has a field of the wrong type. Missing
    // fields read as empty lists (and as defaults inside a value).
    static std::optional<Serialization> FromJson(std::string_view json);

    std::vector<TKey> keys;
    std::vector<TValue> values;

private:
    Map target;
};

}  // namespace zanbel
