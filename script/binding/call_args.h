#pragma once
// The script arguments of one call to a bound entry, as its forms read them.
//
// An instance form of a library's static member (see registry.h) is the
// static form called on a handle: the handle is the member's first argument
// and the script's arguments follow, so argument 0 is the receiver.
//
// A call also remembers what it learnt about its handle arguments: each
// argument is looked up as a host-object wrapper once, however many forms
// test it and then convert it.
#include <cstdint>

#include <v8.h>

namespace engine {
class Object;
namespace detail {
struct Liveness;
}
}  // namespace engine

namespace binding {

struct Holder;
class ClassInfo;

// What one argument is as a host handle (left uninitialised until looked up:
// a call sets up no more than it uses). The class, liveness and engine
// object come from the wrapper's own fields, so testing and converting a
// handle does not reach for its holder.
struct HeldArg {
  bool nullish;       // null or undefined
  Holder* holder;     // the wrapper's holder; null for any other value
  const ClassInfo* cls;
  const engine::detail::Liveness* life;  // engine objects only
  engine::Object* object;                // engine objects only
  // The last class the object was taken as and the pointer that gave.
  const ClassInfo* castTo;
  void* cast;
};

class CallArgs {
 public:
  // The number boxes of a call: where the call's numeric out values go when
  // its bound member's script wrapper writes the boxes (host_state.h), null
  // when the call writes its boxes itself.
  CallArgs(const v8::FunctionCallbackInfo<v8::Value>& info, bool receiverFirst, double* numberOuts = nullptr)
      : info_(info), receiverFirst_(receiverFirst), numberOuts_(numberOuts) {}

  int Length() const { return info_.Length() + (receiverFirst_ ? 1 : 0); }
  [[gnu::always_inline]] v8::Local<v8::Value> operator[](int i) const {
    if (!receiverFirst_) return info_[i];
    return i == 0 ? v8::Local<v8::Value>(info_.This()) : info_[i - 1];
  }
  v8::Local<v8::Object> This() const { return info_.This(); }
  bool IsConstructCall() const { return info_.IsConstructCall(); }
  v8::ReturnValue<v8::Value> GetReturnValue() const { return info_.GetReturnValue(); }
  v8::Isolate* GetIsolate() const { return info_.GetIsolate(); }

  // Argument i as a handle, looked up on first use (defined in host_state.h).
  [[gnu::always_inline]] HeldArg& Held(int i) const;

  double* NumberOuts() const { return numberOuts_; }
  // The script's own position of argument i (the receiver of an instance
  // form of a static member is argument 0 here but no script argument).
  int ScriptIndex(int i) const { return receiverFirst_ ? i - 1 : i; }

 private:
  static constexpr int kHeldArgs = 8;

  const v8::FunctionCallbackInfo<v8::Value>& info_;
  bool receiverFirst_;
  double* numberOuts_;
  mutable uint32_t heldKnown_ = 0;
  // The last slot serves arguments past the remembered ones, looked up anew.
  mutable HeldArg held_[kHeldArgs + 1];
};

}  // namespace binding
