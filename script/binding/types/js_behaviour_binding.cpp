// JsBehaviour: its operations and every field in both directions (delegates
// read back the very function written); JsAnimatorEvent adds the animation
// event entry.
#include <optional>
#include <string>
#include <vector>

#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"
#include "script/components/js_animator_event.h"
#include "script/components/js_behaviour.h"

namespace binding {

// A named object argument crosses as a plain script object
// { name: text, value: engine object or null }; it is a copy.
template <>
struct Converter<JsArg> {
  static bool Fits(HostState& s, v8::Local<v8::Value> v) {
    // An object that wraps a host instance is refused even if it has matching properties, so a
    // handle is not mistaken for a plain name and value pair.
    if (!v->IsObject() || HostState::HolderOf(v)) return false;
    auto object = v.As<v8::Object>();
    // Both properties must convert; a missing one reads as undefined, and its own converter
    // decides whether that fits.
    return Converter<std::string>::Fits(s, Read(s, object, "name")) &&
           Converter<engine::Ref<engine::Object>>::Fits(s, Read(s, object, "value"));
  }
  // Expects a value that Fits has accepted, as the cast to an object is not checked again here.
  // The properties are read a second time, so a script getter behind one of them runs in both
  // steps.
  static JsArg From(HostState& s, v8::Local<v8::Value> v) {
    auto object = v.As<v8::Object>();
    return JsArg{Converter<std::string>::From(s, Read(s, object, "name")),
                 Converter<engine::Ref<engine::Object>>::From(s, Read(s, object, "value"))};
  }
  static v8::Local<v8::Value> To(HostState& s, const JsArg& arg) {
    auto context = s.Context();
    auto object = v8::Object::New(s.Isolate());
    // Set gives Nothing when a script exception is pending, and ScriptThrew then unwinds the host
    // code. The name is set first, so a failure there skips the value.
    if (object->Set(context, s.Key("name"), Converter<std::string>::To(s, arg.name)).IsNothing() ||
        object->Set(context, s.Key("value"), Converter<engine::Ref<engine::Object>>::To(s, arg.value)).IsNothing()) {
      throw ScriptThrew{};
    }
    return object;
  }

 private:
  // Get can run a script getter and comes back empty if that throws, so the result goes through
  // Checked before use.
  static v8::Local<v8::Value> Read(HostState& s, v8::Local<v8::Object> object, const char* key) {
    return detail::Checked(object->Get(s.Context(), s.Key(key)));
  }
};

namespace types {

namespace {
// An unset command sink answers null.
std::optional<js::Value> ExecuteCommondEx(JsBehaviour& b, const js::Value& args) {
  js::Value result = b.ExecuteCommondEx(args);
  // An empty js::Value holds nothing to hand to the script, so it becomes nullopt instead of being
  // converted.
  if (result.IsEmpty()) return std::nullopt;
  return result;
}
}  // namespace

// ExecuteCommondEx is bound through the wrapper above to get its null answer; the other methods
// are the class's own. The JsArg converter has to stay above this point, because a specialisation
// must be declared before the first use that would instantiate it.
BindingTable JsBehaviourTable() {
  return Class<JsBehaviour>("JsBehaviour")
      .Base<engine::Component>()
      .NoCtor()
      .Method<&JsBehaviour::GetArgValue>("GetArgValue")
      .Method<&JsBehaviour::GetArgCount>("GetArgCount")
      .Method<&JsBehaviour::InitJs>("InitJs")
      .Method<&JsBehaviour::ExecuteCommand>("ExecuteCommand")
      .Method<&ExecuteCommondEx>("ExecuteCommondEx")
      .Field<&JsBehaviour::ModuleName>("ModuleName")
      .Field<&JsBehaviour::jsAwake>("jsAwake")
      .Field<&JsBehaviour::jsStart>("jsStart")
      .Field<&JsBehaviour::jsUpdate>("jsUpdate")
      .Field<&JsBehaviour::jsOnDestroy>("jsOnDestroy")
      .Field<&JsBehaviour::jsOnEnable>("jsOnEnable")
      .Field<&JsBehaviour::jsOnDisable>("jsOnDisable")
      .Field<&JsBehaviour::jsOnTriggerEnter2D>("jsOnTriggerEnter2D")
      .Field<&JsBehaviour::jsOnTriggerStay2D>("jsOnTriggerStay2D")
      .Field<&JsBehaviour::jsOnTriggerExit2D>("jsOnTriggerExit2D")
      .Field<&JsBehaviour::jsExecuteCommand>("jsExecuteCommand")
      .Field<&JsBehaviour::jsExecuteCommandEx>("jsExecuteCommandEx")
      .Field<&JsBehaviour::args>("args")
      .Build();
}

// Lists only what this class adds; the commands, hooks and args are declared on the JsBehaviour
// table named as its base.
BindingTable JsAnimatorEventTable() {
  return Class<JsAnimatorEvent>("JsAnimatorEvent")
      .Base<JsBehaviour>()
      .NoCtor()
      .Method<&JsAnimatorEvent::OnAnimationEvent>("OnAnimationEvent")
      .Build();
}

}  // namespace types
}  // namespace binding
