// The schema's migration files (server/migrations/NNNN_name.sql), compiled in at build time.
#pragma once
#include <string>
#include <vector>

namespace zs {
struct Migration {
  int version;
  std::string name;
  std::string sql;
};
const std::vector<Migration>& migrations();
}  // namespace zs
