#pragma once
// Red dots: pending counts per function id, the badges registered to watch
// them, and the manual-hide handler. A scene-lifetime singleton: counts,
// hide flags and registrations start empty in each scene that creates it.
//
// Refreshing an id means UpdateRedState of every badge registered under it
// that still exists; walks go over snapshots, so a badge's update (or its
// listeners) may add counts or badges on the way.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/object.h"
#include "runtime/singletons/singleton_mono.h"
#include "ui/red_dot/red_dot_info.h"
#include "ui/red_dot/red_dot_manual_hide.h"

class RedDotItem;

class RedDotManager : public SingletonMono<RedDotManager> {
 public:
  static constexpr const char* TypeFullName() { return "RedDotManager"; }

  RedDotManager() : SingletonMono(engine::StepMask::None) {}

  std::map<int, std::shared_ptr<RedDotInfo>> redInfos;
  std::map<int64_t, engine::Ref<RedDotItem>> redItems;
  // Filled by ShowRedInEditor for inspection.
  std::vector<engine::Ref<RedDotItem>> itemList;
  std::vector<std::shared_ptr<RedDotInfo>> infoList;

  // The id's record, made (count 0) when absent.
  std::shared_ptr<RedDotInfo> GetRedInfo(int functionId);
  void AddRed(int functionId, int count = 1, bool updateView = true);
  void SetRed(int functionId, int count, bool updateView = true);
  void RemoveRed(int functionId, int count);
  void ResetRed(int functionId);
  void ResetAllRedDotCount();
  void SetManualHide(int functionId, bool isHide = true, bool updateView = true);
  bool IsManualHide(int functionId);
  void SetRedDotManualHide(std::shared_ptr<IRedDotManualHide> handler) { _manualHideRed = std::move(handler); }
  void AddRedItem(RedDotItem* item);
  void RemoveRedItem(RedDotItem* item);
  void ShowRedInEditor();

 private:
  void Refresh(int functionId);
  // The ids a badge watches, main id first.
  static std::vector<int> WatchedIds(const RedDotItem& item);

  std::shared_ptr<IRedDotManualHide> _manualHideRed = std::make_shared<RedDotManualHide>();
};
