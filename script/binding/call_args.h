#pragma once
// The script arguments of one call to a bound entry, as its forms read them.
//
// An instance form of a library's static member (see registry.h) is the
// static form called on a handle: the handle is the member's first argument
// and the script's arguments follow, so argument 0 is the receiver.
#include <v8.h>

namespace binding {

class CallArgs {
 public:
  CallArgs(const v8::FunctionCallbackInfo<v8::Value>& info, bool receiverFirst)
      : info_(info), receiverFirst_(receiverFirst) {}

  int Length() const { return info_.Length() + (receiverFirst_ ? 1 : 0); }
  v8::Local<v8::Value> operator[](int i) const {
    if (!receiverFirst_) return info_[i];
    return i == 0 ? v8::Local<v8::Value>(info_.This()) : info_[i - 1];
  }
  v8::Local<v8::Object> This() const { return info_.This(); }
  bool IsConstructCall() const { return info_.IsConstructCall(); }
  v8::ReturnValue<v8::Value> GetReturnValue() const { return info_.GetReturnValue(); }
  v8::Isolate* GetIsolate() const { return info_.GetIsolate(); }

 private:
  const v8::FunctionCallbackInfo<v8::Value>& info_;
  bool receiverFirst_;
};

}  // namespace binding
