/*
 * Builds one script object holding the constructor of every registered type, nested by the dots in
 * its name, and offers it both as a global and as a module. The object is built once per engine
 * and cached in HostState, so both routes hand out the same one.
 */
#include "script/binding/install.h"

#include <string>

#include "platform/js/convert.h"
#include "script/binding/host_state.h"
#include "script/binding/registry.h"

namespace binding {

namespace {

// Finds or creates one level of the path, so types with a common prefix share it. Functions count
// as objects too, so a constructor already stored under the name is reused as the parent.
v8::Local<v8::Object> Child(v8::Local<v8::Context> context, v8::Local<v8::Object> parent, const std::string& name) {
  v8::Isolate* isolate = context->GetIsolate();
  auto key = js::ToV8String(isolate, name);
  v8::Local<v8::Value> existing;
  if (parent->Get(context, key).ToLocal(&existing) && existing->IsObject()) return existing.As<v8::Object>();
  auto made = v8::Object::New(isolate);
  parent->Set(context, key, made).Check();
  return made;
}

}  // namespace

v8::Local<v8::Object> HostNamespace(js::ScriptEngine& engine) {
  HostState& state = HostState::For(engine);
  v8::Isolate* isolate = engine.Isolate();
  if (!state.hostNamespace.IsEmpty()) return state.hostNamespace.Get(isolate);
  auto context = engine.Context();
  auto root = v8::Object::New(isolate);
  for (const BindingTable& table : Registry::Tables()) {
    v8::Local<v8::Object> parent = root;
    std::string path = table.type;
    // Each pass peels off one leading segment: "VQ.SDK.SdkMgr" descends through VQ and SDK,
    // leaving "SdkMgr" as the key. A name without dots goes straight onto the root.
    for (auto dot = path.find('.'); dot != std::string::npos; dot = path.find('.')) {
      parent = Child(context, parent, path.substr(0, dot));
      path = path.substr(dot + 1);
    }
    parent->Set(context, js::ToV8String(isolate, path), state.Constructor(*table.cls)).Check();
  }
  // Cached only once complete; the state's clean-up hook releases the handle before the isolate
  // goes.
  state.hostNamespace.Reset(isolate, root);
  return root;
}

void InstallAll(js::ScriptEngine& engine) {
  // Declaring the tables makes their component classes known by name.
  Registry::Tables();
  // The callbacks keep this pointer, not the reference's local scope, so the engine must outlive
  // them.
  js::ScriptEngine* target = &engine;
  engine.SetGlobal(kHostGlobalName, [target](v8::Local<v8::Context>) -> v8::Local<v8::Value> {
    return HostNamespace(*target);
  });
  engine.RegisterNativeModule(kHostModuleName,
                              [target](v8::Local<v8::Context>) { return HostNamespace(*target); });
}

}  // namespace binding
