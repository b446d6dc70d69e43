#pragma once
#include "quiz/ISeenQuizzesStorage.h"

namespace engine {
class PersistentStore;
}

namespace zanbel {

// Seen-quiz texts kept straight in the persistent store, as text values.
class PersistentStoreSeenQuizzesStorage final : public ISeenQuizzesStorage {
public:
    // Without a store (a bank outside any application) every key reads as
    // missing and writes are dropped.
    PersistentStoreSeenQuizzesStorage() = default;
    explicit PersistentStoreSeenQuizzesStorage(engine::PersistentStore& store) : store_(&store) {}

    bool HasKey(std::string_view key) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;

private:
    engine::PersistentStore* store_ = nullptr;
};

}  // namespace zanbel
