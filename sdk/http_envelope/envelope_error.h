#pragma once
// The one error type of the encrypted HTTP envelope. Scripts see its message;
// the kind lets callers tell malformed input from a cryptographic failure.
#include <stdexcept>
#include <string>

namespace VQ::SDK {

class EnvelopeError : public std::runtime_error {
 public:
  enum class Kind {
    Format,  // input that is not what it claims to be (bad Base64, bad key text)
    Crypto,  // the cryptographic library refused (no key, wrong key, bad padding)
  };

  EnvelopeError(Kind kind, const std::string& message)
      : std::runtime_error(message), kind_(kind) {}

  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Throws a Crypto error whose message is `what` followed by the reason the
// cryptographic library queued, and empties that queue so the next call starts clean.
[[noreturn]] void ThrowCryptoError(const std::string& what);

}  // namespace VQ::SDK
