/*
 * Converts package manifests between JSON text and structs, and looks up bundles, assets and
 * dependencies in them. Reading goes in two stages: the fields are taken out one by one, then the
 * whole manifest is validated, since references between entries can be checked only when they are
 * all present. Writing runs the same validation before it produces any text. Errors are thrown as
 * FormatError with the path of the field at fault.
 */
#include "platform/assets/manifest.h"

#include <functional>
#include <map>
#include <set>

#include "platform/assets/bundle_container.h"
#include "platform/assets/crc32.h"
#include "platform/assets/file_name.h"
#include "platform/assets/format_error.h"
#include "platform/assets/strict_json.h"
#include "platform/engine/log_quote.h"

namespace assets {
namespace {

using ordered_json = nlohmann::ordered_json;

// Builds messages such as "manifest.bundles[2].deps[0]: unknown bundle ...", so path comes without
// the "manifest." prefix.
[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
  throw FormatError("manifest." + path + ": " + problem);
}

void RequireName(const std::string& path, const std::string& value) {
  if (auto problem = FileNameProblem(value)) Fail(path, *problem);
}

// Addresses and asset names are free text, not file names: slashes and spaces are allowed,
// emptiness and broken UTF-8 are not.
void RequireText(const std::string& path, const std::string& value) {
  if (value.empty()) Fail(path, "empty string");
  if (!IsValidUtf8(value)) Fail(path, "not valid UTF-8");
}

uint32_t ReadCrc(const JsonReader& field) {
  auto crc = ParseCrc(field.String());
  if (!crc) field.Fail("expected 8 lower-case hex digits");
  return *crc;
}

// Takes the fields as they stand. Whether deps name real bundles is left to CheckBundles, because
// a dependency may be listed further down.
ManifestBundle ReadBundle(const JsonReader& in) {
  in.RequireObject({"name", "file", "size", "fileCrc", "contentCrc", "deps"});
  ManifestBundle b;
  b.name = in.Field("name").String();
  b.file = in.Field("file").String();
  b.size = in.Field("size").Unsigned();
  b.fileCrc = ReadCrc(in.Field("fileCrc"));
  b.contentCrc = ReadCrc(in.Field("contentCrc"));
  auto deps = in.Field("deps");
  for (size_t i = 0, n = deps.ArraySize(); i < n; ++i) b.deps.push_back(deps.Item(i).String());
  return b;
}

ManifestAsset ReadAsset(const JsonReader& in) {
  in.RequireObject({"address", "bundle", "name", "type"});
  ManifestAsset a;
  a.address = in.Field("address").String();
  a.bundle = in.Field("bundle").String();
  a.name = in.Field("name").String();
  auto type_field = in.Field("type");
  auto type = AssetTypeFromName(type_field.String());
  if (!type) type_field.Fail("unknown asset type");
  a.type = *type;
  return a;
}

// Depth-first search with three marks. Visiting means the bundle is on the current path, so
// meeting it again closes a loop: for A -> B -> A, A and B are both Visiting when B's dependency A
// comes up. Done bundles are not walked again, which keeps shared dependencies cheap. The marks
// are keyed by views into m, which outlives them.
void CheckNoCycles(const Manifest& m) {
  enum class Mark { None, Visiting, Done };
  std::map<std::string_view, Mark> marks;
  std::function<void(const ManifestBundle&)> visit = [&](const ManifestBundle& b) {
    marks[b.name] = Mark::Visiting;
    for (const auto& dep : b.deps) {
      // A name not met before is inserted here with the zero value, Mark::None.
      Mark mark = marks[dep];
      if (mark == Mark::Visiting) Fail("bundles", "dependency cycle through \"" + engine::CutForLog(dep) + "\"");
      // The dereference relies on CheckBundles having matched each dependency to a bundle before
      // calling this.
      if (mark == Mark::None) visit(*m.FindBundle(dep));
    }
    marks[b.name] = Mark::Done;
  };
  for (const auto& b : m.bundles) {
    if (marks[b.name] == Mark::None) visit(b);
  }
}

void CheckBundles(const Manifest& m) {
  std::set<std::string_view> names, files;
  for (size_t i = 0; i < m.bundles.size(); ++i) {
    const auto& b = m.bundles[i];
    std::string path = "bundles[" + std::to_string(i) + "]";
    RequireName(path + ".name", b.name);
    RequireName(path + ".file", b.file);
    if (!names.insert(b.name).second) Fail(path + ".name", "duplicate bundle \"" + engine::CutForLog(b.name) + "\"");
    // Two bundles may not share a stored file, even under different bundle names.
    if (!files.insert(b.file).second) Fail(path + ".file", "duplicate file \"" + engine::CutForLog(b.file) + "\"");
  }
  // A second pass, because names must hold every bundle before dependencies are looked up; the
  // first bundle may depend on the last.
  for (size_t i = 0; i < m.bundles.size(); ++i) {
    const auto& b = m.bundles[i];
    // Fresh for each bundle: two bundles may share a dependency, but one may not list it twice.
    std::set<std::string_view> seen;
    for (size_t k = 0; k < b.deps.size(); ++k) {
      std::string path = "bundles[" + std::to_string(i) + "].deps[" + std::to_string(k) + "]";
      const auto& dep = b.deps[k];
      if (!names.count(dep)) Fail(path, "unknown bundle \"" + engine::CutForLog(dep) + "\"");
      if (dep == b.name) Fail(path, "bundle depends on itself");
      if (!seen.insert(dep).second) Fail(path, "duplicate dependency \"" + engine::CutForLog(dep) + "\"");
    }
  }
  // Comes last, since the search follows dependencies without checking that they exist.
  CheckNoCycles(m);
}

void CheckAssets(const Manifest& m) {
  std::set<std::string_view> addresses;
  std::set<std::pair<std::string_view, std::string_view>> entries;
  for (size_t i = 0; i < m.assets.size(); ++i) {
    const auto& a = m.assets[i];
    std::string path = "assets[" + std::to_string(i) + "]";
    RequireText(path + ".address", a.address);
    RequireText(path + ".name", a.name);
    if (!m.FindBundle(a.bundle)) Fail(path + ".bundle", "unknown bundle \"" + engine::CutForLog(a.bundle) + "\"");
    // Parsed types have passed the name lookup already; this catches a bad value in a manifest
    // filled in by code.
    if (!AssetTypeFromTag(static_cast<uint8_t>(a.type))) Fail(path + ".type", "unknown asset type");
    if (!addresses.insert(a.address).second) {
      Fail(path + ".address", "duplicate address \"" + engine::CutForLog(a.address) + "\"");
    }
    // Addresses are unique across the package, entry names only within their bundle: "icon" may
    // occur in both "ui" and "hud", but not twice in "ui".
    if (!entries.insert({a.bundle, a.name}).second) {
      Fail(path + ".name", "\"" + engine::CutForLog(a.name) + "\" listed twice in bundle \"" + engine::CutForLog(a.bundle) + "\"");
    }
  }
}

}  // namespace

// A linear search. The pointer leads into the bundles vector and is good only until that vector
// changes.
const ManifestBundle* Manifest::FindBundle(std::string_view name) const {
  for (const auto& b : bundles) {
    if (b.name == name) return &b;
  }
  return nullptr;
}

const ManifestAsset* Manifest::FindAsset(std::string_view address) const {
  for (const auto& a : assets) {
    if (a.address == address) return &a;
  }
  return nullptr;
}

std::vector<std::string> Manifest::BundleNames() const {
  std::vector<std::string> names;
  for (const auto& b : bundles) names.push_back(b.name);
  return names;
}

// Lists direct and indirect dependencies, each once and after the ones it needs itself. If A needs
// B and C, and B needs D, the result for A is D, B, C. The bundle itself is left out, because seen
// starts with it.
std::vector<std::string> Manifest::DependenciesOf(std::string_view bundle) const {
  std::vector<std::string> out;
  std::set<std::string_view> seen{bundle};
  // Validated manifests have no cycles; `seen` also guards unvalidated ones.
  std::function<void(std::string_view)> visit = [&](std::string_view name) {
    const ManifestBundle* b = FindBundle(name);
    // An unknown name leads no further, though the caller below still lists it if some bundle
    // depends on it.
    if (!b) return;
    for (const auto& dep : b->deps) {
      if (!seen.insert(dep).second) continue;
      visit(dep);
      // Added after the recursive visit, which is what puts deeper dependencies first.
      out.push_back(dep);
    }
  };
  visit(bundle);
  return out;
}

void ValidateManifest(const Manifest& m) {
  RequireName("package", m.package);
  RequireName("version", m.version);
  CheckBundles(m);
  CheckAssets(m);
}

Manifest ParseManifest(std::string_view text) {
  nlohmann::json doc = ParseStrictJson(text, "manifest");
  JsonReader root(doc, "manifest");
  root.RequireObject({"format", "package", "version", "bundles", "assets"});
  // Tested before the bundles and assets are read, so a different format is reported as such and
  // not as an error in some entry.
  if (root.Field("format").Integer() != Manifest::kFormat) {
    root.Field("format").Fail("unsupported format (this build reads format 1)");
  }
  Manifest m;
  m.package = root.Field("package").String();
  m.version = root.Field("version").String();
  auto bundles = root.Field("bundles");
  for (size_t i = 0, n = bundles.ArraySize(); i < n; ++i) m.bundles.push_back(ReadBundle(bundles.Item(i)));
  auto assets = root.Field("assets");
  for (size_t i = 0, n = assets.ArraySize(); i < n; ++i) m.assets.push_back(ReadAsset(assets.Item(i)));
  ValidateManifest(m);
  return m;
}

std::string WriteManifest(const Manifest& m) {
  // Refuses to write what ParseManifest would reject. It also ensures that the strings are valid
  // UTF-8, without which dump throws.
  ValidateManifest(m);
  // ordered_json keeps insertion order, so equal manifests give equal bytes; the hash file depends
  // on the exact bytes.
  ordered_json doc;
  doc["format"] = Manifest::kFormat;
  doc["package"] = m.package;
  doc["version"] = m.version;
  doc["bundles"] = ordered_json::array();
  for (const auto& b : m.bundles) {
    ordered_json item;
    item["name"] = b.name;
    item["file"] = b.file;
    item["size"] = b.size;
    item["fileCrc"] = FormatCrc(b.fileCrc);
    item["contentCrc"] = FormatCrc(b.contentCrc);
    item["deps"] = b.deps;
    doc["bundles"].push_back(std::move(item));
  }
  doc["assets"] = ordered_json::array();
  for (const auto& a : m.assets) {
    ordered_json item;
    item["address"] = a.address;
    item["bundle"] = a.bundle;
    item["name"] = a.name;
    item["type"] = AssetTypeName(a.type);
    doc["assets"].push_back(std::move(item));
  }
  return doc.dump(2) + "\n";
}

}  // namespace assets
