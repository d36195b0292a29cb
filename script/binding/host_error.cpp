/*
 * Turns a host failure into a script error whose text is the message, the bound member as top
 * frame, then the script frames live at that moment. The throwing half only leaves the error
 * pending in the isolate, so its caller should return to V8 straight away.
 */
#include "script/binding/host_error.h"

#include "platform/js/convert.h"
#include "script/binding/out_wrapper.h"

namespace binding {

namespace {
// The limit applies when the trace is captured, so wrapper frames skipped in the loop leave fewer
// than 16 printed.
constexpr int kMaxFrames = 16;
}

std::string HostErrorMessage(v8::Isolate* isolate, std::string_view type, std::string_view member,
                             std::string_view message) {
  std::string text(message);
  text += "\n   at ";
  text += type;
  text += '.';
  text += member;
  auto trace = v8::StackTrace::CurrentStackTrace(isolate, kMaxFrames);
  for (int i = 0; i < trace->GetFrameCount(); ++i) {
    auto frame = trace->GetFrame(isolate, i);
    auto text_of = [&](v8::Local<v8::String> s) { return s.IsEmpty() ? std::string() : js::ToUtf8(isolate, s); };
    std::string script = text_of(frame->GetScriptName());
    // A member's number-box wrapper is the member itself to its caller.
    if (script == kOutWrapperScript) continue;
    std::string function = text_of(frame->GetFunctionName());
    text += "\n   at ";
    text += function.empty() ? "<anonymous>" : function;
    text += " (" + script + ":" + std::to_string(frame->GetLineNumber()) + ":" + std::to_string(frame->GetColumn()) +
            ")";
  }
  return text;
}

void ThrowHostError(v8::Isolate* isolate, std::string_view type, std::string_view member, std::string_view message) {
  isolate->ThrowException(v8::Exception::Error(js::ToV8String(isolate, HostErrorMessage(isolate, type, member, message))));
}

}  // namespace binding
