#include "platform/tween/tween_step.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace tween {

// With the values aligned to a line, this also puts them in the second.
static_assert(sizeof(TweenStep) == 128, "a stepping record is two cache lines");

namespace {

// Records come in blocks, handed out in order. A freed record is reused
// lowest address first (the free list is a heap), so that tweens made
// together after any churn still lie in the order the pass walks them.
constexpr size_t kBlock = 256;

struct Pool {
  std::vector<std::unique_ptr<TweenStep[]>> blocks;
  std::vector<TweenStep*> free;  // a min-heap by address
  size_t usedInLast = kBlock;
};

Pool& ThePool() {
  static auto* pool = new Pool();  // outlives every handle, even at exit
  return *pool;
}

}  // namespace

TweenStep* TweenStep::Take(Tween* owner) {
  Pool& p = ThePool();
  TweenStep* s;
  if (!p.free.empty()) {
    std::pop_heap(p.free.begin(), p.free.end(), std::greater<>());
    s = p.free.back();
    p.free.pop_back();
  } else {
    if (p.usedInLast == kBlock) {
      p.blocks.push_back(std::make_unique<TweenStep[]>(kBlock));
      p.usedInLast = 0;
    }
    s = &p.blocks.back()[p.usedInLast++];
  }
  s->owner = owner;
  return s;
}

void TweenStep::Give(TweenStep* step) {
  *step = TweenStep{};
  Pool& p = ThePool();
  p.free.push_back(step);
  std::push_heap(p.free.begin(), p.free.end(), std::greater<>());
}

}  // namespace tween
