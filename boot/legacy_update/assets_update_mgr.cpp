/*
 * Brings the local asset bundles up to date in a chain of coroutines. StartCheck fetches the
 * resource-URL document, stores its settings and runs Init, which handles the local, packaged and
 * remote version lists in that order. The local list fills HotResVersion, CompareVersion weighs
 * the other two against it, and DownLoadRes fetches the differing bundles one at a time. Each
 * stored bundle is entered in HotResVersion and the list file, so an interrupted run keeps its
 * progress. A failed fetch sets bCheckNetAndReDownload and ends the chain, which OnFrame later
 * starts over.
 */
#include "boot/legacy_update/assets_update_mgr.h"

#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "boot/legacy_update/assets_update_config.h"
#include "boot/legacy_update/game_path.h"
#include "boot/legacy_update/md5_checker.h"
#include "boot/legacy_update/panel_asset_check.h"
#include "boot/legacy_update/res_url_cipher.h"
#include "boot/legacy_update/version_compare.h"
#include "platform/engine/app.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/frame_time.h"
#include "platform/net/http_request.h"
#include "platform/net/local_file_url.h"
#include "platform/tween/tweens.h"
#include "runtime/text/utf.h"

namespace {

namespace fs = std::filesystem;
using engine::EngineLog;
using legacy_update::IsSafeBundleName;

constexpr float kRetrySeconds = 3;
constexpr double kWrongPackageWaitSeconds = 86400;

// A processing error counts as a connection error, as in DownLoad, which stops the chain on both.
// A protocol error keeps its own flag.
AssetsUpdateMgr::Fetched FromRequest(const net::HttpRequest& request) {
  AssetsUpdateMgr::Fetched out;
  out.connectionError = request.Result() == net::RequestResult::ConnectionError ||
                        request.Result() == net::RequestResult::DataProcessingError;
  out.httpError = request.Result() == net::RequestResult::ProtocolError;
  out.error = request.Error();
  out.body = request.Text();
  return out;
}

std::string Md5Hex(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // Sets size to the bytes really written, 16 for MD5; the buffer has room for OpenSSL's largest
  // digest.
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
  return MD5Checker::Hex(digest, size);
}

// Writes through a temporary file renamed over the target, so a failed write
// never leaves a half file under the real name.
bool WriteFileAtomically(const fs::path& path, const std::string& bytes, std::string* error) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  // The temporary file sits beside its target, for example "a.part" for "a", because a rename
  // works only within one file system.
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing brings out write errors such as a full disk before the rename. A stream that failed
    // to open fails this test too.
    if (!out.flush()) {
      *error = "cannot write " + temp.string();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    *error = "cannot rename " + temp.string() + ": " + ec.message();
    // The message is built before this call because remove overwrites ec.
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

float RandomBetween(float low, float high) {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_real_distribution<float>(low, high)(engine);
}

}  // namespace

AssetsUpdateMgr::AssetsUpdateMgr() : MonoSingleton(engine::StepMask::Frame) {}

bool AssetsUpdateMgr::IsLeftVersionSmallerThanRight(const std::string& left, const std::string& right) {
  return legacy_update::IsLeftVersionSmallerThanRight(left, right);
}

bool AssetsUpdateMgr::IsLookedAfter(const std::string& name) const {
  return std::find(needHotUpdateBundles.begin(), needHotUpdateBundles.end(), name) != needHotUpdateBundles.end();
}

void AssetsUpdateMgr::SetHotBundles(const legacy_update::ResUrlContentJsonObj& doc) {
  if (doc.hotbundles.empty()) return;
  needHotUpdateBundles.clear();
  for (const auto& [member, names] : doc.hotbundles) {
    if (member != "common" && member != AssetsUpdateConfig::Appversion) continue;
    for (const std::string& name : names) {
      // Names are later joined to the local folder and to download URLs, so they are vetted before
      // they enter the set.
      if (!IsSafeBundleName(name)) {
        EngineLog::Error("hotbundles: refused bundle name \"" + name + "\"");
        continue;
      }
      if (!IsLookedAfter(name)) needHotUpdateBundles.push_back(name);
    }
  }
}

void AssetsUpdateMgr::OnFirstFrame() { StartRoutine(StartCheck()); }

// The retry: once the chain stopped on an error, every 3 s while the network
// is reachable the whole check starts again from the resource-URL document.
void AssetsUpdateMgr::OnFrame() {
  if (!bCheckNetAndReDownload) return;
  NetworkCheckTimeCount += engine::FrameTime::DeltaTime();
  if (NetworkCheckTimeCount <= kRetrySeconds) return;
  if (engine::App::Reachability() != engine::NetworkReachability::NotReachable) {
    // Cleared before the restart so that the next frames do not start further chains; the new
    // chain sets it again if it fails.
    bCheckNetAndReDownload = false;
    StartRoutine(StartCheck());
  }
  // Reset even while the network is out of reach, so the next look comes after another 3 s and not
  // on the next frame.
  NetworkCheckTimeCount = 0;
}

// The flag is for coroutine bodies that are still executing when the routines are stopped: Init,
// DownLoad and DownLoadRes test it after their awaits and return. StartCheck and Init clear it for
// a new run.
void AssetsUpdateMgr::StopChain() {
  chainStopped_ = true;
  StopAllRoutines();
}

// Goes straight to Init, so the URL settings are used as they stand, without fetching the
// resource-URL document.
void AssetsUpdateMgr::SkipUpdate() { StartRoutine(Init()); }

// Returns false, with the retry flag set, when the document cannot be parsed or deciphered; tooOld
// and newest are written only on success. Both texts are deciphered before the first setting is
// assigned, so a bad one leaves the earlier URLs in place.
bool AssetsUpdateMgr::ApplyResUrlDocument(const std::string& text, bool* tooOld, std::string* newest) {
  using AC = AssetsUpdateConfig;
  try {
    auto doc = legacy_update::ParseResUrlDocument(text);
    std::string bundle = legacy_update::DecryptAes(doc.bundle, AC::DecipherKey, AC::DecipherIV);
    std::string index;
    // An index shorter than 6 UTF-16 units, such as an empty one, counts as absent and leaves the
    // index URL empty.
    if (text::Utf16Length(doc.index) >= 6) index = legacy_update::DecryptAes(doc.index, AC::DecipherKey, AC::DecipherIV);
    AC::ServerVersionFileUrl = bundle;
    AC::ServerAssetBundleUrl = bundle;
    AC::AssetCheckIndexUrl = index;
    AC::AppDownloadUrl = doc.appurl;
    EngineLog::Info("indexUrl:" + index);
    EngineLog::Info("bundleUrl:" + bundle);
    EngineLog::Info("appurl:" + doc.appurl);
    EngineLog::Info("appversion:" + doc.appversion);
    SetHotBundles(doc);
    // Checked after the settings are stored, so the URLs and the bundle set stay changed although
    // the check is retried.
    if (!doc.hasAppversion) throw std::runtime_error("the resource-URL document has no appversion");
    *newest = doc.appversion;
    *tooOld = IsLeftVersionSmallerThanRight(AC::Appversion, doc.appversion);
    return true;
  } catch (const std::exception& e) {
    bCheckNetAndReDownload = true;
    EngineLog::Error(std::string("res url document: ") + e.what());
    return false;
  }
}

engine::Routine AssetsUpdateMgr::StartCheck() {
  chainStopped_ = false;
  auto request = std::make_shared<net::HttpRequest>(AssetsUpdateConfig::ResUrlIndexUrl);
  request->Send();
  co_await request;
  if (request->Result() == net::RequestResult::ConnectionError ||
      request->Result() == net::RequestResult::ProtocolError) {
    bCheckNetAndReDownload = true;
    EngineLog::Info("res url err = " + request->Error());
    request->Dispose();
    co_return;
  }
  bool tooOld = false;
  std::string newest;
  if (!ApplyResUrlDocument(request->Text(), &tooOld, &newest)) {
    request->Dispose();
    co_return;
  }
  // An application older than the document's version does not go on by itself: the chain ends
  // here, and only the dialog's second callback continues with Init.
  if (tooOld) {
    request->Dispose();
    if (Panel_AssetCheck* panel = PanelAssetCheck.Get()) {
      // The dialog may answer after this object is gone, so the callback holds a Ref that then
      // yields null, instead of this.
      engine::Ref<AssetsUpdateMgr> self(this);
      panel->CheckAppVersion(newest, [] {}, [self] {
        if (AssetsUpdateMgr* mgr = self.Get()) mgr->StartRoutine(mgr->Init());
      });
    } else {
      EngineLog::Error("AssetsUpdateMgr: no PanelAssetCheck for the application-update dialog");
    }
    co_await engine::NextFrame{};
    co_return;
  }
  co_await Init();
  request->Dispose();
}

// Resets the whole run state, then takes the three lists strictly in order: the packaged and
// remote lists are compared with the HotResVersion that the steps before them left. Also entered
// directly from SkipUpdate and the version dialog, so it cannot rely on StartCheck having cleared
// anything.
engine::Routine AssetsUpdateMgr::Init() {
  using AC = AssetsUpdateConfig;
  chainStopped_ = false;
  State = "ResCheck";
  _startProgress = 0;
  NeedDownFilesBytes = 0;
  CurrentFileRation = 0;
  ResCheckProgress = 0;
  ResUpdateProgress = 0;
  NetworkCheckTimeCount = 0;
  NeedUpdateLocalVersionFile = false;
  // Left set, this would make OnFrame start a second chain beside this one and DownLoadRes stop
  // before its first bundle.
  bCheckNetAndReDownload = false;
  IsResVersionFileDownloadFailed = false;
  HotResVersion = {};
  ServerResVersion = {};
  StreamResversion = {};
  NeedDownFiles.clear();
  if (!Core::ABManager::GamePath::IsSet()) Core::ABManager::GamePath::Init();

  // The closing "/" is needed because bundle names are appended to _hotUrl directly.
  _hotUrl = AC::HotUrl() + "/";
  EngineLog::Info("本地资源 hoturl=" + AC::GetFileHeader() + _hotUrl);
  engine::Routine fetch1 = DownLoad(AC::GetFileHeader() + _hotUrl, AC::VersionFile(),
                    [this](Fetched f, const VersionConfig*, std::string, std::string) {
                      return HandleLocalList(std::move(f));
                    },
                    nullptr);
  co_await std::move(fetch1);
  if (chainStopped_) co_return;

  _streamAssetsUrl = AC::SteamUrl() + "/";
  EngineLog::Info("随包资源 streamming url=" + AC::GetFileHeader() + _streamAssetsUrl);
  engine::Routine fetch2 = DownLoad(AC::GetFileHeader() + _streamAssetsUrl, AC::VersionFile(),
                    [this](Fetched f, const VersionConfig*, std::string, std::string) {
                      return HandlePackagedList(std::move(f));
                    },
                    nullptr);
  co_await std::move(fetch2);
  if (chainStopped_) co_return;

  // Each application version has its own server folder: base "H" and Appversion 5.3.4 give
  // "H/5.3.4/".
  _serverVersionFileUrl = AC::ServerVersionFileUrl + "/" + AC::Appversion + "/";
  _serverAssetBundleUrl = AC::ServerAssetBundleUrl + "/" + AC::Appversion + "/";
  EngineLog::Info("下载文件服务器: " + _serverVersionFileUrl);
  engine::Routine fetch3 = DownLoad(_serverVersionFileUrl, AC::VersionFile(),
                    [this](Fetched f, const VersionConfig*, std::string, std::string) {
                      return HandleRemoteList(std::move(f));
                    },
                    nullptr);
  co_await std::move(fetch3);
}

// Fetches one file and awaits its handler, so the next file starts only when this one has been
// dealt with. A null config marks a version list; bundles come with the list that names them.
engine::Routine AssetsUpdateMgr::DownLoad(std::string baseUrl, std::string fileName, HandleFinishDownload handler,
                                          const VersionConfig* config) {
  const std::string base = AssetsUpdateConfig::CheckUrl(baseUrl);
  const std::string url = base + fileName;
  // Both tests are needed: the flag can still be set from copying packaged bundles when the remote
  // list is fetched, and that fetch has no config.
  const bool bundleTransfer = NeedUpdateLocalVersionFile && config != nullptr;
  // An absent local list reads as an empty text, not as a failed fetch.
  if (!bundleTransfer) {
    if (auto path = net::LocalPathFromUrl(url)) {
      std::error_code ec;
      if (!fs::exists(*path, ec)) {
        _startProgress += CurrentFileRation;
        engine::Routine handled = handler(Fetched{}, config, fileName, base);
        co_await std::move(handled);
        co_return;
      }
    }
  }
  auto request = std::make_shared<net::HttpRequest>(url);
  if (bundleTransfer) {
    // The share is the bundle's part of all bytes needed: 100 of 400 bytes give 0.25.
    const legacy_update::MD5Info* info = config->GetMD5Info(fileName);
    const int64_t size = info ? info->Size() : 0;
    // Nothing to download has no shares (and no division by zero).
    CurrentFileRation =
        NeedDownFilesBytes > 0 ? static_cast<float>(size) / static_cast<float>(NeedDownFilesBytes) : 0.0f;
    co_await LoadRegularRequest(request, CurrentFileRation);
  } else {
    request->Send();
    co_await request;
  }
  // LoadRegularRequest may have stopped the chain; the handler must not see such a transfer.
  if (chainStopped_) co_return;
  if (request->Result() == net::RequestResult::ConnectionError ||
      request->Result() == net::RequestResult::DataProcessingError) {
    EngineLog::Info("更新资源出错: " + url + " error: " + request->Error());
    request->Dispose();
    // The retry flag is what makes OnFrame start over; StopChain alone would end the update for
    // good.
    bCheckNetAndReDownload = true;
    StopChain();
    co_return;
  }
  _startProgress += CurrentFileRation;
  engine::Routine handled = handler(FromRequest(*request), config, fileName, base);
  co_await std::move(handled);
  request->Dispose();
}

// Polls once per frame instead of awaiting the request, so that ResUpdateProgress moves during the
// transfer. With _startProgress 0.25 and a share of 0.5, a half-finished transfer shows 0.5.
engine::Routine AssetsUpdateMgr::LoadRegularRequest(std::shared_ptr<net::HttpRequest> request, float fileSizeRatio) {
  request->Send();
  while (true) {
    co_await engine::NextFrame{};
    const net::RequestResult result = request->Result();
    // Any other result, a protocol error included, ends the chain and leaves the restart to
    // OnFrame.
    if (result != net::RequestResult::InProgress && result != net::RequestResult::Success) {
      bCheckNetAndReDownload = true;
      StopChain();
      co_return;
    }
    const float progress = request->DownloadProgress();
    ResUpdateProgress = std::clamp(_startProgress + progress * fileSizeRatio, 0.0f, 100.0f);
    // Tested after the progress is published, so the final value is shown before the loop ends.
    if (request->IsDone()) break;
  }
  co_await engine::EndOfFrame{};
}

engine::Routine AssetsUpdateMgr::HandleLocalList(Fetched fetched) {
  EngineLog::Info("本地下载");
  HotResVersion = legacy_update::ParseLocalList(fetched.body);
  // The check progress only ever rises during the tween.
  engine::Ref<AssetsUpdateMgr> self(this);
  ResCheckProgress = 0;
  // The target lies below 1; the value 1 is set by the list handlers after a comparison, and a
  // late tween step cannot pull it back.
  tween::Tweens::Float(0, RandomBetween(0.65f, 0.9f), 0.1f, [self](float v) {
    if (AssetsUpdateMgr* mgr = self.Get(); mgr && v > mgr->ResCheckProgress) mgr->ResCheckProgress = v;
  });
  // Must finish before the other lists are compared, since they rely on HotResVersion naming only
  // intact bundles among those looked after.
  co_await ClearDamagedBundles();
}

// Checks the listed bundles against the files on disk. An entry whose file is missing, unreadable
// or of another digest is dropped, so CompareVersion sees the bundle as absent and asks for it
// again.
engine::Routine AssetsUpdateMgr::ClearDamagedBundles() {
  std::vector<std::string> marked;
  // The loop runs over a copy because it suspends while a digest is computed; the erasing waits
  // until the end.
  std::vector<std::pair<std::string, std::string>> members(HotResVersion.begin(), HotResVersion.end());
  for (const auto& [name, md5] : members) {
    // The "AppVersion" entry holds the list's version, not a bundle's digest.
    if (name == "AppVersion" || !IsLookedAfter(name)) continue;
    if (!IsSafeBundleName(name)) {
      EngineLog::Error("local version list: refused bundle name \"" + name + "\"");
      marked.push_back(name);
      continue;
    }
    std::error_code ec;
    fs::create_directories(_hotUrl, ec);
    const std::string path = _hotUrl + name;
    if (!fs::exists(path, ec)) {
      marked.push_back(name);
      continue;
    }
    MD5Checker checker;
    try {
      checker.AsyncCheck(path);
    } catch (const std::exception& e) {
      // The file went away or cannot be read: it counts as damaged.
      EngineLog::Error(e.what());
      marked.push_back(name);
      continue;
    }
    while (checker.CompleteState() == AsyncCheckState::Checking) co_await engine::EndOfFrame{};
    if (checker.GetMD5() != md5) {
      fs::remove(path, ec);
      marked.push_back(name);
    }
  }
  // Only the list in memory changes here; the file follows when the next bundle is stored.
  for (const std::string& name : marked) HotResVersion.erase(name);
}

// Copies bundles out of the package when its version equals Appversion and the local list is
// older. With both at 5.3.4, a local 5.3.3 leads to a comparison, while a local 5.3.4 skips it.
engine::Routine AssetsUpdateMgr::HandlePackagedList(Fetched fetched) {
  using AC = AssetsUpdateConfig;
  EngineLog::Info("Apk version 资源加载");
  if (!fetched.body.empty()) {
    try {
      StreamResversion = legacy_update::ParseVersionConfig(fetched.body);
    } catch (const std::exception& e) {
      EngineLog::Error(std::string("packaged version list: ") + e.what());
      // An empty list has no AppVersion, so an unreadable one ends in the wrong-package branch
      // below.
      StreamResversion = {};
    }
  }
  const std::optional<std::string>& packaged = StreamResversion.AppVersion;
  auto local = HotResVersion.find("AppVersion");
  const std::string localVersion = local == HotResVersion.end() ? "" : local->second;
  EngineLog::Info("当前随包资源版本：" + packaged.value_or("") + "  需要随包资源版本：" + AC::Appversion);
  if (!packaged || *packaged != AC::Appversion) {
    if (Panel_AssetCheck* panel = PanelAssetCheck.Get()) {
      panel->ShowApkResCheckWarning(AC::Appversion, packaged.value_or(""));
    } else {
      EngineLog::Warning("AssetsUpdateMgr: packaged bundles of version \"" + packaged.value_or("") +
                         "\" do not belong to " + AC::Appversion);
    }
    State = "CheckApkResWrong";
    // Init awaits this handler, so the wait of one day holds the chain at the warning, before the
    // remote list is fetched.
    co_await engine::WaitSeconds{kWrongPackageWaitSeconds};
    co_return;
  }
  if (IsLeftVersionSmallerThanRight(localVersion, *packaged)) {
    CompareVersion(StreamResversion);
    ResCheckProgress = 1;
    if (!NeedDownFiles.empty()) {
      EngineLog::Info("随包资源-需要更新的资源个数为：" + std::to_string(NeedDownFiles.size()) + " 总大小为：" +
                      std::to_string(NeedDownFilesBytes / 1024) + " kb");
      State = "ApkResCopy";
      // Packaged bundles take the same road as server ones, only with a file URL as base.
      co_await DownLoadRes(AC::GetFileHeader() + _streamAssetsUrl, &StreamResversion);
    } else {
      State = "CheckApkResFinish";
    }
  } else {
    State = "CheckApkResFinish";
  }
}

// Downloads from the server only when the remote list is for this Appversion; a list for another
// version ends the check without a comparison.
engine::Routine AssetsUpdateMgr::HandleRemoteList(Fetched fetched) {
  using AC = AssetsUpdateConfig;
  EngineLog::Info("服务器下载资源列表文件完成");
  try {
    ServerResVersion = legacy_update::ParseVersionConfig(fetched.body);
    IsResVersionFileDownloadFailed = false;
  } catch (const std::exception& e) {
    bCheckNetAndReDownload = true;
    IsResVersionFileDownloadFailed = true;
    StopChain();
    EngineLog::Info("下载资源列表失败！");
    EngineLog::Error(std::string("remote version list: ") + e.what());
    co_return;
  }
  if (ServerResVersion.AppVersion.value_or("") == AC::Appversion) {
    // HotResVersion already includes what was copied from the package, so those bundles are
    // fetched again only if the server's digest differs.
    CompareVersion(ServerResVersion);
    ResCheckProgress = 1;
    if (!NeedDownFiles.empty()) {
      EngineLog::Info("服务器资源-需要更新的资源个数为：" + std::to_string(NeedDownFiles.size()) + " 总大小为：" +
                      std::to_string(NeedDownFilesBytes / 1024) + " kb");
      State = "ResUpdate";
      co_await DownLoadRes(_serverAssetBundleUrl, &ServerResVersion);
    } else {
      State = "CheckResFinish";
    }
  } else {
    State = "CheckResFinish";
  }
}

// Queues each bundle looked after whose digest differs from the local one or is absent there.
// Local a=1, b=2 against a=1, b=3, c=4 queues b and c and adds up their sizes. Local bundles that
// the list does not name are left alone.
void AssetsUpdateMgr::CompareVersion(const VersionConfig& list) {
  NeedDownFiles.clear();
  NeedDownFilesBytes = 0;
  for (const auto& info : list.AssetBundleMD5Infoes) {
    if (!IsLookedAfter(info.Name)) continue;
    if (!IsSafeBundleName(info.Name)) {
      EngineLog::Error("version list: refused bundle name \"" + info.Name + "\"");
      continue;
    }
    auto local = HotResVersion.find(info.Name);
    if (local == HotResVersion.end() || local->second != info.MD5Code) {
      NeedDownFiles.push_back(info.Name);
      NeedDownFilesBytes += info.Size();
    }
  }
  for (const std::string& name : NeedDownFiles) EngineLog::Info("需要更新的资源：" + name);
  // Marks the coming fetches as bundle transfers with progress shares and allows
  // UpdateHotVersionFile to write.
  NeedUpdateLocalVersionFile = !NeedDownFiles.empty();
}

engine::Routine AssetsUpdateMgr::DownLoadRes(std::string baseUrl, const VersionConfig* config) {
  while (true) {
    // DownLoadCallBack reports a bad digest or a failed write only through this flag, so it is
    // tested before each further bundle and before the version is recorded.
    if (bCheckNetAndReDownload) {
      StopChain();
      co_return;
    }
    if (NeedDownFiles.empty()) break;
    // Copied out because the erase destroys the queue's own string.
    std::string name = NeedDownFiles.front();
    NeedDownFiles.erase(NeedDownFiles.begin());
    engine::Routine fetch4 = DownLoad(baseUrl, name,
                      [this](Fetched f, const VersionConfig* c, std::string n, std::string) {
                        DownLoadCallBack(f, c, n);
                        return engine::Routine();
                      },
                      config);
    co_await std::move(fetch4);
    if (chainStopped_) co_return;
  }
  // Recorded only once the queue is empty: a run cut short keeps the older version, so the
  // packaged list is compared again next time.
  HotResVersion["AppVersion"] = StreamResversion.AppVersion.value_or("");
  UpdateHotVersionFile();
  // The address of the config tells the two callers apart, so they must pass the members
  // themselves and not copies.
  State = config == &StreamResversion ? "UpdateApkResFinish" : "UpdateResFinish";
  EngineLog::Info("下载资源完毕。。。");
}

// Verifies a bundle, writes it and only then enters it in the list. This order keeps the list from
// naming a digest that the file on disk does not have yet.
void AssetsUpdateMgr::DownLoadCallBack(const Fetched& fetched, const VersionConfig* config, const std::string& name) {
  EngineLog::Info("下载资源:" + name);
  if (fetched.connectionError || fetched.httpError || !config) return;
  const legacy_update::MD5Info* info = config->GetMD5Info(name);
  // A bundle is code and data from a server: only what matches its list is stored.
  const std::string md5 = Md5Hex(fetched.body);
  // Digest and size must both match the list. On a mismatch nothing is written, and the retry flag
  // makes DownLoadRes stop.
  if (!info || md5 != info->MD5Code || static_cast<int64_t>(fetched.body.size()) != info->Size()) {
    EngineLog::Error("下载资源校验失败: " + name + " md5 " + md5 + " size " + std::to_string(fetched.body.size()) +
                     (info ? " expected md5 " + info->MD5Code + " size " + info->Bytes : std::string(" not listed")));
    bCheckNetAndReDownload = true;
    return;
  }
  const std::string path = _hotUrl + name;
  std::string error;
  if (!WriteFileAtomically(path, fetched.body, &error)) {
    EngineLog::Error("替换资源失败: " + error);
    bCheckNetAndReDownload = true;
    return;
  }
  EngineLog::Info("替换资源:" + path);
  HotResVersion[name] = info->MD5Code;
  // Saved after each bundle, so a restart fetches only those still missing.
  UpdateHotVersionFile();
}

void AssetsUpdateMgr::UpdateHotVersionFile() {
  if (!NeedUpdateLocalVersionFile) return;
  std::string error;
  if (!WriteFileAtomically(fs::path(_hotUrl) / AssetsUpdateConfig::VersionFile(),
                           legacy_update::WriteLocalList(HotResVersion), &error)) {
    // A failed write is only logged. The old list file stays, and bundles missing from it are
    // fetched again on a later start.
    EngineLog::Error("本地资源列表写入失败: " + error);
  }
}
