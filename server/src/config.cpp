/*
 * Builds the server's Config in layers, each overriding the one before: the defaults in Config,
 * the JSON file, the environment variables, then the command-line flags. loadConfig scans the
 * flags first but holds them back, because one of them may name the file that has to be applied
 * beneath them. Bad input in the file or the flags surfaces as an exception, so the caller gets
 * either a complete Config or none.
 */
#include "config.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zs {

using nlohmann::json;

// Overwrites only the fields whose keys are present; unknown keys are ignored. Fields are assigned
// one by one, so a throw can leave `c` partly updated, which is harmless in loadConfig because its
// local Config is dropped with the exception.
void applyConfigFile(Config& c, const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read the configuration file " + path);
  json j;
  try {
    j = json::parse(in);
  } catch (const std::exception& e) {
    throw std::runtime_error("the configuration file " + path + " is not valid JSON: " + e.what());
  }
  auto str = [&](const char* k, std::string& v) { if (j.contains(k)) v = j[k].get<std::string>(); };
  // Takes the object to read from, unlike `str`, so it also serves the nested "limits" and
  // "boards" entries. The target field's own type picks the conversion.
  auto num = [&](const json& o, const char* k, auto& v) { if (o.contains(k)) v = o[k].get<std::decay_t<decltype(v)>>(); };
  try {
    str("database", c.database);
    str("redis", c.redis);
    str("listen", c.http.address);
    str("tlsCert", c.http.tlsCert);
    str("tlsKey", c.http.tlsKey);
    str("remoteSettingsFile", c.remoteSettingsFile);
    str("portFile", c.portFile);
    num(j, "port", c.http.port);
    num(j, "ioThreads", c.http.threads);
    num(j, "maxConnections", c.http.maxConnections);
    num(j, "workers", c.workers);
    // Must sit between the two reads: "workers": 8 alone gives 8 read workers, while adding
    // "readWorkers": 2 gives 2.
    c.readWorkers = c.workers;
    num(j, "readWorkers", c.readWorkers);
    num(j, "workerQueue", c.workerQueue);
    num(j, "hashWorkers", c.hashWorkers);
    num(j, "hashQueue", c.hashQueue);
    num(j, "logRequests", c.logRequests);
    if (j.contains("readTimeoutMs")) c.http.readTimeout = std::chrono::milliseconds(j["readTimeoutMs"].get<long>());
    if (j.contains("idleTimeoutMs")) c.http.idleTimeout = std::chrono::milliseconds(j["idleTimeoutMs"].get<long>());
    if (j.contains("handlerTimeoutMs"))
      c.http.handlerTimeout = std::chrono::milliseconds(j["handlerTimeoutMs"].get<long>());
    if (j.contains("limits")) {
      auto& l = j["limits"];
      num(l, "addressRate", c.limits.addressRate);
      num(l, "addressBurst", c.limits.addressBurst);
      num(l, "tokenRate", c.limits.tokenRate);
      num(l, "tokenBurst", c.limits.tokenBurst);
      num(l, "accountsPerHour", c.limits.accountsPerHour);
      num(l, "accountsBurst", c.limits.accountsBurst);
      num(l, "transferFailuresPerMinute", c.limits.transferFailuresPerMinute);
      num(l, "playsPerHour", c.limits.playsPerHour);
    }
    if (j.contains("boards")) {
      // The file's boards replace the whole default set instead of merging with it, so an empty
      // object leaves no boards. Keys missing from an entry keep the BoardRule defaults.
      c.boards.clear();
      for (auto& [name, b] : j["boards"].items()) {
        BoardRule r;
        num(b, "maxRisePerPost", r.maxRisePerPost);
        num(b, "maxRisePerMinute", r.maxRisePerMinute);
        num(b, "firstPostCeiling", r.firstPostCeiling);
        num(b, "epoch", r.epoch);
        c.boards[name] = r;
      }
    }
  } catch (const json::exception& e) {
    throw std::runtime_error("the configuration file " + path + " has a field of the wrong type: " + e.what());
  }
}

Config loadConfig(int argc, char** argv) {
  Config c;
  std::string file;
  if (const char* f = std::getenv("ZANBEL_CONFIG_FILE")) file = f;
  std::vector<std::pair<std::string, std::string>> flags;
  bool bench = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // rfind at position 0 is a prefix test, so both "--redis X" and "--redis=X" are refused.
    if (a == "--database" || a == "--redis" || a.rfind("--database=", 0) == 0 || a.rfind("--redis=", 0) == 0)
      throw std::runtime_error(
          "database and Redis addresses may hold passwords and are not taken from the command line: set "
          "ZANBEL_DATABASE_URL and ZANBEL_REDIS_URL, or \"database\" and \"redis\" in the configuration file");
    // Takes no value, so it has to be handled before the next argument is consumed as one.
    if (a == "--bench-limits") {
      bench = true;
      continue;
    }
    if (a == "--help") throw std::runtime_error("usage: zanbel-server [--config FILE] [--listen ADDR] [--port N] "
                                                "[--tls-cert FILE --tls-key FILE] [--bench-limits]");
    if (i + 1 >= argc) throw std::runtime_error("missing value after " + a);
    flags.emplace_back(a, argv[++i]);
  }
  // With several --config flags the last wins, and any of them beats ZANBEL_CONFIG_FILE.
  for (auto& [k, v] : flags)
    if (k == "--config") file = v;
  if (!file.empty()) applyConfigFile(c, file);
  // A variable that is set but empty still replaces the file's value, since getenv returns null
  // only for an unset one.
  if (const char* v = std::getenv("ZANBEL_DATABASE_URL")) c.database = v;
  if (const char* v = std::getenv("ZANBEL_REDIS_URL")) c.redis = v;
  if (const char* v = std::getenv("ZANBEL_REMOTE_SETTINGS")) c.remoteSettingsFile = v;
  for (auto& [k, v] : flags) {
    if (k == "--config") continue;
    else if (k == "--listen") c.http.address = v;
    else if (k == "--port") c.http.port = static_cast<unsigned short>(std::stoi(v));
    else if (k == "--tls-cert") c.http.tlsCert = v;
    else if (k == "--tls-key") c.http.tlsKey = v;
    else if (k == "--port-file") c.portFile = v;
    else throw std::runtime_error("unknown option " + k);
  }
  // Checked after all layers are merged, so a certificate from the file may pair with a key from a
  // flag.
  if (c.http.tlsCert.empty() != c.http.tlsKey.empty())
    throw std::runtime_error("--tls-cert and --tls-key go together");
  // Applied last so that limits from the file cannot override it; the token and transfer failure
  // limits stay in force.
  if (bench) {  // the load bench runs a thousand players from one address
    c.limits.addressRate = 1e9;
    c.limits.addressBurst = 1e9;
    c.limits.accountsPerHour = 1e9;
    c.limits.accountsBurst = 1e9;
    c.limits.playsPerHour = 1000000;
    c.logRequests = false;
  }
  return c;
}

}  // namespace zs
