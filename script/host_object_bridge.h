#pragma once
// How host objects cross into script when the host calls a script delegate
// with one (a component handed to a module binder, a collider to a trigger
// delegate). The binding layer installs the converter when it installs the
// bound classes; until one is installed, host objects cross as null.
#include <functional>

#include <v8.h>

namespace engine { class Object; }

namespace script {

using HostObjectConverter = std::function<v8::Local<v8::Value>(v8::Isolate*, engine::Object*)>;

void SetHostObjectConverter(HostObjectConverter converter);
// The script value of a host object (null for a null object or without a converter).
v8::Local<v8::Value> HostObjectToScript(v8::Isolate* isolate, engine::Object* object);

}  // namespace script
