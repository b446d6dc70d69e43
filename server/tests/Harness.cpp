/*
 * Starts throwaway database and cache processes for a test run, launches servers against them and
 * talks HTTP to those servers. The first call to Stores::get() brings both stores up; each
 * ServerProcess then takes a fresh database and writes its own config. start() forks the server
 * and learns its port from a file the child creates, and a Client connects to that port on
 * loopback. Processes are tracked by pid, with -1 meaning none, so every path that reaps a child
 * also resets its pid. main() tears the stores down after the last test.
 */
#include "Harness.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace zt {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

static const char* kPgBin = "/usr/lib/postgresql/15/bin";

// A file that can't be opened yields an empty string, so callers can read a log or port file that
// doesn't exist yet.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp";
  // The unnamed stream is destroyed at the end of this statement, which flushes it before the
  // rename. A reader of `path` thus finds the old text or the whole new text, not a partial one.
  std::ofstream(tmp, std::ios::binary) << text;
  fs::rename(tmp, path);
}

// Polls every 20 ms and stops at the first true, so `ready` may have side effects such as reaping
// a child. The last check after the deadline catches a change during the final sleep.
static bool waitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return ready();
}

// Runs argv as the postgres user when this process is root (PostgreSQL refuses root), else as ourselves.
pid_t Stores::spawnAs(const std::vector<std::string>& argv, const std::string& log) {
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(fd, 1);
    dup2(fd, 2);
    if (getuid() == 0) {
      passwd* pw = getpwnam("postgres");
      // The group goes first: once the user is no longer root, setgid would be refused.
      if (!pw || setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0) _exit(126);
    }
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    // Reached only if execv failed. _exit skips the exit handlers and buffered output copied from
    // the test process.
    _exit(127);
  }
  return pid;
}

static Stores* instance = nullptr;
Stores& Stores::get() {
  if (!instance) instance = new Stores();
  return *instance;
}
void Stores::shutdown() {
  delete instance;
  instance = nullptr;
}

Stores::Stores() {
  char tmpl[] = "/tmp/zanbel-server-test-XXXXXX";
  dir_ = mkdtemp(tmpl);
  // mkdtemp creates the folder with mode 0700; this lets other users reach the sockets inside.
  chmod(dir_.c_str(), 0755);
  if (getuid() == 0) {
    passwd* pw = getpwnam("postgres");
    if (!pw) throw std::runtime_error("running as root needs the postgres user (postgresql-15 package)");
    if (chown(dir_.c_str(), pw->pw_uid, pw->pw_gid) != 0) throw std::runtime_error("chown failed");
  }
  pid_t init = spawnAs({std::string(kPgBin) + "/initdb", "-D", dir_ + "/pg", "-U", "postgres", "--auth=trust",
                        "-E", "UTF8", "--no-locale", "--no-sync"},
                       dir_ + "/initdb.log");
  int status = 0;
  waitpid(init, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("initdb failed: " + slurp(dir_ + "/initdb.log"));
  startPostgres();
  // Port 0 turns TCP off, leaving just the socket in dir_. Mode 777 lets the test process connect
  // even when the server runs as another user, and the empty save list with appendonly off keeps
  // data in memory.
  redis_ = spawnAs({"/usr/bin/redis-server", "--port", "0", "--unixsocket", dir_ + "/redis.sock", "--unixsocketperm",
                    "777", "--save", "", "--appendonly", "no", "--dir", dir_},
                   dir_ + "/redis.log");
  zs::Redis probe(redisUrl());
  if (!waitFor([&] { return probe.healthy(); }, 10s)) throw std::runtime_error("redis did not start");
}

void Stores::startPostgres() {
  // The socket goes into dir_, where pgUrl() points, and the empty listen_addresses turns TCP off.
  // Durability is traded for speed because the data is deleted afterwards.
  pg_ = spawnAs({std::string(kPgBin) + "/postgres", "-D", dir_ + "/pg", "-k", dir_, "-c", "listen_addresses=",
                 "-c", "fsync=off", "-c", "synchronous_commit=off", "-c", "full_page_writes=off", "-c",
                 "max_connections=300", "-c", "shared_buffers=64MB"},
                dir_ + "/postgres.log");
  zs::Pg probe(pgUrl("postgres"));
  if (!waitFor([&] { return probe.healthy(); }, 20s))
    throw std::runtime_error("postgres did not start: " + slurp(dir_ + "/postgres.log"));
}

void Stores::stopPostgres() {
  if (pg_ <= 0) return;
  ::kill(pg_, SIGINT);  // fast shutdown: sessions are cut
  int status;
  // Waiting for the exit releases the data folder, so startPostgres() can be called again on the
  // same data.
  waitpid(pg_, &status, 0);
  pg_ = -1;
}

// Can run twice, by hand and then from the destructor: cleared pids and an empty dir_ make the
// second call do nothing. Both servers have exited before their folder is removed.
void Stores::stopAll() {
  stopPostgres();
  if (redis_ > 0) {
    ::kill(redis_, SIGTERM);
    int status;
    waitpid(redis_, &status, 0);
    redis_ = -1;
  }
  std::error_code ec;
  if (!dir_.empty()) fs::remove_all(dir_, ec);
  dir_.clear();
}

Stores::~Stores() { stopAll(); }

// The host parameter is a path, which libpq takes as the folder of a Unix socket.
std::string Stores::pgUrl(const std::string& db) const { return "postgresql://postgres@/" + db + "?host=" + dir_; }

std::string Stores::newDatabase() {
  // Counting starts at 1, giving zanbel1, zanbel2 and so on; such names need no quoting in the SQL
  // below.
  std::string name = "zanbel" + std::to_string(++databases_);
  zs::Pg admin(pgUrl("postgres"));
  admin.exec("CREATE DATABASE " + name);
  return pgUrl(name);
}

// ---- client ----

Client::~Client() { close(); }

void Client::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Leftover bytes belong to the old connection and would otherwise be parsed as the start of the
  // next one's reply.
  pending_.clear();
}

