#pragma once
// The asset-check updater: keeps a small set of looked-after bundles in the
// persistent-data folder up to date from three version lists (local,
// packaged, remote), copying newer bundles out of the package and
// downloading changed ones one at a time. A check starts when the component
// starts: the resource-URL document, then the version-list stage. Every
// failure on the road sets the retry flag; the check runs again from the
// document every 3 s once the network is reachable.
//
// Bundles received are checked against their list's MD5 and size before they
// are written, and written through a temporary file. Names from the server
// that could leave the folder are refused.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boot/legacy_update/legacy_documents.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "runtime/singletons/mono_singleton.h"

namespace net {
class HttpRequest;
}
class Panel_AssetCheck;

class AssetsUpdateMgr : public Utils::MonoSingleton<AssetsUpdateMgr> {
 public:
  static constexpr const char* TypeFullName() { return "AssetsUpdateMgr"; }

  using VersionConfig = legacy_update::VersionConfig;

  // What a fetch brought: the request's outcome and body.
  struct Fetched {
    bool connectionError = false;
    bool httpError = false;
    std::string error;
    std::string body;
  };
  using HandleFinishDownload =
      std::function<engine::Routine(Fetched request, const VersionConfig* config, std::string param,
                                    std::string param2)>;

  AssetsUpdateMgr();

  // The looked-after bundle names, each once, in the order added.
  std::vector<std::string> needHotUpdateBundles{"js.bundle", "config.bundle"};
  legacy_update::LocalVersionList HotResVersion;
  VersionConfig ServerResVersion;
  bool IsResVersionFileDownloadFailed = false;
  VersionConfig StreamResversion;
  std::vector<std::string> NeedDownFiles;
  int64_t NeedDownFilesBytes = 0;
  bool NeedUpdateLocalVersionFile = false;
  std::string _hotUrl;
  std::string _serverVersionFileUrl;
  std::string _serverAssetBundleUrl;
  std::string _streamAssetsUrl;
  std::string State = "ResCheck";
  float ResCheckProgress = 0;
  float ResUpdateProgress = 0;
  engine::Ref<Panel_AssetCheck> PanelAssetCheck;
  float _startProgress = 0;
  bool bCheckNetAndReDownload = false;
  float NetworkCheckTimeCount = 0;
  float CurrentFileRation = 0;

  engine::Routine StartCheck();
  void SkipUpdate();
  engine::Routine LoadRegularRequest(std::shared_ptr<net::HttpRequest> request, float fileSizeRatio);
  static bool IsLeftVersionSmallerThanRight(const std::string& left, const std::string& right);

  bool IsLookedAfter(const std::string& name) const;
  // Replaces the looked-after set from the document's "hotbundles".
  void SetHotBundles(const legacy_update::ResUrlContentJsonObj& doc);

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Routine Init();
  engine::Routine DownLoad(std::string baseUrl, std::string fileName, HandleFinishDownload handler,
                           const VersionConfig* config);
  engine::Routine HandleLocalList(Fetched fetched);
  engine::Routine HandlePackagedList(Fetched fetched);
  engine::Routine HandleRemoteList(Fetched fetched);
  engine::Routine ClearDamagedBundles();
  engine::Routine DownLoadRes(std::string baseUrl, const VersionConfig* config);
  void DownLoadCallBack(const Fetched& fetched, const VersionConfig* config, const std::string& name);
  // Applies the resource-URL document; false (logged, retry flag set) when it
  // cannot be read. `tooOld` tells whether the application must be updated.
  bool ApplyResUrlDocument(const std::string& text, bool* tooOld, std::string* newest);
  void CompareVersion(const VersionConfig& list);
  void UpdateHotVersionFile();
  // Stops every routine of the manager; the running one ends at once too.
  void StopChain();

  bool chainStopped_ = false;
};
