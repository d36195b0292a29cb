/*
 * Builds the headers and body of an encrypted request and opens the answer, on top of static
 * settings shared by all callers. A caller draws a key and an IV, then passes the same pair to
 * getHeaders, getBody and decryptData, since none of them remembers it. The headers carry the key
 * wrapped by RSA, so init must have supplied the server's key first. The random source and the
 * version are filled in on first use.
 */
#include "sdk/http_envelope/http_util.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "sdk/http_envelope/base64.h"
#include "sdk/http_envelope/encrypt_data_util.h"
#include "sdk/http_envelope/random_text.h"
#include "runtime/text/utf.h"

namespace VQ::SDK {
namespace {

constexpr std::string_view kLogBegin = "Begin OrviGameSDK------------>>>>>>>>>>";
constexpr std::string_view kLogEnd = "<<<<<<<<<<--------------------End";

std::shared_ptr<IRandomSource>& RandomSourceSlot() {
  static std::shared_ptr<IRandomSource> source;
  return source;
}

// An empty slot is filled here on demand, which is how setting a null source brings the default
// back.
IRandomSource& Random() {
  auto& slot = RandomSourceSlot();
  if (!slot) slot = DefaultRandomSource();
  return *slot;
}

// The optional separates "not set yet" from a version deliberately set to an empty string.
std::optional<std::string>& VersionSlot() {
  static std::optional<std::string> version;
  return version;
}

std::string CompactJson(const nlohmann::ordered_json& json) {
  // Invalid UTF-8 in a setting must not make the request fail: it is replaced.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

std::string& HttpUtil::mVersion() {
  auto& slot = VersionSlot();
  if (!slot) slot = engine::App::Version();
  return *slot;
}

void HttpUtil::init(std::string_view appid, std::string_view xmlKey, std::string_view version) {
  std::vector<std::uint8_t> keyBytes = Base64Decode(xmlKey);
  mAppid = std::string(appid);
  mXmlKey = text::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(keyBytes.data()), keyBytes.size()));
  mVersion() = std::string(version);
}

std::string HttpUtil::GetAesKey() { return RandomText(Random(), _chars, kAesKeyLength); }

std::string HttpUtil::GetIv() { return RandomText(Random(), _chars, kIvLength); }

// The standard Base64 alphabet has no underscore, so "__" can only be the separator between the
// two parts.
std::string HttpUtil::GetAuthParam(std::string_view aes_key, std::string_view iv) {
  return EncryptDataUtil::RSAEncrypt(aes_key, mXmlKey) + "__" + Base64Encode(iv);
}

std::string HttpUtil::getHeaders(std::string_view aes_key, std::string_view iv) {
  // ordered_json writes the members in the order they are added; a plain json object would sort
  // them by name.
  nlohmann::ordered_json headers;
  headers["X-ORVI-APP-ID"] = mAppid;
  headers["X-ORVI-VERSION"] = mVersion();
  headers["Content-Type"] = "application/json";
  headers["X-ORVI-AUTH"] = GetAuthParam(aes_key, iv);
  std::string text = CompactJson(headers);
  log("header", text);
  return text;
}

std::string HttpUtil::getBody(std::string_view param, std::string_view aes_key, std::string_view iv) {
  // Logs the readable parameter, before encryption, and only when LOGGER is on.
  log("body", param);
  nlohmann::ordered_json body;
  body["encrypted_data"] = EncryptDataUtil::AESCBCEncrypt(param, aes_key, iv);
  return CompactJson(body);
}

std::string HttpUtil::decryptData(std::string_view encrypted_data, std::string_view aes_key, std::string_view iv) {
  std::string text = EncryptDataUtil::AESCBCDecrypt(encrypted_data, aes_key, iv);
  log("decryptData", text);
  return text;
}

void HttpUtil::setLogger(bool isLogger) { LOGGER = isLogger; }

void HttpUtil::log(std::string_view tag, std::optional<std::string_view> content) {
  if (!LOGGER) return;
  std::string entry;
  entry.append(kLogBegin).append(" ").append(tag).append("\n");
  if (content) entry.append(*content);
  entry.append("\n").append(kLogEnd);
  engine::EngineLog::Info(entry);
}

void HttpUtil::SetRandomSource(std::shared_ptr<IRandomSource> source) { RandomSourceSlot() = std::move(source); }

void HttpUtil::ResetForTests() {
  LOGGER = false;
  mAppid.clear();
  mXmlKey.clear();
  // Clearing the slot, rather than storing an empty text, makes the next mVersion call read the
  // application's version again.
  VersionSlot().reset();
  RandomSourceSlot().reset();
}

}  // namespace VQ::SDK
