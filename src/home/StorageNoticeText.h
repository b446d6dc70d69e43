#pragma once
#include <string>

#include "engine/storage/PersistentStore.h"

namespace zanbel {

// What the home screen's dialog says about a storage problem: what happened
// and what was kept.
std::string StorageNoticeText(const engine::StorageNotice& notice);

}  // namespace zanbel
