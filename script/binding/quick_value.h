#pragma once
// Tests on script values made inline from the engine's published object
// layout, as V8's own inline accessors (v8-internal.h) make them, for the
// paths every bound call takes: small integers, whether a value can be a
// host-object wrapper at all (only objects made from templates can), and a
// wrapper's internal field.
#include <v8.h>

namespace binding::quick {

using Address = v8::internal::Address;
using Internals = v8::internal::Internals;

template <class T>
[[gnu::always_inline]] inline Address AddressOf(v8::Local<T> value) {
  return *reinterpret_cast<const Address*>(*value);
}

[[gnu::always_inline]] inline bool IsSmallInteger(v8::Local<v8::Value> value) { return !Internals::HasHeapObjectTag(AddressOf(value)); }
// Only for a value IsSmallInteger said yes to.
[[gnu::always_inline]] inline int SmallIntegerValue(v8::Local<v8::Value> value) { return Internals::SmiValue(AddressOf(value)); }

// The script objects (every type from the first API object type on is an
// object: objects are the last instance types); else the engine is asked.
[[gnu::always_inline]] inline bool IsObject(v8::Local<v8::Value> value) {
  Address address = AddressOf(value);
  if (!Internals::HasHeapObjectTag(address)) return false;
  return Internals::GetInstanceType(address) >= Internals::kJSSpecialApiObjectType || value->IsObject();
}

// Plain and template-made objects: the only ones with internal fields.
// (Wrappers keep the engine's own instance type: the optimising compiler of
// this engine does not know embedder instance types.)
[[gnu::always_inline]] inline bool MayBeWrapper(v8::Local<v8::Value> value) {
  Address address = AddressOf(value);
  if (!Internals::HasHeapObjectTag(address)) return false;
  const int type = Internals::GetInstanceType(address);
  return type == Internals::kJSSpecialApiObjectType ||
         (type >= Internals::kJSObjectType && type <= Internals::kLastJSApiObjectType);
}

// The aligned pointer in internal field `index` of an object known to have
// that field (what Object::GetAlignedPointerFromInternalField reads, without
// asking the engine again what kind of object it is).
[[gnu::always_inline]] inline void* FieldPointer(v8::Local<v8::Object> object, int index) {
  Address address = AddressOf(object);
  int offset = Internals::kJSObjectHeaderSize + Internals::kEmbedderDataSlotSize * index;
#ifdef V8_SANDBOXED_EXTERNAL_POINTERS
  offset += Internals::kEmbedderDataSlotRawPayloadOffset;
#endif
  v8::internal::Isolate* isolate = Internals::GetIsolateForSandbox(address);
  return reinterpret_cast<void*>(
      Internals::ReadExternalPointerField(isolate, address, offset, v8::internal::kEmbedderDataSlotPayloadTag));
}

}  // namespace binding::quick
