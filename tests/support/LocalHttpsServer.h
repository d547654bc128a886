// LocalHttpsServer: a real HTTPS server on 127.0.0.1 for tests of web
// requests, on a free port, serving from its own thread until destroyed. Its
// certificate is made for the occasion (an EC key, signed by itself, for
// 127.0.0.1), so no client that checks certificates against the system's
// authorities accepts it. Routes are added through server() before Start().
#pragma once

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace testsupport {

class LocalHttpsServer {
 public:
  LocalHttpsServer() : server_(MakeServer()) {
    if (!server_->is_valid()) throw std::runtime_error("the test HTTPS server has no usable certificate");
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the test HTTPS server cannot bind to 127.0.0.1");
  }
  ~LocalHttpsServer() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
  }
  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  httplib::SSLServer& server() { return *server_; }
  // Serves from now on; returns once the server takes connections.
  void Start() {
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::string Url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  static std::unique_ptr<httplib::SSLServer> MakeServer() {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) throw std::runtime_error("the test cannot make a key and certificate");
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    X509_set_pubkey(cert.get(), key.get());
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) <= 0) throw std::runtime_error("the test cannot sign its certificate");
    // The server's TLS context takes its own references to both.
    return std::make_unique<httplib::SSLServer>(cert.get(), key.get());
  }

  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace testsupport
