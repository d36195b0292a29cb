#pragma once
// Where the envelope's per-request keys and IVs get their randomness. The
// default draws from the operating system's secure generator through the
// cryptographic library; tests put a source of fixed bytes in its place.
#include <cstdint>
#include <memory>
#include <span>

namespace VQ::SDK {

class IRandomSource {
 public:
  virtual ~IRandomSource() = default;
  // Fills every byte of `out`; throws when no randomness can be had.
  virtual void Fill(std::span<std::uint8_t> out) = 0;
};

// Cryptographically secure bytes (the library's default generator).
class SecureRandomSource : public IRandomSource {
 public:
  void Fill(std::span<std::uint8_t> out) override;
};

std::shared_ptr<IRandomSource> DefaultRandomSource();

}  // namespace VQ::SDK
