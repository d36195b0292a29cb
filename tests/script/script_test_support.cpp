#include "script_test_support.h"

#include "platform/js/convert.h"
#include "script/components/js_behaviour.h"
#include "script/components/js_node.h"
#include "script/host_object_bridge.h"

namespace script_test {
namespace {

js::Function* DelegateSlot(engine::Object* object, const std::string& name) {
  if (auto* b = dynamic_cast<JsBehaviour*>(object)) {
    js::Function* slots[] = {&b->jsAwake,     &b->jsStart,     &b->jsUpdate,         &b->jsOnDestroy,
                             &b->jsOnEnable,  &b->jsOnDisable, &b->jsExecuteCommand, &b->jsExecuteCommandEx};
    const char* names[] = {"jsAwake",    "jsStart",     "jsUpdate",         "jsOnDestroy",
                           "jsOnEnable", "jsOnDisable", "jsExecuteCommand", "jsExecuteCommandEx"};
    for (size_t i = 0; i < std::size(names); ++i)
      if (name == names[i]) return slots[i];
  }
  if (auto* n = dynamic_cast<JsNode*>(object)) {
    if (name == "jsOnDestroy") return &n->jsOnDestroy;
    if (name == "jsOnEnable") return &n->jsOnEnable;
    if (name == "jsOnDisable") return &n->jsOnDisable;
    if (name == "jsExecuteCommand") return &n->jsExecuteCommand;
  }
  return nullptr;
}

// A host object as a plain script object: its id and a setter for delegates.
v8::Local<v8::Value> StandInWrapper(v8::Isolate* isolate, engine::Object* object) {
  js::ScriptEngine* engine = js::ScriptEngine::From(isolate);
  auto context = isolate->GetCurrentContext();
  auto wrapper = v8::Object::New(isolate);
  engine::Ref<engine::Object> ref(object);
  auto set = engine->NewFunction(
      [engine, ref](const v8::FunctionCallbackInfo<v8::Value>& info) {
        js::Function* slot = ref ? DelegateSlot(ref.Get(), js::ToUtf8(info.GetIsolate(), info[0])) : nullptr;
        if (!slot) return js::ThrowError(info.GetIsolate(), "no such delegate");
        *slot = info[1]->IsFunction() ? js::Function(*engine, info[1].As<v8::Function>()) : js::Function();
      },
      "set");
  (void)wrapper->Set(context, js::ToV8String(isolate, "set"), set);
  (void)wrapper->Set(context, js::ToV8String(isolate, "id"),
                     v8::Number::New(isolate, static_cast<double>(object->InstanceId())));
  return wrapper;
}

}  // namespace

void ScriptTest::SetUp() {
  EngineTest::SetUp();
  JsEnvMgr::DebuggerPort = -1;
  script::SetHostObjectConverter(StandInWrapper);
}

void ScriptTest::TearDown() {
  EngineTest::TearDown();  // destroys the manager and with it the environment
  script::SetHostObjectConverter(nullptr);
}

JsEnvMgr* ScriptTest::Mgr(const std::string& bundle) {
  JsEnvMgr* mgr = JsEnvMgr::GetInstance();
  mgr->_jsCode = bundle;
  return mgr;
}

js::Value ScriptTest::Eval(const std::string& code) { return Mgr()->Env().Eval(code, "test"); }

}  // namespace script_test
