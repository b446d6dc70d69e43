// The server's settings: defaults, then a JSON file (ZANBEL_CONFIG_FILE or --config), then the environment.
// Database and Redis addresses can hold passwords, so they never come from the command line.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "http.h"

namespace zs {

struct BoardRule {
  long long maxRisePerPost = 500;     // one play's most
  long long maxRisePerMinute = 300;   // sustained earning ceiling
  long long firstPostCeiling = 2147483647;
  long long epoch = 1767225600;       // 2026-01-01T00:00:00Z: start of the tie-break clock
};

struct Limits {
  double addressRate = 50, addressBurst = 100;   // requests per second per address
  double tokenRate = 20, tokenBurst = 40;        // requests per second per token
  double accountsPerHour = 10, accountsBurst = 10;
  int transferFailuresPerMinute = 5;
  int playsPerHour = 60;
};

struct Config {
  std::string database = "postgresql:///zanbel";
  std::string redis = "redis://127.0.0.1:6379";
  ServerOptions http;
  int workers = 8, readWorkers = 8, workerQueue = 4096;  // writes and reads wait in separate queues
  int hashWorkers = 2, hashQueue = 2;
  std::string remoteSettingsFile;
  std::map<std::string, BoardRule> boards = {{"total", BoardRule{}}};
  Limits limits;
  bool logRequests = true;
  std::string portFile;  // written with the bound port once listening (tests bind port 0)
};

// Throws std::runtime_error with a message for the operator.
Config loadConfig(int argc, char** argv);
void applyConfigFile(Config& c, const std::string& path);

}  // namespace zs
