#pragma once
// Script values held from host code. A Value keeps its script value alive
// until the last copy goes or the engine is disposed, whichever comes first:
// the engine resets every live handle before its isolate goes away, so host
// objects that outlive the engine hold empty values instead of dangling ones.
#include <memory>
#include <string>

#include <v8.h>

namespace js {

class ScriptEngine;

namespace detail {

struct HandleSlot;

// Every live handle of one engine, so they can all be released at disposal.
class HandleRegistry {
 public:
  ~HandleRegistry();
  void Link(HandleSlot* slot);
  void Unlink(HandleSlot* slot);
  void ResetAll();
  size_t Size() const { return size_; }

 private:
  HandleSlot* head_ = nullptr;
  size_t size_ = 0;
};

struct HandleSlot {
  HandleSlot(ScriptEngine* engine, v8::Local<v8::Value> value);
  ~HandleSlot();
  HandleSlot(const HandleSlot&) = delete;
  HandleSlot& operator=(const HandleSlot&) = delete;

  ScriptEngine* engine;  // null once the engine is gone
  v8::Global<v8::Value> value;
  HandleSlot* prev = nullptr;
  HandleSlot* next = nullptr;
};

}  // namespace detail

class Value {
 public:
  Value() = default;
  // Needs a handle scope of the engine's isolate.
  Value(ScriptEngine& engine, v8::Local<v8::Value> value);

  // True when there is no value or the engine that made it is gone.
  bool IsEmpty() const { return !slot_ || !slot_->engine; }
  ScriptEngine* Engine() const { return slot_ ? slot_->engine : nullptr; }
  // The local value; needs an active scope of the engine (ScriptEngine::Scope).
  v8::Local<v8::Value> Get(v8::Isolate* isolate) const {
    if (IsEmpty()) return {};
    return slot_->value.Get(isolate);
  }

  bool IsUndefined() const;
  bool IsFunction() const;
  bool IsObject() const;
  // Plain reads, each entering the engine's scope itself.
  std::string ToString() const;
  double ToNumber() const;
  bool ToBool() const;
  // A property of an object value (empty when it is not an object).
  Value Property(const std::string& name) const;

  // Same script value: identity for objects and functions, SameValue for the rest.
  friend bool operator==(const Value& a, const Value& b);
  friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

 protected:
  std::shared_ptr<detail::HandleSlot> slot_;
};

}  // namespace js
