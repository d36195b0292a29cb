#include "script/host_object_bridge.h"

namespace script {
namespace {

HostObjectConverter& Converter() {
  static auto* converter = new HostObjectConverter();  // never destroyed: no V8 work at exit
  return *converter;
}

}  // namespace

void SetHostObjectConverter(HostObjectConverter converter) { Converter() = std::move(converter); }

v8::Local<v8::Value> HostObjectToScript(v8::Isolate* isolate, engine::Object* object) {
  if (!object || !Converter()) return v8::Null(isolate);
  return Converter()(isolate, object);
}

}  // namespace script
