#pragma once
// Callbacks: a script function handed to the host becomes a host callback.
//
// ScriptCallback<R(A...)> holds the function and compares by its identity:
// the same script function converts to equal callbacks, so a host list can
// find and remove what a script registered. A std::function made from a
// script function keeps it too: reading a callback field back gives the very
// function written, and SameCallback() compares two such std::functions.
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/js/function.h"
#include "platform/js/script_engine.h"
#include "script/binding/host_state.h"

namespace binding {

template <class Sig>
class ScriptCallback;

template <class R, class... A>
class ScriptCallback<R(A...)> {
 public:
  ScriptCallback() = default;
  explicit ScriptCallback(js::Function fn) : fn_(std::move(fn)) {}

  // Calls the script function with converted arguments. A script exception
  // becomes js::ScriptError; a result that does not fit R, std::runtime_error.
  R operator()(A... args) const;

  explicit operator bool() const { return !fn_.IsEmpty(); }
  const js::Function& Function() const { return fn_; }

  friend bool operator==(const ScriptCallback& a, const ScriptCallback& b) {
    if (a.fn_.IsEmpty() || b.fn_.IsEmpty()) return a.fn_.IsEmpty() == b.fn_.IsEmpty();
    return a.fn_ == b.fn_;
  }

  // The std::function target that remembers its script function.
  struct Invoker {
    ScriptCallback callback;
    R operator()(A... args) const { return callback(std::forward<A>(args)...); }
  };
  std::function<R(A...)> ToFunction() const {
    if (!*this) return {};
    return Invoker{*this};
  }

 private:
  js::Function fn_;
};

// Both empty, or both made from the same script function.
template <class R, class... A>
bool SameCallback(const std::function<R(A...)>& a, const std::function<R(A...)>& b) {
  using Invoker = typename ScriptCallback<R(A...)>::Invoker;
  if (!a || !b) return !a && !b;
  const auto* x = a.template target<Invoker>();
  const auto* y = b.template target<Invoker>();
  return x && y && x->callback == y->callback;
}

template <class R, class... A>
struct Converter<ScriptCallback<R(A...)>> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) { return v->IsFunction() || v->IsNullOrUndefined(); }
  static ScriptCallback<R(A...)> From(HostState& s, v8::Local<v8::Value> v) {
    if (!v->IsFunction()) return {};
    return ScriptCallback<R(A...)>(js::Function(s.Engine(), v.As<v8::Function>()));
  }
  static v8::Local<v8::Value> To(HostState& s, const ScriptCallback<R(A...)>& cb) {
    if (!cb) return v8::Null(s.Isolate());
    return cb.Function().Get(s.Isolate());
  }
};

namespace detail {
template <class R, class... A, size_t... I>
void CallHostFunction(const std::function<R(A...)>& fn, const v8::FunctionCallbackInfo<v8::Value>& info,
                      HostState& s, std::index_sequence<I...>) {
  if (info.Length() != static_cast<int>(sizeof...(A)) ||
      !(Converter<std::remove_cvref_t<A>>::Fits(s, info[I]) && ...)) {
    throw std::invalid_argument("invalid arguments to a host callback");
  }
  if constexpr (std::is_void_v<R>) {
    fn(Converter<std::remove_cvref_t<A>>::From(s, info[I])...);
  } else {
    info.GetReturnValue().Set(Converter<std::remove_cvref_t<R>>::To(s, fn(Converter<std::remove_cvref_t<A>>::From(s, info[I])...)));
  }
}
}  // namespace detail

template <class R, class... A>
struct Converter<std::function<R(A...)>> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) { return v->IsFunction() || v->IsNullOrUndefined(); }
  static std::function<R(A...)> From(HostState& s, v8::Local<v8::Value> v) {
    return Converter<ScriptCallback<R(A...)>>::From(s, v).ToFunction();
  }
  // The script function it was made from; a host-made callback becomes a
  // new script function calling it.
  static v8::Local<v8::Value> To(HostState& s, const std::function<R(A...)>& fn) {
    if (!fn) return v8::Null(s.Isolate());
    if (const auto* invoker = fn.template target<typename ScriptCallback<R(A...)>::Invoker>()) {
      return invoker->callback.Function().Get(s.Isolate());
    }
    HostState* state = &s;
    return s.Engine().NewFunction([fn, state](const v8::FunctionCallbackInfo<v8::Value>& info) {
      detail::CallHostFunction(fn, info, *state, std::index_sequence_for<A...>{});
    });
  }
};

template <class R, class... A>
R ScriptCallback<R(A...)>::operator()(A... args) const {
  js::ScriptEngine* engine = fn_.Engine();
  if (!engine) throw std::runtime_error("call of an empty script callback");
  js::ScriptEngine::Scope scope(*engine);
  HostState& s = HostState::For(*engine);
  v8::Local<v8::Value> argv[sizeof...(A) + 1] = {Converter<std::remove_cvref_t<A>>::To(s, args)...};
  auto result = engine->CallFunction(fn_.Get(scope.isolate()), v8::Undefined(scope.isolate()),
                                     static_cast<int>(sizeof...(A)), argv);
  if constexpr (!std::is_void_v<R>) {
    using D = std::remove_cvref_t<R>;
    if (!Converter<D>::Fits(s, result)) throw std::runtime_error("a script callback returned a value of the wrong kind");
    return Converter<D>::From(s, result);
  }
}

}  // namespace binding
