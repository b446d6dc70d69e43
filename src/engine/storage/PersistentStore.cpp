/*
 * Keeps typed values in a sorted map and, beside it, the set of keys changed since the last
 * successful save. Setters and deletions touch memory alone; Save turns the dirty keys into a
 * change list and hands it to Commit, which the derived class supplies. Save drops the dirty set
 * and the clear flag only after Commit succeeds, so a failed save can be repeated in full.
 * LoadValue fills the map without marking anything dirty.
 */
#include "engine/storage/PersistentStore.h"

#include <algorithm>
#include <utility>

namespace engine {

bool PersistentStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::optional<PersistentStore::Type> PersistentStore::TypeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The variant's alternatives stand in the order of Type, so index 1, a float, becomes
    // Type::Float. SqliteStore writes the same index into each row, so reordering them would
    // misread existing stores.
    return static_cast<Type>(it->second.index());
}

std::int32_t PersistentStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return defaultValue;
}

float PersistentStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string PersistentStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it != values_.end())
        if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void PersistentStore::Touch(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void PersistentStore::Put(std::string_view key, Value value) {
    // A key already there takes the value in place: no copy of the key is made.
    auto it = values_.lower_bound(key);
    // The lower bound is either the key itself or the place where it belongs, so an insert reuses
    // the search.
    if (it != values_.end() && it->first == key) it->second = std::move(value);
    else it = values_.emplace_hint(it, std::string(key), std::move(value));
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(it->first);
}

void PersistentStore::SetInt(std::string_view key, std::int32_t value) { Put(key, Value{value}); }

void PersistentStore::SetFloat(std::string_view key, float value) { Put(key, Value{value}); }

void PersistentStore::SetString(std::string_view key, std::string_view value) { Put(key, Value{std::string(value)}); }

void PersistentStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    Touch(key);
}

void PersistentStore::DeleteAll() {
    values_.clear();
    // The clear flag covers these keys; one set afterwards turns dirty again and is written after
    // the clearing.
    dirty_.clear();
    clearAll_ = true;
}

bool PersistentStore::Save(SaveKind kind) {
    std::vector<Change> changes;
    changes.reserve(dirty_.size());
    for (const auto& key : dirty_) {
        auto it = values_.find(key);
        // A dirty key missing from the map was deleted, and goes out without a value.
        changes.push_back({key, it == values_.end() ? std::nullopt : std::optional<Value>(it->second)});
    }
    if (!Commit(clearAll_, changes)) {
        if (FailureIsNews()) {
            // Repeated failures leave one waiting notice, not one for each attempt.
            const bool pending = std::any_of(notices_.begin(), notices_.end(), [](const StorageNotice& n) {
                return n.kind == StorageNotice::Kind::SaveFailed;
            });
            if (!pending) notices_.push_back({StorageNotice::Kind::SaveFailed, {}});
        }
        return false;
    }
    std::erase_if(notices_, [](const StorageNotice& n) { return n.kind == StorageNotice::Kind::SaveFailed; });
    // Worked out before clearAll_ is reset below; a save after DeleteAll() counts as replacing
    // even when the caller passed Ordinary.
    const bool replaced = kind == SaveKind::ReplacesData || clearAll_;
    dirty_.clear();
    clearAll_ = false;
    if (replaced)
        DataReplaced();
    else if (kind == SaveKind::EndsPlay)
        PlayEnded();
    // The clearing itself is not counted: DeleteAll() and then two new keys report 2, where
    // PendingChanges() gave 3.
    if (saveObserver_) saveObserver_(changes.size());
    return true;
}

std::vector<StorageNotice> PersistentStore::TakeNotices() { return std::exchange(notices_, {}); }

void PersistentStore::AddNotice(StorageNotice notice) { notices_.push_back(std::move(notice)); }

std::vector<PersistentStore::Change> PersistentStore::Everything() const {
    std::vector<Change> all;
    all.reserve(values_.size());
    for (const auto& [k, v] : values_) all.push_back({k, v});
    return all;
}

std::vector<std::string> PersistentStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

void PersistentStore::SetSaveObserver(std::function<void(std::size_t)> observer) {
    saveObserver_ = std::move(observer);
}

void PersistentStore::LoadValue(std::string key, Value value) { values_.insert_or_assign(std::move(key), std::move(value)); }

}  // namespace engine
