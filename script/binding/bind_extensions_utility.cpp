// QuorvExtention for the scripts. FormatString takes its values as further
// arguments (or one array of them); a Transform out parameter is a box.
#include "platform/engine/ui/ui_rect.h"
#include "platform/js/convert.h"
#include "runtime/extensions/quorv_extention.h"
#include "script/binding/bind_extensions_support.h"
#include "script/binding/class_builder.h"

namespace binding::extlib {

namespace {

using E = QuorvExtention;
using engine::Component;
using engine::SceneObject;
using engine::Transform;

#define QEX(ret, name, ...) static_cast<ret (*)(__VA_ARGS__)>(&E::name)

// A format value as the log takes it: null stays null (FormatString refuses
// it), booleans, numbers and texts keep their kind, the rest its text form.
LogArg ToFormatValue(v8::Isolate* isolate, v8::Local<v8::Value> v) {
  if (v->IsNullOrUndefined()) return LogArg();
  if (v->IsBoolean()) return LogArg(v->BooleanValue(isolate));
  if (v->IsNumber()) return LogArg(v.As<v8::Number>()->Value());
  return LogArg(js::ToUtf8(isolate, v));
}

std::string FormatString(std::string_view format, const Rest<v8::Local<v8::Value>>& values) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  std::vector<LogArg> args;
  if (values.items.size() == 1 && values.items[0]->IsArray()) {
    auto array = values.items[0].As<v8::Array>();
    auto context = isolate->GetCurrentContext();
    for (uint32_t i = 0; i < array->Length(); ++i) {
      v8::Local<v8::Value> item;
      if (!array->Get(context, i).ToLocal(&item)) throw ScriptThrew{};
      args.push_back(ToFormatValue(isolate, item));
    }
  } else {
    for (const auto& v : values.items) args.push_back(ToFormatValue(isolate, v));
  }
  return E::FormatString(format, args);
}

bool FindChildByNameInto(Transform* parent, std::string_view name, const ObjectBox& target) {
  Transform* found = nullptr;
  bool ok = E::FindChildByName(parent, name, found);
  WriteBox(*HostState::Of(v8::Isolate::GetCurrent()), target, found);
  return ok;
}

}  // namespace

BindingTable QuorvExtentionTable() {
  return Class<QuorvExtention>("QuorvExtention")
      .NoCtor()
      .Static<&E::IsGameObjectNull>("IsGameObjectNull")
      .Static<&E::IsTransformNull>("IsTransformNull")
      .Static<&E::IsComponentNull>("IsComponentNull")
      .Static<&E::IsObjectNull>("IsObjectNull")
      // 32-bit values first: a script number in range means a 32-bit state word.
      .Static<QEX(std::string, IntToBytesStr, int32_t)>("IntToBytesStr")
      .Static<QEX(std::string, IntToBytesStr, int64_t)>("IntToBytesStr")
      .Static<&E::BitAndOperation>("BitAndOperation")
      .Static<&E::BitOrOperation>("BitOrOperation")
      .Static<&E::BitXorOperation>("BitXorOperation")
      .Static<&E::BitNotOperation>("BitNotOperation")
      .Static<&E::LeftShift>("LeftShift")
      .Static<&E::RightShift>("RightShift")
      .Static<&E::CheckState>("CheckState")
      .Static<&E::UpdateState>("UpdateState")
      .Static<&E::GetSystemTime>("GetSystemTime")
      .Static<&E::GetSystemMilliTime>("GetSystemMilliTime")
      .Static<&E::SecondToHHMMSS>("SecondToHHMMSS")
      .Static<&E::GenerateUUID>("GenerateUUID")
      .Static<&E::GetRandomGuid>("GetRandomGuid")
      .Static<&E::GetMD5>("GetMD5")
      .Static<&FormatString>("FormatString")
      .Static<&E::IndexForward>("IndexForward")
      .Static<&E::IndexBack>("IndexBack")
      .Static<&E::CursorToIndex>("CursorToIndex")
      .Static<QEX(Transform*, FindChildByName, Transform*, std::string_view)>("FindChildByName")
      .Static<QEX(Transform*, FindChildByName, SceneObject*, std::string_view)>("FindChildByName")
      .Static<&FindChildByNameInto>("FindChildByName")
      .Static<QEX(bool, IsExistChild, Transform*, std::string_view)>("IsExistChild")
      .Static<QEX(bool, IsExistChild, SceneObject*, std::string_view)>("IsExistChild")
      .Static<QEX(bool, IsExistChild, Component*, std::string_view)>("IsExistChild")
      .Static<&E::AddChild>("AddChild")
      .Static<&E::ClearAllChildren>("ClearAllChildren")
      .Static<&E::HideAllChildren>("HideAllChildren")
      .Static<&E::FreezeFrame>("FreezeFrame")
      .Static<&E::AddDelayAction>("AddDelayAction")
      .Static<&E::RemoveDelayAction>("RemoveDelayAction")
      .Static<&E::To_Vector3_Transform_Move>("To_Vector3_Transform_Move")
      .Static<&E::To_Vector3_Transform_Scale>("To_Vector3_Transform_Scale")
      .Static<&E::To_Vector2_RectTransfrom_Move>("To_Vector2_RectTransfrom_Move")
      .Build();
}

}  // namespace binding::extlib
