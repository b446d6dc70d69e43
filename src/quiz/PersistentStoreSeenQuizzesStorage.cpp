#include "quiz/PersistentStoreSeenQuizzesStorage.h"

#include "engine/scene/Application.h"

namespace zanbel {

engine::PersistentStore* PersistentStoreSeenQuizzesStorage::Store() const {
    if (store_) return store_;
    engine::Application* app = engine::Application::Current();
    return app ? &app->Store() : nullptr;
}

bool PersistentStoreSeenQuizzesStorage::HasKey(std::string_view key) const {
    engine::PersistentStore* s = Store();
    return s && s->HasKey(key);
}

void PersistentStoreSeenQuizzesStorage::SetString(std::string_view key, std::string_view value) {
    if (engine::PersistentStore* s = Store()) s->SetString(key, value);
}

std::string PersistentStoreSeenQuizzesStorage::GetString(std::string_view key) const {
    engine::PersistentStore* s = Store();
    return s ? s->GetString(key) : std::string();
}

void PersistentStoreSeenQuizzesStorage::DeleteKey(std::string_view key) {
    if (engine::PersistentStore* s = Store()) s->DeleteKey(key);
}

}  // namespace zanbel
