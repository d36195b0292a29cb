/*
 * Turns the updater's JSON documents into structures and writes the lists back as text. The
 * resource-URL document and the version list are read strictly: a wrong shape throws a
 * runtime_error that says what was wrong, so callers must be ready to catch it. The local list is
 * read leniently and becomes empty instead. The file also decides which bundle names are
 * acceptable.
 */
#include "boot/legacy_update/legacy_documents.h"

#include <charconv>
#include <stdexcept>

namespace legacy_update {
namespace {

using nlohmann::ordered_json;

ordered_json ParseObject(std::string_view text, const char* what) {
  // With exceptions turned off the parser returns a discarded value for bad text, so the error
  // thrown below can name the document.
  ordered_json doc = ordered_json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) throw std::runtime_error(std::string(what) + " is not a JSON object");
  return doc;
}

// A string member, or nothing when absent or null; another kind is an error.
std::optional<std::string> StringMember(const ordered_json& doc, const char* name) {
  auto it = doc.find(name);
  if (it == doc.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::runtime_error(std::string("\"") + name + "\" is not a string");
  return it->get<std::string>();
}

std::vector<std::string> StringArray(const ordered_json& value, const std::string& name) {
  // Null counts as an empty list, while a single non-string item rejects the whole array.
  if (value.is_null()) return {};
  if (!value.is_array()) throw std::runtime_error("\"" + name + "\" is not an array");
  std::vector<std::string> out;
  for (const auto& item : value) {
    if (!item.is_string()) throw std::runtime_error("\"" + name + "\" holds a non-string");
    out.push_back(item.get<std::string>());
  }
  return out;
}

bool ParseInt64(std::string_view text, int64_t* out) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12a" stops before its end, "+5" and " 5" do not start as
  // one, and a value beyond 64 bits reports an error. "-5" is accepted.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  if (out) *out = value;
  return true;
}

}  // namespace

ResUrlContentJsonObj ParseResUrlDocument(std::string_view text) {
  ordered_json doc = ParseObject(text, "the resource-URL document");
  ResUrlContentJsonObj out;
  out.index = StringMember(doc, "index").value_or("");
  out.bundle = StringMember(doc, "bundle").value_or("");
  auto appversion = StringMember(doc, "appversion");
  // Keeps a missing or null version apart from one given as an empty string, since both end up as
  // "" in the next field.
  out.hasAppversion = appversion.has_value();
  out.appversion = appversion.value_or("");
  out.appurl = StringMember(doc, "appurl").value_or("");
  auto hot = doc.find("hotbundles");
  if (hot != doc.end() && !hot->is_null()) {
    if (!hot->is_object()) throw std::runtime_error("\"hotbundles\" is not an object");
    for (auto it = hot->begin(); it != hot->end(); ++it) {
      // The ordered JSON type keeps the groups in the order of the document.
      out.hotbundles.emplace_back(it.key(), StringArray(it.value(), it.key()));
    }
  }
  return out;
}

int64_t MD5Info::Size() const {
  int64_t value = 0;
  // An entry not filled by the parser may hold text that is no number; it counts as 0 bytes.
  return ParseInt64(Bytes, &value) ? value : 0;
}

const MD5Info* VersionConfig::GetMD5Info(std::string_view name) const {
  for (const auto& info : AssetBundleMD5Infoes) {
    // With duplicate names the first entry wins. The pointer leads into the list itself and is
    // valid only while that list lives and is not changed.
    if (info.Name == name) return &info;
  }
  return nullptr;
}

VersionConfig ParseVersionConfig(std::string_view text) {
  if (text.empty()) throw std::runtime_error("the version list is empty");
  ordered_json doc = ParseObject(text, "the version list");
  VersionConfig out;
  out.AppVersion = StringMember(doc, "AppVersion");
  if (auto it = doc.find("SupportAppVersions"); it != doc.end()) {
    out.SupportAppVersions = StringArray(*it, "SupportAppVersions");
  }
  auto infos = doc.find("AssetBundleMD5Infoes");
  if (infos != doc.end() && !infos->is_null()) {
    if (!infos->is_array()) throw std::runtime_error("\"AssetBundleMD5Infoes\" is not an array");
    for (const auto& item : *infos) {
      if (!item.is_object()) throw std::runtime_error("a version entry is not an object");
      MD5Info info;
      auto name = StringMember(item, "Name");
      auto md5 = StringMember(item, "MD5Code");
      if (!name || !md5) throw std::runtime_error("a version entry lacks its Name or MD5Code");
      info.Name = *name;
      info.MD5Code = *md5;
      info.Bytes = StringMember(item, "Bytes").value_or("");
      // A missing Bytes has become "" above and fails here too, so the member is required in
      // practice.
      if (!ParseInt64(info.Bytes, nullptr)) {
        throw std::runtime_error("the Bytes of " + info.Name + " are not a decimal integer: \"" + info.Bytes + "\"");
      }
      out.AssetBundleMD5Infoes.push_back(std::move(info));
    }
  }
  return out;
}

std::string WriteVersionConfig(const VersionConfig& config) {
  ordered_json doc = ordered_json::object();
  // An absent version is written as "", so reading the text back gives a present but empty one.
  doc["AppVersion"] = config.AppVersion.value_or("");
  doc["SupportAppVersions"] = config.SupportAppVersions;
  doc["AssetBundleMD5Infoes"] = ordered_json::array();
  for (const auto& info : config.AssetBundleMD5Infoes) {
    // Three pairs that each start with a string become one JSON object, not an array of arrays.
    doc["AssetBundleMD5Infoes"].push_back({{"Name", info.Name}, {"MD5Code", info.MD5Code}, {"Bytes", info.Bytes}});
  }
  return doc.dump();
}

LocalVersionList ParseLocalList(std::string_view text) {
  LocalVersionList out;
  ordered_json doc = ordered_json::parse(text.begin(), text.end(), nullptr, false);
  // Unreadable text counts as having no local entries.
  if (doc.is_discarded() || !doc.is_object()) return out;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    // One value of another kind discards the entries already read as well, so a half-read list is
    // never returned.
    if (!it.value().is_string()) return {};
    out[it.key()] = it.value().get<std::string>();
  }
  return out;
}

std::string WriteLocalList(const LocalVersionList& list) {
  ordered_json doc = ordered_json::object();
  for (const auto& [name, md5] : list) doc[name] = md5;
  return doc.dump();
}

bool IsSafeBundleName(std::string_view name) {
  // The empty test comes first because front() must not be called on an empty view.
  if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  // With both separators refused a name is a single path segment. ".." is refused anywhere, so
  // "a..b" fails too. The zero byte needs its explicit length: without it the view would be empty,
  // would be found in every name, and every name would be refused.
  for (std::string_view bad : {std::string_view("/"), std::string_view("\\"), std::string_view(".."),
                               std::string_view("\0", 1)}) {
    if (name.find(bad) != std::string_view::npos) return false;
  }
  return true;
}

}  // namespace legacy_update
