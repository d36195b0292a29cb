// A loopback https server with a self-signed certificate must be refused:
// peers are always verified.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/net/http_request.h"
#include "poll_helpers.h"

namespace {

namespace fs = std::filesystem;

// Writes a fresh self-signed certificate for 127.0.0.1 and its key.
bool WriteSelfSigned(const fs::path& certPath, const fs::path& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) return false;
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from now for 3600 seconds, so an expired date cannot be the reason for the refusal.
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  // The first -1 takes the length from the string's terminator, the second appends the entry at
  // the end of the name.
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equals subject, and the certificate's own key signs it, which makes it self-signed.
  X509_set_issuer_name(cert, name);
  // Signing comes after the fields are set because the signature covers them.
  X509_sign(cert, key, EVP_sha256());
  bool ok = false;
  if (FILE* f = std::fopen(certPath.c_str(), "wb")) {
    ok = PEM_write_X509(f, cert) == 1;
    std::fclose(f);
  }
  if (FILE* f = std::fopen(keyPath.c_str(), "wb")) {
    // The key is written only if the certificate was, so true means both files are complete.
    ok = ok && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(f);
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

TEST(TlsVerification, SelfSignedPeerIsAConnectionError) {
  const fs::path dir = fs::temp_directory_path() / ("net-tls-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  ASSERT_TRUE(WriteSelfSigned(dir / "cert.pem", dir / "key.pem"));

  httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
  // A server that failed to load its files would also make the request fail, but for the wrong
  // reason. The assertions that leave the test early all stand before the thread starts, because
  // destroying a joinable std::thread ends the process.
  ASSERT_TRUE(server.is_valid());
  server.set_keep_alive_max_count(1);
  server.Get("/secret", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });

  net::HttpRequest request("https://127.0.0.1:" + std::to_string(port) + "/secret");
  request.Send();
  net::testing::PollUntilDone(request);
  EXPECT_EQ(request.Result(), net::RequestResult::ConnectionError);
  EXPECT_TRUE(request.Text().empty());
  EXPECT_FALSE(request.Error().empty());

  while (!server.is_running()) std::this_thread::yield();
  server.stop();
  // The thread uses the server by reference, so it has to finish before the server goes out of
  // scope.
  thread.join();
  fs::remove_all(dir);
}

}  // namespace
