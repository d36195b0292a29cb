// The SDK request bus for the scripts: SdkMgr with its settings, the message
// keys, the request and reply records and the adapter base's reply members.
#include <stdexcept>

#include "platform/js/function.h"
#include "platform/js/script_engine.h"
#include "script/binding/bind_sdk_support.h"
#include "script/binding/class_builder.h"
#include "sdk/message_define.h"
#include "sdk/sdk_adapter_base.h"
#include "sdk/sdk_mgr.h"

namespace binding::sdklib {

namespace {

using namespace VQ::SDK;

// A script object hung on SdkMgr.AdapterEntrance: the host holds it as the
// interface and hands the same object back to the scripts.
class ScriptAdapterEntrance final : public IAdapterEntrance {
 public:
  // Takes the value over by move; explicit keeps a script value from turning into an entrance
  // unnoticed.
  explicit ScriptAdapterEntrance(js::Value object) : object_(std::move(object)) {}

  const js::Value& Object() const { return object_; }

  // Looks the function up on the object at each call, so a script may replace GetLocalData after
  // hanging the object. The result is converted to text whatever the function returned.
  std::string GetLocalData() override {
    // The engine can be gone while the host still holds this entrance, so it is tested before a
    // scope is opened on it.
    js::ScriptEngine* engine = object_.Engine();
    if (!engine) throw std::runtime_error("the adapter entrance's script engine is gone");
    // Entered before the property is read, because V8 work needs the isolate and context in place.
    js::ScriptEngine::Scope scope(*engine);
    js::Function fn = js::Function::From(object_.Property("GetLocalData"));
    if (fn.IsEmpty()) throw std::runtime_error("the adapter entrance has no GetLocalData");
    return fn.CallRaw(object_.Get(scope.isolate()), 0, nullptr).ToString();
  }
  // The scripts reach their own object's playerPrefs; no host code asks.
  IPlayerPrefs* playerPrefs() override { return nullptr; }

 private:
  js::Value object_;
};

// Null unless a script hung an object there.
v8::Local<v8::Value> AdapterEntrance() {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  // The cast gives null both when nothing is set and when the entrance is some other
  // implementation of the interface, so scripts read null in either case.
  auto* entrance = dynamic_cast<ScriptAdapterEntrance*>(SdkMgr::AdapterEntrance.get());
  if (!entrance || entrance->Object().IsEmpty()) return v8::Null(isolate);
  return entrance->Object().Get(isolate);
}

// Null, undefined and plain values such as 0 or a string clear the entrance. An object gets a new
// wrapper at each assignment; whether it has GetLocalData shows when the host calls it.
void SetAdapterEntrance(const js::Value& value) {
  if (value.IsEmpty() || !value.IsObject()) {
    SdkMgr::AdapterEntrance.reset();
    return;
  }
  SdkMgr::AdapterEntrance = std::make_shared<ScriptAdapterEntrance>(value);
}

// SendReply and SendCode give the two forms of SendClientMessage separate addresses, so both can
// be bound under that one script name.
void SendReply(const SdkParamPtr& client, const SdkRequestData& data) { SdkAdapterBase::SendClientMessage(client, data); }
void SendCode(const SdkParamPtr& client, int code, OptText data) {
  SdkAdapterBase::SendClientMessage(client, code, std::move(data));
}

}  // namespace

// AdapterEntrance goes through the accessor pair because the host stores a shared pointer to an
// interface, while scripts expect their own object back.
BindingTable SdkMgrTable() {
  return Class<SdkMgr>("VQ.SDK.SdkMgr")
      .Ctor<>()
      .Static<&SdkMgr::LoadSDKAsset>("LoadSDKAsset")
      .Static<&SdkMgr::CallSdk>("CallSdk")
      .Static<&SdkMgr::Register>("Register")
      .Field<&SdkMgr::GameArea>("GameArea")
      .Field<&SdkMgr::GameChannel>("GameChannel")
      .Field<&SdkMgr::GamePlatform>("GamePlatform")
      .Field<&SdkMgr::AssetBundleVersion>("AssetBundleVersion")
      .StaticProperty<&AdapterEntrance, &SetAdapterEntrance>("AdapterEntrance")
      .Build();
}

// The key list macro expands the entry macro for each key, so an entry foo becomes
// .ReadOnlyField<&MessageDefine::foo>("foo"). A key added to the list is bound without a change
// here.
BindingTable MessageDefineTable() {
  return Class<MessageDefine>("VQ.SDK.MessageDefine")
      .Ctor<>()
#define VQ_SDK_KEY_ENTRY(name) .ReadOnlyField<&MessageDefine::name>(#name)
      VQ_SDK_MESSAGE_KEYS(VQ_SDK_KEY_ENTRY)
#undef VQ_SDK_KEY_ENTRY
      .Build();
}

BindingTable SdkParamBaseTable() {
  return Class<SdkParamBase>("VQ.SDK.SdkParamBase")
      .Ctor<>()
      .Field<&SdkParamBase::sdkType>("sdkType")
      .Field<&SdkParamBase::data>("data")
      .Build();
}

// sdkType and data come from the base, so the SdkParamBase table has to be registered before this
// one.
BindingTable SdkParamTable() {
  return Class<SdkParam>("VQ.SDK.SdkParam")
      .Base<SdkParamBase>()
      .Ctor<>()
      .Field<&SdkParam::onResult>("onResult")
      .Build();
}

BindingTable SdkRequestDataTable() {
  return Class<SdkRequestData>("VQ.SDK.SdkRequestData")
      .Ctor<>()
      .Field<&SdkRequestData::statusCode>("statusCode")
      .Field<&SdkRequestData::jsonData>("jsonData")
      .Field<&SdkRequestData::errMsg>("errMsg")
      .Build();
}

// sdkType is bound with a getter and no setter, so this table offers scripts no way to assign it.
BindingTable SdkAdapterBaseTable() {
  return Class<SdkAdapterBase>("VQ.SDK.SdkAdapterBase")
      .NoCtor()
      .Method<&SdkAdapterBase::BindMessageHandler>("BindMessageHandler")
      .Method<&SdkAdapterBase::CanHandleMsg>("CanHandleMsg")
      .Property<&SdkAdapterBase::sdkType>("sdkType")
      .Static<&SendReply>("SendClientMessage")
      .Static<&SendCode>("SendClientMessage")
      .Build();
}

}  // namespace binding::sdklib
