// LocalHttpServer: a real HTTP server on 127.0.0.1 for tests of web requests,
// on a free port, serving from its own thread until it is destroyed. Routes
// are added through server() before Start(). Also: a port where nothing
// listens (connection refused) and a listener whose connections the kernel
// accepts but nobody ever answers.
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

inline std::string LocalUrl(int port, const std::string& path) {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

class LocalHttpServer {
 public:
  LocalHttpServer() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test server cannot bind to 127.0.0.1");
  }
  ~LocalHttpServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  httplib::Server& server() { return server_; }
  // Serves from now on; returns once the server takes connections.
  void Start() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 500 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  int port() const { return port_; }
  std::string Url(const std::string& path) const { return LocalUrl(port_, path); }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// A TCP socket bound to 127.0.0.1; listening or not.
class LocalSocket {
 public:
  explicit LocalSocket(bool listen) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0 || (listen && ::listen(fd_, 8) != 0)) {
      throw std::runtime_error("the test cannot open a socket on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
  }
  ~LocalSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  LocalSocket(const LocalSocket&) = delete;
  LocalSocket& operator=(const LocalSocket&) = delete;
  int port() const { return port_; }
  std::string Url(const std::string& path) const { return LocalUrl(port_, path); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Connections complete (the kernel queues them) and then hear nothing, ever.
class SilentListener : public LocalSocket {
 public:
  SilentListener() : LocalSocket(true) {}
};

// A port on 127.0.0.1 that is bound but not listening: connecting is refused.
class RefusingPort : public LocalSocket {
 public:
  RefusingPort() : LocalSocket(false) {}
};

}  // namespace testsupport
