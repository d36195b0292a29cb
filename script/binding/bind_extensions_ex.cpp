// QuorvObjectExtends_Ex for the scripts. Byte data crosses as script arrays
// of numbers or Uint8Arrays; the file-key codecs change the script's own
// array in place, as the host members change theirs. Serialize takes any
// script value and sees it as its JSON form.
#include <nlohmann/json.hpp>

#include "platform/engine/render/camera.h"
#include "platform/engine/ui/graphic.h"
#include "platform/nav/nav_agent_2d.h"
#include "platform/nav/nav_path.h"
#include "platform/js/convert.h"
#include "runtime/extensions/quorv_object_extends_ex.h"
#include "script/binding/bind_extensions_support.h"
#include "script/binding/class_builder.h"

namespace binding::extlib {

namespace {

using X = QuorvObjectExtends_Ex;

// A script byte array: an Array of integers 0..255 or a Uint8Array.
struct ByteArray {
  v8::Local<v8::Object> array;
};

}  // namespace
}  // namespace binding::extlib

namespace binding {
template <>
struct Converter<extlib::ByteArray> {
  static bool Fits(HostState&, v8::Local<v8::Value> v) { return v->IsArray() || v->IsUint8Array(); }
  static extlib::ByteArray From(HostState&, v8::Local<v8::Value> v) { return {v.As<v8::Object>()}; }
};
}  // namespace binding

namespace binding::extlib {
namespace {

std::vector<uint8_t> ReadBytes(HostState& s, const ByteArray& bytes) {
  std::vector<uint8_t> out;
  if (bytes.array->IsUint8Array()) {
    auto view = bytes.array.As<v8::Uint8Array>();
    out.resize(view->ByteLength());
    view->CopyContents(out.data(), out.size());
    return out;
  }
  auto array = bytes.array.As<v8::Array>();
  auto context = s.Context();
  out.reserve(array->Length());
  for (uint32_t i = 0; i < array->Length(); ++i) {
    v8::Local<v8::Value> item;
    if (!array->Get(context, i).ToLocal(&item)) throw ScriptThrew{};
    if (!item->IsUint32() || item.As<v8::Uint32>()->Value() > 255) {
      throw runtime::ArgumentError("a byte array holds integers from 0 to 255");
    }
    out.push_back(static_cast<uint8_t>(item.As<v8::Uint32>()->Value()));
  }
  return out;
}

void WriteBytes(HostState& s, const ByteArray& bytes, const std::vector<uint8_t>& data) {
  auto context = s.Context();
  for (uint32_t i = 0; i < data.size(); ++i) {
    if (bytes.array->Set(context, i, v8::Integer::NewFromUnsigned(s.Isolate(), data[i])).IsNothing()) {
      throw ScriptThrew{};
    }
  }
}

HostState& State() { return *HostState::Of(v8::Isolate::GetCurrent()); }

void EncryptFile(const ByteArray& bytes) {
  HostState& s = State();
  auto data = ReadBytes(s, bytes);
  X::EncryptFile(data);
  WriteBytes(s, bytes, data);
}

void DeEncrypthFile(const ByteArray& bytes) {
  HostState& s = State();
  auto data = ReadBytes(s, bytes);
  X::DeEncrypthFile(data);
  WriteBytes(s, bytes, data);
}

std::optional<std::vector<uint8_t>> Serialize(v8::Local<v8::Value> target) {
  if (target->IsNullOrUndefined()) return X::Serialize(nullptr);
  HostState& s = State();
  v8::Local<v8::String> text;
  if (!v8::JSON::Stringify(s.Context(), target).ToLocal(&text)) throw ScriptThrew{};
  // Functions and symbols have no JSON form: they are not serialisable either.
  auto json = nlohmann::ordered_json::parse(js::ToUtf8(s.Isolate(), text), nullptr, false);
  if (json.is_discarded()) return X::Serialize(nullptr);
  return X::Serialize(&json);
}

}  // namespace

BindingTable QuorvObjectExtendsExTable() {
  return Class<QuorvObjectExtends_Ex>("QuorvObjectExtends_Ex")
      .NoCtor()
      .Static<&X::GC_Collect>("GC_Collect")
      .Static<&X::SetTextColor>("SetTextColor")
      .Static<&X::SetImageColor>("SetImageColor")
      .Static<&X::WorldPosToScreenPos>("WorldPosToScreenPos")
      .Static<&X::ScreenPosToWorldPos>("ScreenPosToWorldPos")
      .Static<&X::CalNav2dPath2>("CalNav2dPath2")
      .Static<&X::SaveTextToBinary>("SaveTextToBinary")
      .Static<&X::LoadBinaryFromText>("LoadBinaryFromText")
      .Static<&Serialize>("Serialize")
      .Static<&EncryptFile>("EncryptFile")
      .Static<&DeEncrypthFile>("DeEncrypthFile")
      .OnHandles<engine::Text>({"SetTextColor"})
      .OnHandles<engine::Image>({"SetImageColor"})
      .Build();
}

}  // namespace binding::extlib
