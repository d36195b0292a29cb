/*
 * Reads a bundle dependency table out of a container file and answers which bundles a given one
 * needs. Loading fills m_manifest and Find walks it, so a load has to succeed before Find is
 * called.
 */
#include "boot/asset_manifest_data.h"

#include <deque>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets/bundle_container.h"
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "runtime/errors.h"

void AssetManifestData::LoadManifest() { LoadManifestFrom(engine::App::DataPath() + kManifestBundleSuffix); }

void AssetManifestData::LoadManifestFrom(const std::string& path) {
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("no manifest bundle at " + path);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto view = assets::BundleView::Parse(bytes);
    const auto* entry = view.Find(kManifestEntry);
    if (!entry) throw std::runtime_error(std::string("no ") + kManifestEntry + " in " + path);
    auto payload = view.Payload(*entry);
    auto json = nlohmann::json::parse(payload.begin(), payload.end());
    // Assigned last, after every step that can throw, so a failed reload keeps the table from an
    // earlier load.
    m_manifest = json.get<std::map<std::string, std::vector<std::string>>>();
  } catch (const std::exception& e) {
    engine::EngineLog::Exception(e);
  }
}

std::vector<std::string> AssetManifestData::Find(const std::string& bundleName) const {
  if (!m_manifest) throw runtime::NullReferenceError("the asset bundle manifest is not loaded");
  std::vector<std::string> found;
  // Seeding the set with the bundle itself keeps it out of its own result: with a needing b and b
  // needing a, Find("a") gives just b.
  std::set<std::string> seen{bundleName};
  std::deque<std::string> next{bundleName};
  while (!next.empty()) {
    auto it = m_manifest->find(next.front());
    next.pop_front();
    // A name without an entry adds nothing, so an unknown bundle gives an empty list, not an
    // error.
    if (it == m_manifest->end()) continue;
    for (const std::string& dep : it->second)
      if (seen.insert(dep).second) {
        found.push_back(dep);
        next.push_back(dep);
      }
  }
  return found;
}
