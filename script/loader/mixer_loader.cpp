/*
 * Joins several module loaders into one, asked in rising order of index. Each link pairs a loader
 * with an optional path test, and a link whose test refuses a path behaves as if it did not have
 * the file. FileExists, ReadFile and IsESM each try the exact path over the whole chain first,
 * then the path with each extra extension through TryExtensions. In reads an empty text counts as
 * missing, so the search goes on to the next link.
 */
#include "script/loader/mixer_loader.h"

#include "platform/js/builtin_module_loader.h"
#include "runtime/errors.h"

namespace XOR {
namespace {

bool EndsWith(const std::string& s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool Present(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

// IsMatch scans for the keyword by hand; the expression text is for display and does not steer the
// match.
const EsmLinePattern MixerLoader::ESMImport{"import", "(^import [\\S ]+|\\r?\\nimport [\\S ]+)"};
const EsmLinePattern MixerLoader::ESMExport{"export", "(^export [\\S ]+|\\r?\\nexport [\\S ]+)"};

// --- one link of the chain ---

bool MixerLoader::LoaderWraper::FileExists(const std::string& filepath) {
  if (match && !match(filepath)) return false;
  if (!Loader->FileExists(filepath)) return false;
  // The built-in loader may list a name whose text is empty: that is no module.
  if (auto* builtin = dynamic_cast<js::BuiltinModuleLoader*>(Loader.get())) {
    return !builtin->Source(filepath).empty();
  }
  return true;
}

std::optional<std::string> MixerLoader::LoaderWraper::ReadFile(const std::string& filepath, std::string& debugpath) {
  if (match && !match(filepath)) {
    debugpath = filepath;
    return std::nullopt;
  }
  return Loader->ReadFile(filepath, debugpath);
}

bool MixerLoader::LoaderWraper::IsESM(const std::string& filepath) {
  if (match && !match(filepath)) return false;
  auto* kind = dynamic_cast<js::IModuleKind*>(Loader.get());
  // A loader that does not implement IModuleKind gives false here, which leaves the decision to
  // the later rules of InnerIsESM.
  return kind && kind->IsESM(filepath);
}

void MixerLoader::LoaderWraper::Dispose() {
  if (auto* disposable = dynamic_cast<js::IDisposable*>(Loader.get())) disposable->Dispose();
}

// --- the chain ---

MixerLoader::MixerLoader(const MixerLoader* other) {
  // Copies the list but shares the links, so disposing one chain also disposes the loaders the
  // other still holds. Mode is not taken over.
  if (other) loaders = other->loaders;
}

void MixerLoader::AddLoader(std::shared_ptr<js::IModuleLoader> loader, int index, Match match) {
  if (dynamic_cast<MixerLoader*>(loader.get())) throw runtime::ArgumentError("Nested instance is not allowed");
  loaders.push_back(std::make_shared<LoaderWraper>(std::move(loader), index, std::move(match)));
  // std::sort promises no order among equal indexes, so loaders whose order matters need different
  // ones, like the 10 and 30 that JsEnvMgr uses.
  std::sort(loaders.begin(), loaders.end(), [](const auto& a, const auto& b) { return a->Index < b->Index; });
}

bool MixerLoader::RemoveLoader(const js::IModuleLoader* loader) {
  for (auto it = loaders.rbegin(); it != loaders.rend(); ++it) {
    if ((*it)->Loader.get() == loader) {
      // A reverse iterator's base() points one element further on. With links A, B, C and it at B,
      // it.base() is C and std::next(it).base() is B, the one to erase.
      loaders.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

bool MixerLoader::ExtensionNameValidate(const std::string& filepath) {
  return EndsWith(filepath, ".js") || EndsWith(filepath, ".cjs") || EndsWith(filepath, ".mjs") ||
         EndsWith(filepath, ".json");
}

bool MixerLoader::TryExtensions(const std::string& filepath, const std::function<bool(const std::string&)>& test) {
  // A path that already ends in a known extension gets no second one, so "a.cjs" is never tried as
  // "a.cjs.js".
  if (!AppendExtension || ExtensionNameValidate(filepath)) return false;
  for (const char* suffix : AppendExtensionNames) {
    if (test(filepath + suffix)) return true;
  }
  return false;
}

bool MixerLoader::InnerFileExists(const std::string& filepath) {
  for (const auto& w : loaders) {
    if (w->FileExists(filepath)) return true;
  }
  return false;
}

std::optional<std::string> MixerLoader::InnerReadFile(const std::string& filepath, std::string& debugpath) {
  for (const auto& w : loaders) {
    // Each link writes its debug path here, so the caller sees only that of the link whose text is
    // used.
    std::string path;
    auto text = w->ReadFile(filepath, path);
    if (Present(text)) {
      debugpath = path;
      return text;
    }
  }
  debugpath = filepath;
  return std::nullopt;
}

bool MixerLoader::FileExists(const std::string& filepath) {
  if (InnerFileExists(filepath)) return true;
  return TryExtensions(filepath, [this](const std::string& p) { return InnerFileExists(p); });
}

std::optional<std::string> MixerLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
  auto text = InnerReadFile(filepath, debugpath);
  if (Present(text)) return text;
  std::optional<std::string> found;
  TryExtensions(filepath, [&](const std::string& p) {
    // Guessed names must pass the existence test before they are read, whereas the exact path
    // above is read directly.
    if (!InnerFileExists(p)) return false;
    found = InnerReadFile(p, debugpath);
    return Present(found);
  });
  if (Present(found)) return found;
  // The attempts above may have left an extended name here, so the path asked for is put back.
  debugpath = filepath;
  return std::nullopt;
}

bool MixerLoader::InnerIsESM(const std::string& filepath) {
  for (const auto& w : loaders) {
    // The first link that has the file decides alone; later links are not asked.
    if (!w->FileExists(filepath)) continue;
    const int m = Mode;
    // Only a yes from the loader is final; a no falls through to the rules below. With Original
    // and Content set, "main" from the bundle loader, which has no kind of its own, is judged by
    // its text: a line starting "export default" makes it an ES module.
    if ((m & Original) && w->IsESM(filepath)) return true;
    bool byContent = false;
    // The forced kinds come before the extension and the text, and CommonJS wins if both are set.
    if (m & CommonJS) return false;
    if (m & ESM) return true;
    if (m & FileExtension) {
      if (EndsWith(filepath, ".mjs")) return true;
      if (EndsWith(filepath, ".cjs")) return false;
      byContent = (m & Content) != 0;
    } else {
      byContent = (m & Content) != 0;
    }
    if (!byContent) return false;
    std::string debugpath;
    auto text = w->ReadFile(filepath, debugpath);
    if (!text) return false;
    return ESMImport.IsMatch(*text) || ESMExport.IsMatch(*text);
  }
  return false;
}

bool MixerLoader::IsESM(const std::string& filepath) {
  if (InnerIsESM(filepath)) return true;
  return TryExtensions(filepath, [this](const std::string& p) { return InnerIsESM(p); });
}

void MixerLoader::Dispose() {
  for (const auto& w : loaders) w->Dispose();
  // Drops the links, so the chain finds nothing until loaders are added again, and a second
  // Dispose does nothing.
  loaders.clear();
}

}  // namespace XOR
