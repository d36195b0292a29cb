#pragma once
// Binders that script modules export (as `bind`): each takes one component
// and fills its script delegates.
#include "platform/js/function.h"
#include "script/delegate_call.h"

class JsBehaviour;
class JsNode;

template <class Component>
class ModuleBinder {
 public:
  ModuleBinder() = default;
  explicit ModuleBinder(js::Function fn) : fn_(std::move(fn)) {}

  explicit operator bool() const { return script::IsSet(fn_); }
  void operator()(Component* component) const { script::CallDelegate(component, "bind", fn_, component); }
  const js::Function& Function() const { return fn_; }

 private:
  js::Function fn_;
};

using BindJsBehavior = ModuleBinder<JsBehaviour>;
using BindJsNode = ModuleBinder<JsNode>;
