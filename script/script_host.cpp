#include "script/script_host.h"

#include "platform/engine/object.h"
#include "platform/js/script_engine.h"
#include "script/binding/host_state.h"
#include "script/binding/install.h"
#include "script/host_object_bridge.h"

namespace script {

namespace {

// A host object handed to a script delegate arrives as its one bound
// wrapper, of the nearest bound class of its dynamic type.
v8::Local<v8::Value> BoundWrapper(v8::Isolate* isolate, engine::Object* object) {
  js::ScriptEngine* engine = js::ScriptEngine::From(isolate);
  if (!engine || !object) return v8::Null(isolate);
  return binding::HostState::For(*engine).WrapEngineObject(object, binding::ClassInfo::Of<engine::Object>());
}

}  // namespace

void InstallHostSurface(js::ScriptEngine& env) {
  binding::InstallAll(env);
  SetHostObjectConverter(BoundWrapper);
}

}  // namespace script
