/*
 * Keeps script values alive for host code and lets go of them when either side ends. Copies of a
 * Value share one HandleSlot, which links itself into its engine's HandleRegistry on construction
 * and unlinks itself when the last copy goes. If the registry is torn down first, it resets each
 * linked slot and nulls its engine, which Value then reports as empty. The reads check for that
 * before they open a ScriptEngine::Scope, because the scope needs a live engine.
 */
#include "platform/js/value.h"

#include <cstddef>
#include <new>

#include "platform/js/convert.h"
#include "platform/js/script_engine.h"

namespace js {
namespace detail {

namespace {

// A value is made and dropped by every host-to-script call that keeps its
// result, so slot blocks (slot and shared count together) are recycled
// through a short per-thread free list instead of the heap.
template <class T>
struct SlotAllocator {
  using value_type = T;
  SlotAllocator() = default;
  template <class U>
  SlotAllocator(const SlotAllocator<U>&) {}

  // The link is stored in the freed block's own memory, so the list needs no storage of its own;
  // the assert below ensures that it fits.
  struct FreeBlock {
    FreeBlock* next;
  };
  static constexpr int kKept = 256;
  static_assert(sizeof(T) >= sizeof(FreeBlock));
  static inline thread_local FreeBlock* free_ = nullptr;
  static inline thread_local int freeCount_ = 0;

  T* allocate(size_t n) {
    if (n == 1 && free_) {
      FreeBlock* block = free_;
      free_ = block->next;
      --freeCount_;
      return reinterpret_cast<T*>(block);
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) {
    // Only blocks for a single T are kept, so a listed block fits a later request with n == 1.
    // Once 256 are held, further ones go back to the heap.
    if (n == 1 && freeCount_ < kKept) {
      auto* block = reinterpret_cast<FreeBlock*>(p);
      block->next = free_;
      free_ = block;
      ++freeCount_;
      return;
    }
    ::operator delete(p);
  }
  template <class U>
  bool operator==(const SlotAllocator<U>&) const { return true; }
};

}  // namespace

HandleRegistry::~HandleRegistry() { ResetAll(); }

void HandleRegistry::Link(HandleSlot* slot) {
  slot->next = head_;
  if (head_) head_->prev = slot;
  head_ = slot;
  ++size_;
}

void HandleRegistry::Unlink(HandleSlot* slot) {
  if (slot->prev) slot->prev->next = slot->next;
  else if (head_ == slot) head_ = slot->next;
  if (slot->next) slot->next->prev = slot->prev;
  slot->prev = slot->next = nullptr;
  --size_;
}

void HandleRegistry::ResetAll() {
  while (head_) {
    HandleSlot* slot = head_;
    Unlink(slot);
    slot->value.Reset();
    // The Values still own the slot. The null engine makes its destructor skip the registry, which
    // may be gone by then.
    slot->engine = nullptr;
  }
}

HandleSlot::HandleSlot(ScriptEngine* e, v8::Local<v8::Value> v) : engine(e), value(e->Isolate(), v) {
  engine->Handles().Link(this);
}

HandleSlot::~HandleSlot() {
  if (engine) {
    engine->Handles().Unlink(this);
    value.Reset();
  }
}

}  // namespace detail

Value::Value(ScriptEngine& engine, v8::Local<v8::Value> value) {
  if (!value.IsEmpty()) slot_ = std::allocate_shared<detail::HandleSlot>(detail::SlotAllocator<detail::HandleSlot>(), &engine, value);
}

bool Value::IsUndefined() const {
  if (IsEmpty()) return true;
  ScriptEngine::Scope scope(*slot_->engine);
  return Get(scope.isolate())->IsUndefined();
}

bool Value::IsFunction() const {
  if (IsEmpty()) return false;
  ScriptEngine::Scope scope(*slot_->engine);
  return Get(scope.isolate())->IsFunction();
}

bool Value::IsObject() const {
  if (IsEmpty()) return false;
  ScriptEngine::Scope scope(*slot_->engine);
  return Get(scope.isolate())->IsObject();
}

std::string Value::ToString() const {
  if (IsEmpty()) return {};
  ScriptEngine::Scope scope(*slot_->engine);
  return ToUtf8(scope.isolate(), Get(scope.isolate()));
}

double Value::ToNumber() const {
  if (IsEmpty()) return 0;
  ScriptEngine::Scope scope(*slot_->engine);
  // Swallows what the conversion throws, as for a symbol, so the result is 0; a string such as
  // "abc" converts without an error and gives NaN.
  v8::TryCatch quiet(scope.isolate());
  return Get(scope.isolate())->NumberValue(scope.context()).FromMaybe(0);
}

bool Value::ToBool() const {
  if (IsEmpty()) return false;
  ScriptEngine::Scope scope(*slot_->engine);
  return Get(scope.isolate())->BooleanValue(scope.isolate());
}

Value Value::Property(const std::string& name) const {
  if (IsEmpty()) return {};
  ScriptEngine::Scope scope(*slot_->engine);
  auto v = Get(scope.isolate());
  if (!v->IsObject()) return {};
  v8::TryCatch quiet(scope.isolate());
  v8::Local<v8::Value> result;
  // A getter that throws gives an empty Value, while a missing property gives a non-empty one
  // holding undefined.
  if (!v.As<v8::Object>()->Get(scope.context(), ToV8String(scope.isolate(), name)).ToLocal(&result)) return {};
  return Value(*slot_->engine, result);
}

bool operator==(const Value& a, const Value& b) {
  if (a.IsEmpty() || b.IsEmpty()) return a.IsEmpty() && b.IsEmpty();
  if (a.slot_ == b.slot_) return true;
  if (a.slot_->engine != b.slot_->engine) return false;
  ScriptEngine::Scope scope(*a.slot_->engine);
  // SameValue treats NaN as equal to itself and +0 as different from -0.
  return a.Get(scope.isolate())->SameValue(b.Get(scope.isolate()));
}

}  // namespace js
