#pragma once
// A base for items of a paced queue; its Play does nothing.
class QueueItem {
 public:
  virtual ~QueueItem() = default;
  virtual void Play() {}
};
