// zanbel-server: the game's online half. Settings come from a file and the environment (see README.md).
#include <boost/asio/ip/address.hpp>

#include <fstream>
#include <iostream>

#include "app.h"
#include "config.h"
#include "util.h"

// Exits with 2 when the settings are unusable, 1 when starting or running fails, and 0 after an
// orderly stop.
int main(int argc, char** argv) {
  using namespace zs;
  Config config;
  try {
    config = loadConfig(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "zanbel-server: " << e.what() << "\n";
    return 2;
  }
  boost::system::error_code ec;
  auto address = boost::asio::ip::make_address(config.http.address, ec);
  if (ec) {
    std::cerr << "zanbel-server: not an IP address: " << config.http.address << "\n";
    return 2;
  }
  if (!address.is_loopback() && config.http.tlsCert.empty()) {
    std::cerr << "zanbel-server: listening on " << config.http.address
              << " needs TLS (--tls-cert and --tls-key); plain HTTP is for loopback only\n";
    return 2;
  }
  try {
    App app(config);
    app.start();
    HttpServer server(config.http, app);
    unsigned short port = server.listen();
    app.connections = [&server] { return server.openConnections(); };
    logLine("info", "listening",
            nlohmann::json{{"address", config.http.address}, {"port", port}, {"tls", !config.http.tlsCert.empty()},
                           {"ioThreads", config.http.threads}, {"workers", config.workers}}.dump());
    if (!config.portFile.empty()) {
      // Written aside and renamed, so a process waiting for the file never reads a half-written
      // port. The temporary stream closes at the end of its statement, before the rename.
      std::string tmp = config.portFile + ".tmp";
      std::ofstream(tmp) << port << "\n";
      std::rename(tmp.c_str(), config.portFile.c_str());
    }
    server.run([&app] {
      app.stopping();
      logLine("info", "stopping");
    });
    // run() has joined its I/O threads by now, so no new request can reach the application while
    // it shuts down.
    app.shutdown();
    logLine("info", "stopped");
  } catch (const std::exception& e) {
    logLine("error", "fatal", nlohmann::json{{"reason", e.what()}}.dump());
    return 1;
  }
  return 0;
}
