#pragma once
// The text-tip manager as its tips see it: where a finished tip goes back.
class TextTipItem;

class ITextTipManager {
 public:
  virtual ~ITextTipManager() = default;
  virtual void CacheItem(TextTipItem* item) = 0;
};