bool Client::connectNow() {
  close();
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(uint16_t(port_));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close();
    return false;
  }
  int one = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return true;
}

// send() may accept only part of the data, so the loop continues from the offset reached.
static bool sendAll(int fd, const std::string& s) {
  std::size_t off = 0;
  while (off < s.size()) {
    ssize_t n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
    if (n <= 0) return false;
    off += std::size_t(n);
  }
  return true;
}

// One deadline covers the whole reply, however many reads it takes. Failure gives status 0 and
// closes the connection; bytes beyond this reply stay in pending_ for the next call.
Reply Client::readReply(int timeoutMs) {
  Reply r;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  auto fill = [&]() -> bool {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, int(left)) <= 0) return false;
    char buf[65536];
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n <= 0) return false;
    pending_.append(buf, std::size_t(n));
    return true;
  };
  std::size_t end;
  while ((end = pending_.find("\r\n\r\n")) == std::string::npos)
    if (!fill()) {
      close();
      return r;
    }
  std::istringstream head(pending_.substr(0, end));
  std::string line;
  std::getline(head, line);
  // In "HTTP/1.1 201 Created" the first space is at index 8, so atoi starts at 9 and stops at the
  // next space, giving 201.
  r.status = std::atoi(line.c_str() + line.find(' ') + 1);
  while (std::getline(head, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string name = line.substr(0, colon);
    for (auto& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    std::string value = line.substr(colon + 1);
    while (!value.empty() && value[0] == ' ') value.erase(0, 1);
    r.headers[name] = value;
  }
  // Only content-length sets the body size; without it the body is empty.
  std::size_t length = r.headers.count("content-length") ? std::stoul(r.headers["content-length"]) : 0;
  pending_.erase(0, end + 4);
  while (pending_.size() < length)
    if (!fill()) {
      close();
      // A body cut short counts as no answer, even though the status line was read.
      r.status = 0;
      return r;
    }
  r.body = pending_.substr(0, length);
  pending_.erase(0, length);
  if (r.headers.count("connection") && r.headers["connection"] == "close") close();
  return r;
}

Reply Client::request(const std::string& method, const std::string& target, const std::string& body,
                      const std::map<std::string, std::string>& headers) {
  std::string req = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  for (auto& [k, v] : headers) req += k + ": " + v + "\r\n";
  // POST and PUT announce a length even when the body is empty, as in newAccount(), which sends
  // Content-Length: 0.
  if (!body.empty() || method == "POST" || method == "PUT")
    req += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  req += "\r\n" + body;
  // A failed connect or send is tried once more for any method. A lost reply is retried only for
  // GET, since another method may already have taken effect on the server.
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (fd_ < 0 && !connectNow()) continue;
    if (!sendAll(fd_, req)) {
      close();
      continue;
    }
    Reply r = readReply(20000);
    if (r.status != 0) return r;
    if (attempt == 0 && method == "GET") continue;  // a kept-alive connection the server had closed
    return r;
  }
  return Reply{};
}

