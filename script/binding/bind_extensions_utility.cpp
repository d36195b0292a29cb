// QuorvExtention for the scripts. FormatString takes its values as further
// arguments (or one array of them); object out parameters are boxes. A ray
// is a script object { origin, direction } of two Vector3 values. Event
// data reaches an event-trigger callback as a copy of its own; marking the
// copy used marks the event.
#include "platform/engine/physics/ray.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/ui/event_data.h"
#include "platform/engine/ui/event_trigger.h"
#include "platform/engine/ui/ui_rect.h"
#include "platform/nav/nav_agent_2d.h"
#include "platform/nav/nav_agent_3d.h"
#include "platform/nav/nav_path.h"
#include "platform/js/convert.h"
#include "runtime/extensions/quorv_extention.h"
#include "script/binding/bind_extensions_support.h"
#include "script/binding/class_builder.h"

namespace binding {
// Binds the general utility members and bridges the argument shapes that the binder cannot pass to
// them as they are. The converter builds a ray from a plain script object; the wrappers collect
// format values, put found objects into boxes and wrap event callbacks. A wrapper with an object
// result keeps a local pointer, lets the member fill it, and writes it to the box afterwards,
// while numbers and flags go through as reference parameters. QuorvExtentionTable ties wrappers
// and directly bound members to their script names.
template <>
struct Converter<engine::Ray> {
  static bool Fits(HostState& s, v8::Local<v8::Value> v) {
    // An object that carries a host handle is refused even if it has both properties; only plain
    // script objects are read as rays.
    if (!v->IsObject() || HostState::HolderOf(v)) return false;
    auto object = v.As<v8::Object>();
    return Converter<engine::Vector3>::Fits(s, detail::Checked(object->Get(s.Context(), s.Key("origin")))) &&
           Converter<engine::Vector3>::Fits(s, detail::Checked(object->Get(s.Context(), s.Key("direction"))));
  }
  // Relies on Fits having accepted the value, since the cast does not check. The properties are
  // read a second time here, so a getter on origin or direction runs again.
  static engine::Ray From(HostState& s, v8::Local<v8::Value> v) {
    auto object = v.As<v8::Object>();
    auto origin = Converter<engine::Vector3>::From(s, detail::Checked(object->Get(s.Context(), s.Key("origin"))));
    auto direction =
        Converter<engine::Vector3>::From(s, detail::Checked(object->Get(s.Context(), s.Key("direction"))));
    return engine::Ray(origin, direction);
  }
};
}  // namespace binding

