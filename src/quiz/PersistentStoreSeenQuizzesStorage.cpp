/*
 * Forwards each call to the persistent store when one was given. With a null store_, lookups
 * report missing or empty text and writes and deletions do nothing, so callers need no check.
 */
#include "quiz/PersistentStoreSeenQuizzesStorage.h"

#include "engine/storage/PersistentStore.h"

namespace zanbel {

bool PersistentStoreSeenQuizzesStorage::HasKey(std::string_view key) const { return store_ && store_->HasKey(key); }

void PersistentStoreSeenQuizzesStorage::SetString(std::string_view key, std::string_view value) {
    if (store_) store_->SetString(key, value);
}

std::string PersistentStoreSeenQuizzesStorage::GetString(std::string_view key) const {
    return store_ ? store_->GetString(key) : std::string();
}

void PersistentStoreSeenQuizzesStorage::DeleteKey(std::string_view key) {
    if (store_) store_->DeleteKey(key);
}

}  // namespace zanbel
