// What the server tests run against: a private PostgreSQL and Redis in a temporary folder (started once per
// test program, as the postgres user when run as root), the real zanbel-server as a child process, and a small
// HTTP/1.1 client on a raw socket, so that tests can also send bytes no well-behaved client would.
#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "store.h"

namespace zt {

class Stores {
 public:
  static Stores& get();  // starts them on first use
  static void shutdown();
  ~Stores();
  std::string dir() const { return dir_; }
  std::string pgUrl(const std::string& db) const;
  std::string redisUrl() const { return "unix://" + dir_ + "/redis.sock"; }
  std::string newDatabase();  // an empty database of its own
  void stopPostgres();
  void startPostgres();
  void stopAll();

 private:
  Stores();
  pid_t spawnAs(const std::vector<std::string>& argv, const std::string& log);
  std::string dir_;
  pid_t pg_ = -1, redis_ = -1;
  int databases_ = 0;
};

struct Reply {
  int status = 0;
  std::map<std::string, std::string> headers;  // lower-case names
  std::string body;
  nlohmann::json json() const { return nlohmann::json::parse(body, nullptr, false); }
  std::string code() const {
    auto j = json();
    return j.is_object() && j.contains("code") ? j["code"].get<std::string>() : "";
  }
};

class Client {
 public:
  explicit Client(int port) : port_(port) {}
  ~Client();
  Reply request(const std::string& method, const std::string& target, const std::string& body = "",
                const std::map<std::string, std::string>& headers = {});
  // Sends bytes as they are and reads one answer (status 0 when the server closed without one).
  Reply raw(const std::string& bytes, int timeoutMs = 5000);
  bool sendOnly(const std::string& bytes);  // and keeps the connection open
  void close();

 private:
  bool connectNow();
  Reply readReply(int timeoutMs);
  int port_, fd_ = -1;
  std::string pending_;
};

class ServerProcess {
 public:
  // `settings` is merged into a config file beside the defaults of the tests (port 0, raised limits).
  explicit ServerProcess(nlohmann::json settings = {}, std::vector<std::string> args = {});
  ~ServerProcess();
  bool start(int timeoutMs = 30000);  // false when it exited or did not listen in time
  void kill(int sig);
  int wait(int timeoutMs = 15000);    // exit status, or -1 on timeout (then it is killed)
  int port() const { return port_; }
  std::string log() const;            // everything it wrote to standard error
  std::string database;               // the database URL it uses
  nlohmann::json settings;
  std::vector<std::string> args;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string dir_;
};

// A suite whose tests share one server, started by the suite's SetUpTestSuite
// through StartServer with its own settings; each test gets a client and a
// database connection. Suite: the fixture itself, so each suite has its own server.
template <class Suite>
class SharedServerTest : public ::testing::Test {
 protected:
  static inline ServerProcess* server = nullptr;
  static void StartServer(nlohmann::json settings) {
    server = new ServerProcess(std::move(settings));
    ASSERT_TRUE(server->start()) << server->log();
  }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  Client client{server->port()};
  zs::Pg db{server->database};
};

struct Account {
  long long id = 0;
  std::string token;
  std::map<std::string, std::string> auth() const { return {{"Authorization", "Bearer " + token}}; }
};
Account newAccount(Client& c);
std::string slurp(const std::string& path);
void writeFile(const std::string& path, const std::string& text);

}  // namespace zt
