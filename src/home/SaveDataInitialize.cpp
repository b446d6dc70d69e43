/*
 * Fills gaps in the store with starting values: each write is guarded by a key check, so repeated
 * runs change nothing. A store holding TotalScore 120 but no SEFlg keeps the 120 and gains SEFlg
 * 1.
 */
#include "home/SaveDataInitialize.h"

#include "engine/scene/Application.h"
#include "engine/storage/PersistentStore.h"
#include "common/SaveDataKey.h"

namespace zanbel {
namespace {

void SetIntIfMissing(engine::PersistentStore& store, std::string_view key, std::int32_t value) {
    if (!store.HasKey(key)) store.SetInt(key, value);
}

void SetTextIfMissing(engine::PersistentStore& store, std::string_view key, std::string_view value) {
    if (!store.HasKey(key)) store.SetString(key, value);
}

}  // namespace

void SaveDataInitialize::SaveDataInitialized(engine::PersistentStore& store, std::string_view versionText) {
    SetIntIfMissing(store, SaveDataKey::TotalScore, 0);
    SetIntIfMissing(store, SaveDataKey::TotalCorrectAnswer, 0);
    SetIntIfMissing(store, SaveDataKey::TotalClear, 0);
    SetTextIfMissing(store, SaveDataKey::SeenQuizJson, "{}");
    // An existing version text stays, even when versionText differs, until the key is deleted.
    SetTextIfMissing(store, SaveDataKey::Version, versionText);
    SetIntIfMissing(store, SaveDataKey::PocessingNumberOfItem0, defaultItemCount);
    SetIntIfMissing(store, SaveDataKey::PocessingNumberOfItem1, defaultItemCount);
    SetIntIfMissing(store, SaveDataKey::PocessingNumberOfItem2, defaultItemCount);
    // An empty text makes the key exist without a date.
    SetTextIfMissing(store, SaveDataKey::ItemGetDateByMovieButton, "");
    SetTextIfMissing(store, SaveDataKey::ItemGetDateBySNSShare, "");
    SetIntIfMissing(store, SaveDataKey::BGMFlg, 1);
    SetIntIfMissing(store, SaveDataKey::SEFlg, 1);
}

// Only gathers the store and version text; the other overload does the work.
void SaveDataInitialize::SaveDataInitialized(engine::Application& app) {
    SaveDataInitialized(app.Store(), app.VersionText());
}

}  // namespace zanbel
