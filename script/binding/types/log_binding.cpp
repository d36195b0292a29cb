// Log: every member static, plus the five flags scripts read and write.
#include <stdexcept>
#include <string>

#include "runtime/log.h"
#include "script/binding/class_builder.h"
#include "script/binding/types/tables.h"

namespace binding {

namespace {

// A host object's own text form, as the host writes it: an engine object's
// name and bound type ("Hero (SceneObject)"), "null" once destroyed, and a
// plain host object's type name.
std::string HostObjectText(const Holder& h) {
  if (!h.IsEngineObject()) return h.cls->Name();
  engine::Object* object = h.ref.Get();
  return object ? object->Name() + " (" + h.cls->Name() + ")" : "null";
}

}  // namespace

// A log argument is any script value: null and undefined log nothing,
// booleans, numbers and texts keep their kind, host objects their host text
// form, anything else its script text form.
template <>
struct Converter<LogArg> {
  static bool Fits(HostState&, v8::Local<v8::Value>) { return true; }
  static LogArg From(HostState& s, v8::Local<v8::Value> v) {
    if (v->IsNullOrUndefined()) return LogArg();
    if (v->IsBoolean()) return LogArg(v->BooleanValue(s.Isolate()));
    if (v->IsNumber()) return LogArg(v.As<v8::Number>()->Value());
    if (const Holder* h = HostState::HolderOf(v)) return LogArg(HostObjectText(*h));
    return LogArg(js::ToUtf8(s.Isolate(), v));
  }
};

namespace types {

namespace {
void LogMsgs(const Rest<LogArg>& msgs) { Log::log(msgs.items); }
void WarnMsgs(const Rest<LogArg>& msgs) { Log::warn(msgs.items); }
void ErrMsgs(const Rest<LogArg>& msgs) { Log::err(msgs.items); }
std::string LogStr(const Rest<LogArg>& msgs) { return Log::GetLogStr(msgs.items); }
// A script passes its error object; the engine's exception entry gets its text.
void LogScriptException(const js::Value& error) { Log::LogException(std::runtime_error(error.ToString())); }
void DrawLine2(engine::Vector3 start, engine::Vector3 end) { Log::DrawLine(start, end); }
void DrawLine3(engine::Vector3 start, engine::Vector3 end, engine::Color color) { Log::DrawLine(start, end, color); }
void DrawLine4(engine::Vector3 start, engine::Vector3 end, engine::Color color, float duration) {
  Log::DrawLine(start, end, color, duration);
}
}  // namespace

BindingTable LogTable() {
  return Class<Log>("Log")
      .Ctor<>()
      .Static<&LogMsgs>("log")
      .Static<&WarnMsgs>("warn")
      .Static<&ErrMsgs>("err")
      .Static<&LogStr>("GetLogStr")
      .Static<&Log::SetLogLevel>("SetLogLevel")
      .Static<&Log::LogError>("LogError")
      .Static<&LogScriptException>("LogException")
      .Static<&DrawLine2>("DrawLine")
      .Static<&DrawLine3>("DrawLine")
      .Static<&DrawLine4>("DrawLine")
      .Static<&Log::DrawRay>("DrawRay")
      .Static<&Log::Break>("Break")
      .Static<&Log::DebugBreak>("DebugBreak")
      .Field<&Log::IsDebug>("IsDebug")
      .Field<&Log::tag>("tag")
      .Field<&Log::IsCanLog>("IsCanLog")
      .Field<&Log::IsCanWarn>("IsCanWarn")
      .Field<&Log::IsCanErr>("IsCanErr")
      .Build();
}

}  // namespace types
}  // namespace binding
