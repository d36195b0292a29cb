/*
 * Opens decoded bundle containers from files or memory and turns their entries into asset objects
 * on demand. The synchronous and asynchronous loads both end in FromBytes, which parses the
 * container and registers the bundle in a process-wide list of weak pointers. That list lets a
 * single call unload across the open bundles without keeping them alive. Each bundle caches its
 * assets in slots that run parallel to its index entries.
 */
#include "platform/assets/loose_bundle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "platform/assets/format_error.h"
#include "platform/assets/typed_assets.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/scene_description.h"
#include "platform/task/chunk_reader.h"

namespace assets {
namespace {

// Open bundles, so one call can unload across them.
std::vector<std::weak_ptr<LooseBundle>>& OpenBundles() {
  static std::vector<std::weak_ptr<LooseBundle>> open;
  return open;
}

// Builds the asset object for one entry, copying text and byte payloads out of the bundle. Null
// means the payload did not parse, and the reason has been logged.
std::shared_ptr<AssetObject> MakeLooseAsset(const BundleIndexEntry& entry, std::span<const uint8_t> payload,
                                            const std::string& bundle) {
  const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
  std::string why;
  switch (entry.type) {
    case AssetType::Text:
    case AssetType::Bytes:
      return std::make_shared<TextAsset>(entry.name, entry.name, entry.type,
                                         std::vector<uint8_t>(payload.begin(), payload.end()));
    case AssetType::Template:
      if (auto description = engine::ParseObjectDescription(text, &why)) {
        return std::make_shared<TemplateAsset>(entry.name, entry.name, engine::Template(std::move(*description)));
      }
      break;
    default: {
      bool handled = false;
      if (auto typed = MakeTypedAsset(entry.type, entry.name, entry.name, payload, &why, &handled)) {
        return std::shared_ptr<AssetObject>(std::move(typed));
      }
      // An empty result has two meanings. With handled still false the type has no typed form and
      // the raw bytes are wrapped instead; with handled true the payload is damaged and control
      // falls to the warning below.
      if (!handled) {
        return std::make_shared<BytesAsset>(entry.name, entry.name, entry.type,
                                            std::vector<uint8_t>(payload.begin(), payload.end()));
      }
    }
  }
  engine::EngineLog::Warning("bundle " + bundle + ": asset '" + entry.name + "' is damaged: " + why);
  return nullptr;
}

}  // namespace

std::string LooseBundles::BareName(std::string_view stored) {
  size_t slash = stored.find_last_of("/\\");
  std::string_view file = slash == std::string_view::npos ? stored : stored.substr(slash + 1);
  size_t dot = file.rfind('.');
  // A dot at index 0 starts the name rather than an extension: ".cfg" stays whole, while
  // "a/b.tar.gz" gives "b.tar".
  if (dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
  return std::string(file);
}

std::shared_ptr<LooseBundle> LooseBundle::FromBytes(std::string name, std::vector<uint8_t> bytes) {
  try {
    // Parsing before anything is moved means that damaged bytes throw while name is still intact
    // for the warning.
    BundleView view = BundleView::Parse(bytes);
    std::shared_ptr<LooseBundle> bundle(new LooseBundle(std::move(name), std::move(bytes), std::move(view)));
    // The view points into bytes_, which moved with its buffer intact.
    bundle->view_ = BundleView::Parse(bundle->bytes_);
    auto& open = OpenBundles();
    // Entries of closed bundles are swept out here, on each successful open, which keeps the list
    // from growing without end.
    open.erase(std::remove_if(open.begin(), open.end(), [](const auto& w) { return w.expired(); }), open.end());
    open.push_back(bundle);
    return bundle;
  } catch (const FormatError& e) {
    engine::EngineLog::Warning("bundle " + name + " cannot be read: " + e.what());
    return nullptr;
  }
}

std::shared_ptr<LooseBundle> LooseBundle::LoadFromFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return nullptr;
  return FromBytes(path, std::move(bytes));
}

// Walks the entries in bundle order and returns the first that matches both name and class.
// Several entries can share a bare name: with "ui/coin.png" and "sfx/coin.wav", a request for
// "coin" is settled by the class. An entry whose class does not fit is still made and stays
// cached.
std::shared_ptr<AssetObject> LooseBundle::LoadAsset(std::string_view name, const AssetClass& cls) {
  const auto& entries = view_.Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].name != name && LooseBundles::BareName(entries[i].name) != name) continue;
    // Made on first use, and made again if the cached object was destroyed since. A damaged entry
    // leaves its slot null, so the next request tries it and warns again.
    if (!made_[i] || made_[i]->IsDestroyed()) made_[i] = MakeLooseAsset(entries[i], view_.Payload(entries[i]), name_);
    if (made_[i] && made_[i]->IsA(cls)) return made_[i];
  }
  return nullptr;
}

std::vector<std::string> LooseBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const auto& entry : view_.Entries()) names.push_back(entry.name);
  return names;
}

size_t LooseBundle::UnloadUnusedAssets() {
  size_t dropped = 0;
  for (auto& asset : made_) {
    // A count of 1 means the slot in made_ is the sole owner, so no caller loses an asset in use.
    if (asset && asset.use_count() == 1) {
      asset->Unload();
      asset.reset();
      ++dropped;
    }
  }
  return dropped;
}

size_t LooseBundle::LoadedAssetCount() const {
  // Counts filled slots, so an asset destroyed elsewhere is included until its slot is refilled or
  // dropped.
  return static_cast<size_t>(std::count_if(made_.begin(), made_.end(), [](const auto& a) { return a != nullptr; }));
}

std::shared_ptr<LooseBundleRequest> LooseBundles::LoadFromFileAsync(const std::string& path) {
  auto request = std::make_shared<LooseBundleRequest>();
  std::unique_ptr<task::ChunkSource> source;
  try {
    source = task::OpenFileSource(path);
  } catch (const std::exception&) {
    // A missing file ends the request at once, without a bundle.
    request->done_ = true;
    return request;
  }
  // Shared by both callbacks: the first appends the chunks, the second moves the finished buffer
  // into the bundle.
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  bytes->reserve(static_cast<size_t>(source->Length()));
  task::ChunkRead read;
  read.source = std::move(source);
  read.onChunk = [bytes](std::span<const uint8_t> chunk, uint64_t, uint64_t) {
    bytes->insert(bytes->end(), chunk.begin(), chunk.end());
  };
  // Capturing request keeps it alive until the read ends, even if the caller has let go of it.
  read.onMainThread = [request, bytes, path](const task::ChunkReadResult& result) {
    if (result.end == task::ChunkReadEnd::Complete) {
      request->bundle_ = LooseBundle::FromBytes(path, std::move(*bytes));
    } else {
      engine::EngineLog::Warning("bundle " + path + " cannot be read: " +
                                 (result.error.empty() ? std::string("the file ended early") : result.error));
    }
    // Set after bundle_, and on failure too, so a caller that waits for IsDone() finds the final
    // result.
    request->done_ = true;
  };
  task::ChunkReader::Start(std::move(read));
  return request;
}

size_t LooseBundles::UnloadUnusedAssets() {
  size_t dropped = 0;
  for (auto& weak : OpenBundles()) {
    // The locked pointer keeps the bundle alive while it unloads; expired entries are skipped.
    if (auto bundle = weak.lock()) dropped += bundle->UnloadUnusedAssets();
  }
  return dropped;
}

}  // namespace assets
