/*
 * Undoes the layers of an enciphered field in order: outer Base64, text clean-up, inner Base64,
 * AES decryption, and a last UTF-8 clean-up of the plain text. Each step that fails throws, so a
 * caller gets the whole text or an exception.
 */
#include "boot/legacy_update/res_url_cipher.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "runtime/text/base64.h"
#include "runtime/text/utf.h"

namespace legacy_update {
namespace {

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

std::string Decipher(std::string_view input, std::string_view key, std::string_view iv) {
  // OpenSSL receives the key as a bare pointer and reads 16 bytes from it, so a shorter key would
  // be read past its end.
  if (key.size() != 16) throw std::runtime_error("the key must be 16 bytes");
  std::unique_ptr<EVP_CIPHER_CTX, CipherFree> ctx(EVP_CIPHER_CTX_new());
  // ECB takes no IV; it is passed only when it has the block size.
  const unsigned char* ivBytes = iv.size() == 16 ? Bytes(iv) : nullptr;
  if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, Bytes(key), ivBytes, 0) != 1) {
    throw std::runtime_error("cipher set-up failed");
  }
  // The update call may write up to one 16-byte block more than its input; the extra room covers
  // that.
  std::vector<unsigned char> out(input.size() + 32);
  int written = 0;
  int total = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, Bytes(input), static_cast<int>(input.size())) != 1) {
    throw std::runtime_error("cipher failed");
  }
  total = written;
  // Padding is on by default, so the last block is held back until here, where its padding is
  // checked and removed. Input that is not a multiple of 16 bytes also fails here.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + total, &written) != 1) {
    throw std::runtime_error("bad padding");
  }
  total += written;
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(total));
}

}  // namespace

std::string DecryptAes(std::string_view aesBase64x2Str, std::string_view key, std::string_view iv) {
  auto outer = text::Base64Decode(aesBase64x2Str);
  if (!outer) throw std::runtime_error("not Base64");
  // The outer bytes are read as UTF-8 text before the second decoding.
  auto inner = text::Base64Decode(text::SanitizeUtf8(*outer));
  if (!inner) throw std::runtime_error("inner text is not Base64");
  return text::SanitizeUtf8(Decipher(*inner, key, iv));
}


}  // namespace legacy_update
