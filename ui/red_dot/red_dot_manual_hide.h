#pragma once
// Manual hide of red dots: the player dismisses an id's badges until new
// items arrive for it (an AddRed or SetRed of that id clears its flag).
#include <map>

class IRedDotManualHide {
 public:
  virtual ~IRedDotManualHide() = default;
  virtual void AddRed(int functionId, int count) = 0;
  virtual void RemoveRed(int functionId, int count) = 0;
  virtual void SetRed(int functionId, int count) = 0;
  virtual void SetManualHide(int functionId, bool isHide) = 0;
  virtual bool IsManualHide(int functionId) = 0;
  virtual void Dispose() = 0;
};

class RedDotManualHide : public IRedDotManualHide {
 public:
  void AddRed(int functionId, int count) override { EndHide(functionId); }
  void RemoveRed(int functionId, int count) override {}
  void SetRed(int functionId, int count) override { EndHide(functionId); }
  void SetManualHide(int functionId, bool isHide) override { items[functionId] = isHide; }
  bool IsManualHide(int functionId) override {
    auto it = items.find(functionId);
    return it != items.end() && it->second;
  }
  void Dispose() override { items.clear(); }

  std::map<int, bool> items;

 private:
  // Only an id that has a flag is touched.
  void EndHide(int functionId) {
    auto it = items.find(functionId);
    if (it != items.end()) it->second = false;
  }
};
