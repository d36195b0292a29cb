#include "script/binding/out_wrapper.h"

#include <string>

#include "platform/js/convert.h"

namespace binding {

namespace {

// One factory per wrapped entry: its own code keeps the call site and the
// box stores of each member apart, so each stays as fast as its own boxes.
std::string FactorySource(const BindingTable& table, const Entry& entry, uint32_t boxes) {
  int count = 0;
  for (uint32_t rest = boxes; rest; rest >>= 1) ++count;
  std::string params, reads, writes;
  for (int i = 0; i < count; ++i) {
    std::string a = "a" + std::to_string(i);
    params += (i ? ", " : "") + a;
    if (!(boxes & (1u << i))) continue;
    std::string v = "v" + std::to_string(i);
    reads += "      const " + v + " = outs[" + std::to_string(i + 1) + "];\n";
    writes += "      if (done & " + std::to_string(1u << i) + ") put(" + a + ", " + v + ");\n";
  }
  std::string label;
  for (char c : table.type + "." + entry.name + (entry.receiverFirst ? " on handles" : "")) {
    label += (c == '\n' || c == '\r') ? ' ' : c;
  }
  // The factory is sloppy code, so put's store is a sloppy one; the wrapper
  // itself is strict, so its arguments object is not mapped onto its
  // parameters and passes through the call as it came.
  return "// " + label + "\n"
         "(function (native, shared, reflectApply) {\n"
         "  const call = native, outs = shared, apply = reflectApply;\n"
         "  function put(box, value) { box[0] = value; }\n"
         "  return { f(" + params + ") {\n"
         "    'use strict';\n"
         "    outs[0] = -1;\n"
         "    const result = apply(call, this, arguments);\n"
         "    const done = outs[0];\n"
         "    if (done !== 0) {\n"
         "      outs[0] = 0;\n" +
         reads + writes +
         "    }\n"
         "    return result;\n"
         "  } }.f;\n"
         "})";
}

v8::Local<v8::Value> Checked(v8::MaybeLocal<v8::Value> value) { return value.ToLocalChecked(); }

}  // namespace

v8::Local<v8::Function> MakeOutWrapper(v8::Local<v8::Context> context, const BindingTable& table, const Entry& entry,
                                       uint32_t boxes, v8::Local<v8::Function> native,
                                       v8::Local<v8::Float64Array> outs) {
  static_assert(kNumberOutsArmed == -1, "the factory's code arms the word with -1");
  v8::Isolate* isolate = context->GetIsolate();
  v8::ScriptOrigin origin(isolate, js::ToV8String(isolate, kOutWrapperScript));
  v8::ScriptCompiler::Source source(js::ToV8String(isolate, FactorySource(table, entry, boxes)), origin);
  auto factory = v8::ScriptCompiler::Compile(context, &source).ToLocalChecked()->Run(context).ToLocalChecked();
  auto reflect = Checked(context->Global()->Get(context, js::ToV8String(isolate, "Reflect"))).As<v8::Object>();
  v8::Local<v8::Value> args[] = {native, outs, Checked(reflect->Get(context, js::ToV8String(isolate, "apply")))};
  auto wrapper =
      Checked(factory.As<v8::Function>()->Call(context, v8::Undefined(isolate), 3, args)).As<v8::Function>();
  // Seen from script as the entry's own function: its name and length.
  const auto attributes = static_cast<v8::PropertyAttribute>(v8::ReadOnly | v8::DontEnum);
  for (const char* key : {"name", "length"}) {
    auto name = js::ToV8String(isolate, key);
    wrapper->DefineOwnProperty(context, name, Checked(native->Get(context, name)), attributes).Check();
  }
  return wrapper;
}

}  // namespace binding
