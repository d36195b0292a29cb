#include "platform/tween/tween_step.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace tween {

static_assert(sizeof(TweenStep) == 128, "a stepping record is two cache lines");
static_assert(offsetof(TweenStep, delay) == 64, "what every tick reads fits the first line");

namespace {

// Records come in blocks, handed out in order and reused newest-freed first,
// so tweens made together lie together.
constexpr size_t kBlock = 256;

struct Pool {
  std::vector<std::unique_ptr<TweenStep[]>> blocks;
  std::vector<TweenStep*> free;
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
  ThePool().free.push_back(step);
}

}  // namespace tween