namespace binding::extlib {

namespace {

using E = QuorvExtention;
using engine::Component;
using engine::SceneObject;
using engine::Transform;

// Selects one overload of a member by its exact parameter list; a list that matches no overload
// fails to compile.
#define QEX(ret, name, ...) static_cast<ret (*)(__VA_ARGS__)>(&E::name)

// A format value as the log takes it: null stays null (FormatString refuses
// it), booleans, numbers and texts keep their kind, the rest its text form.
LogArg ToFormatValue(v8::Isolate* isolate, v8::Local<v8::Value> v) {
  // Has to come before the text conversion at the end, which would otherwise take null and
  // undefined as well.
  if (v->IsNullOrUndefined()) return LogArg();
  if (v->IsBoolean()) return LogArg(v->BooleanValue(isolate));
  // Script numbers are doubles, so an integer such as 3 is also passed on as a double.
  if (v->IsNumber()) return LogArg(v.As<v8::Number>()->Value());
  return LogArg(js::ToUtf8(isolate, v));
}

std::string FormatString(std::string_view format, const Rest<v8::Local<v8::Value>>& values) {
  v8::Isolate* isolate = v8::Isolate::GetCurrent();
  std::vector<LogArg> args;
  // A lone array is spread: the values [1, 2] and the values 1, 2 both give two arguments. With a
  // second value beside it, an array is not spread but becomes one argument in its text form, and
  // so does an array nested inside the lone one.
  if (values.items.size() == 1 && values.items[0]->IsArray()) {
    auto array = values.items[0].As<v8::Array>();
    auto context = isolate->GetCurrentContext();
    // The length is asked for again on each pass because reading an element can run script code
    // that changes the array. A hole reads as undefined and becomes a null argument.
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

// The form with an out parameter: the result says whether the search succeeded, and the child
// itself goes into the box.
bool FindChildByNameInto(Transform* parent, std::string_view name, const ObjectBox& target) {
  Transform* found = nullptr;
  bool ok = E::FindChildByName(parent, name, found);
  // Runs for a failed search too, so the box does not keep a value from an earlier call.
  WriteBox(*HostState::Of(v8::Isolate::GetCurrent()), target, found);
  return ok;
}

HostState& State() { return *HostState::Of(v8::Isolate::GetCurrent()); }

void GetWorldPosByScenePos(engine::Camera* camera, float x, float y, int32_t layerMark, float dis, float& outX,
                           float& outY, float& outZ, bool& isHit, const ObjectBox& obj) {
  SceneObject* hit = nullptr;
  // The member wants a reference to a SceneObject pointer, which a script cannot supply, so a
  // local one that starts as null stands in until the box is written.
  E::GetWorldPosByScenePos(camera, x, y, layerMark, dis, outX, outY, outZ, isHit, hit);
  WriteBox(State(), obj, hit);
}

// Differs from GetWorldPosByScenePos in its start: the script gives the ray itself, read by the
// converter above, in place of a camera and a screen point.
void Raycast(const engine::Ray& ray, int32_t layerMark, float dis, float& outX, float& outY, float& outZ,
             bool& isHit, const ObjectBox& obj) {
  SceneObject* hit = nullptr;
  E::Raycast(ray, layerMark, dis, outX, outY, outZ, isHit, hit);
  WriteBox(State(), obj, hit);
}

// The script sees a copy of the event: the original lives only for its dispatch.
using EventCallback = ScriptCallback<void(std::shared_ptr<engine::BaseEventData>)>;
void AddEventTrigger(SceneObject* go, engine::EventTriggerType eventType, const EventCallback& callback) {
  std::function<void(engine::BaseEventData&)> handler;
  // Without a callback the handler stays an empty function and is passed on as such, so the lambda
  // never has to call an empty callback.
  if (callback) {
    // Captures the callback by value, because the handler can run long after this function has
    // returned.
    handler = [callback](engine::BaseEventData& event) {
      std::shared_ptr<engine::BaseEventData> copy;
      // Tested first so that a pointer event keeps its pointer data; copying it as BaseEventData
      // would cut that part off. An event of another derived type is copied only as its base.
      if (auto* pointer = dynamic_cast<engine::PointerEvent*>(&event)) {
        copy = std::make_shared<engine::PointerEvent>(*pointer);
      } else {
        copy = std::make_shared<engine::BaseEventData>(event);
      }
      callback(copy);
      // Looked at once, right after the callback returns. A script that keeps the copy and marks
      // it used later no longer affects the event, and a callback that throws skips this step.
      if (copy->Used()) event.Use();
    };
  }
  E::AddEventTrigger(go, eventType, std::move(handler));
}

}  // namespace

BindingTable QuorvExtentionTable() {
  // Overloads of one name are tried from top to bottom. FindChildByName(parent, name) returns the
  // transform, while a box as third argument selects the wrapper that returns a bool. IsExistChild
  // lists Transform ahead of Component because a transform would also fit the component form. The
  // handle lists at the end make the named entries callable as methods on those objects, and they
  // need the same spelling as the entries.
  return Class<QuorvExtention>("QuorvExtention")
      .NoCtor()
      .Static<&E::IsGameObjectNull>("IsGameObjectNull")
      .Static<&E::IsTransformNull>("IsTransformNull")
      .Static<&E::IsComponentNull>("IsComponentNull")
      .Static<&E::IsObjectNull>("IsObjectNull")
      .Static<&GetWorldPosByScenePos>("GetWorldPosByScenePos")
      .Static<&Raycast>("Raycast")
      .Static<&E::GetNavMeshRandomPos>("GetNavMeshRandomPos")
      .Static<QEX(void, GetNavMeshRandomPosByArea, int32_t, float&, float&, float&)>("GetNavMeshRandomPosByArea")
      .Static<QEX(void, GetNavMeshRandomPosByArea, std::string_view, float&, float&, float&)>(
          "GetNavMeshRandomPosByArea")
      .Static<QEX(void, GetNavMeshRandomPosByArea, nav::NavAgent3D*, int32_t, float&, float&, float&)>(
          "GetNavMeshRandomPosByArea")
      .Static<QEX(engine::Vector2, WorldToRectPos, engine::Camera*, engine::Vector3, engine::Camera*,
                  engine::UIRect*)>("WorldToRectPos")
      .Static<QEX(void, WorldToRectPos, engine::Camera*, engine::Camera*, engine::UIRect*, float, float, float,
                  float&, float&)>("WorldToRectPos")
      .Static<&E::ScreenToRectPos>("ScreenToRectPos")
      .Static<&E::SetNavMeshAgent2dDestination>("SetNavMeshAgent2dDestination")
      .Static<&E::SetNavMeshAgent2dPosition>("SetNavMeshAgent2dPosition")
      .Static<&E::CalNav2dPath>("CalNav2dPath")
      .Static<&E::SamplePosition>("SamplePosition")
      .Static<&E::CheckMove>("CheckMove")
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
      .Static<&AddEventTrigger>("AddEventTrigger")
      .Static<&E::FreezeFrame>("FreezeFrame")
      .Static<&E::AddDelayAction>("AddDelayAction")
      .Static<&E::RemoveDelayAction>("RemoveDelayAction")
      .Static<&E::To_Vector3_Transform_Move>("To_Vector3_Transform_Move")
      .Static<&E::To_Vector3_Transform_Scale>("To_Vector3_Transform_Scale")
      .Static<&E::To_Vector2_RectTransfrom_Move>("To_Vector2_RectTransfrom_Move")
      .Static<&E::PassClickEvent>("PassClickEvent")
      .Static<&E::PassPointerDownEvent>("PassPointerDownEvent")
      .Static<&E::PassPointerUpEvent>("PassPointerUpEvent")
      .Static<&E::PassPointerExitEvent>("PassPointerExitEvent")
      .Static<&E::PassEndDragEvent>("PassEndDragEvent")
      .Static<&E::PassBeginDragEvent>("PassBeginDragEvent")
      .OnHandles<SceneObject>({"FindChildByName", "IsExistChild"})
      .OnHandles<engine::Component>({"IsExistChild"})
      .OnHandles<Transform>({"FindChildByName", "IsExistChild", "ClearAllChildren", "HideAllChildren"})
      .Build();
}

}  // namespace binding::extlib
