#pragma once
// The resource-URL document's enciphered fields:
//   field = Base64(UTF-8(Base64(AES-128-ECB-PKCS7(UTF-8 text))))
// ECB is what the server speaks. The IV is handed to the cipher, which does
// not use it in this mode.
#include <string>
#include <string_view>

namespace legacy_update {

// Throws std::runtime_error naming the step that failed (Base64, key length,
// padding); never returns a partial text.
std::string DecryptAes(std::string_view aesBase64x2Str, std::string_view key, std::string_view iv);

}  // namespace legacy_update