bool Client::sendOnly(const std::string& bytes) {
  if (fd_ < 0 && !connectNow()) return false;
  return sendAll(fd_, bytes);
}

// Unlike request(), sends once without retrying, so a test knows its bytes went out a single time.
Reply Client::raw(const std::string& bytes, int timeoutMs) {
  if (fd_ < 0 && !connectNow()) return Reply{};
  if (!sendAll(fd_, bytes)) {
    close();
    return Reply{};
  }
  return readReply(timeoutMs);
}

// ---- server process ----

ServerProcess::ServerProcess(nlohmann::json s, std::vector<std::string> a) : args(std::move(a)) {
  auto& stores = Stores::get();
  // Numbers the folders and picks the Redis database. Redis has 0 to 15 by default, so the number
  // wraps: server 16 gets 0, and server 17 shares 1 with server 1.
  static int counter = 0;
  dir_ = stores.dir() + "/server" + std::to_string(++counter);
  fs::create_directories(dir_);
  database = stores.newDatabase();
  settings = {{"database", database},
              {"redis", stores.redisUrl() + "?db=" + std::to_string(counter % 16)},
              {"port", 0},
              {"portFile", dir_ + "/port"},
              {"ioThreads", 2},
              {"workers", 4},
              {"limits", {{"addressRate", 100000}, {"addressBurst", 100000}, {"accountsPerHour", 1e9},
                          {"accountsBurst", 1e9}, {"tokenRate", 100000}, {"tokenBurst", 100000}}}};
  // Nested objects merge key by key: {"limits": {"tokenRate": 5}} keeps the other limits, and a
  // null value removes its key. A patch that isn't an object would replace everything, hence the
  // check.
  if (s.is_object()) settings.merge_patch(s);
}

ServerProcess::~ServerProcess() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int status;
    waitpid(pid_, &status, 0);
  }
}

bool ServerProcess::start(int timeoutMs) {
  writeFile(dir_ + "/config.json", settings.dump(2));
  // The port file is the sign of readiness, so one left by an earlier start would end the wait at
  // once with an old port.
  fs::remove(dir_ + "/port");
  pid_ = fork();
  if (pid_ == 0) {
    // The kernel kills the server if the thread that forked it ends, so an aborted test run
    // doesn't leave it behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int fd = open((dir_ + "/stderr.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    dup2(fd, 2);
    setenv("ZANBEL_CONFIG_FILE", (dir_ + "/config.json").c_str(), 1);
    std::vector<char*> argv = {const_cast<char*>(ZANBEL_SERVER_BIN)};
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  bool ok = waitFor(
      [&] {
        int status;
        // An early exit also ends the wait, rather than using up the timeout; the pid of -1 then
        // makes start() return false. On a timeout the pid is kept, so wait() or the destructor
        // can still end the process.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
          pid_ = -1;
          return true;
        }
        return fs::exists(dir_ + "/port");
      },
      std::chrono::milliseconds(timeoutMs));
  if (!ok || pid_ < 0) return false;
  port_ = std::atoi(slurp(dir_ + "/port").c_str());
  return port_ > 0;
}

void ServerProcess::kill(int sig) {
  if (pid_ > 0) ::kill(pid_, sig);
}

// Also returns -1 when there is no process. Clearing pid_ after reaping keeps later signals from
// hitting an unrelated process that got the same number.
int ServerProcess::wait(int timeoutMs) {
  if (pid_ <= 0) return -1;
  int status = 0;
  bool done = waitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, std::chrono::milliseconds(timeoutMs));
  if (!done) {
    ::kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return -1;
  }
  pid_ = -1;
  // Death by signal is reported the way a shell does it: SIGKILL, 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ServerProcess::log() const { return slurp(dir_ + "/stderr.log"); }

// A failed creation is recorded without stopping the test, and the caller gets an account with id
// 0 and an empty token.
Account newAccount(Client& c) {
  Reply r = c.request("POST", "/v1/accounts");
  EXPECT_EQ(r.status, 201) << r.body;
  Account a;
  auto j = r.json();
  if (j.is_object() && j.contains("token")) {
    a.id = j["accountId"].get<long long>();
    a.token = j["token"].get<std::string>();
  }
  return a;
}

}  // namespace zt

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Writing to a connection the peer has closed then returns an error instead of ending the test
  // program.
  signal(SIGPIPE, SIG_IGN);
  int rc = RUN_ALL_TESTS();
  // The instance is held by a plain pointer, so nothing else would run its destructor at exit. If
  // no test used the stores, this does nothing.
  zt::Stores::shutdown();
  return rc;
}
